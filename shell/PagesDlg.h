// "Skriv ut": whether the page on screen or all pages are printed.
#pragma once
#include "framework/CDialog.h"

class PagesDlg : public CDialog {
public:
    enum { CurrentPage = 0, AllPages = 2 };
    PagesDlg();
    // CurrentPage or AllPages; valid after IDOK.
    int GetChoice() const { return choice; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int choice = CurrentPage;
};
