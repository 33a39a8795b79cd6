// "Drelix Kalvro - Användare": the users of the password file, added and removed in a list
// and written back all at once on OK. A password is kept with its line and never shown.
#pragma once
#include <list>
#include "framework/CDialog.h"
#include "framework/CListBox.h"

class UsersDlg : public CDialog {
public:
    explicit UsersDlg(CWnd* parent = nullptr);
    // The asterisks shown in place of every password.
    static const char* const kPasswordMask;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelChange();
    void OnAdd();
    void OnRemove();
    void FillList();

private:
    struct User {
        CString name;
        CString password;
    };
    // Adds a line; its item data points at the user, which stays put in m_users.
    void AddLine(const CString& name, const CString& password);
    const User* UserAt(int index) const;

    CListBox m_list;
    std::list<User> m_users;
};
