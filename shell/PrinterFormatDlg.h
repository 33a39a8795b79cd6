// "Inställningar för utskrift": column width and left margin in millimetres, and the three print
// fonts. The two numbers are written back to the profile whenever the dialog object goes.
#pragma once
#include "framework/CDialog.h"
#include <commdlg.h> // maps ChooseFont alike wherever this is included

class PrinterFormatDlg : public CDialog {
public:
    explicit PrinterFormatDlg(CWnd* parent = nullptr);
    ~PrinterFormatDlg() override;

    UINT m_column;
    UINT m_margin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    void OnFontHeading() { ChooseFont(0); }
    void OnFontSubheading() { ChooseFont(1); }
    void OnFontText() { ChooseFont(2); }
    void ChooseFont(UINT index);
};
