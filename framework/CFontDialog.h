// The common font dialog. It waits for the user, so every run goes through one seam a test can take.
#pragma once
#include <functional>
#include <windows.h>
#include <commdlg.h>
#include "framework/CString.h"

class CWnd;

class CFontDialog {
public:
    // Starts from initial when given; printerDC lists that printer's fonts.
    CFontDialog(const LOGFONTA* initial, DWORD flags, HDC printerDC = nullptr, CWnd* parent = nullptr);
    CFontDialog(const CFontDialog&) = delete;
    CFontDialog& operator=(const CFontDialog&) = delete;

    INT_PTR DoModal();

    CString GetFaceName() const { return m_lf.lfFaceName; }
    int GetSize() const { return m_cf.iPointSize; } // tenths of a point
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }

    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;

    // An empty handler restores the system's dialog.
    using Handler = std::function<BOOL(CHOOSEFONTA&)>;
    static void SetHandler(Handler handler);

private:
    CWnd* m_parent;
};
