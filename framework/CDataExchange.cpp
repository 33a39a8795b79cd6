/*
 * Moves values between dialog controls and variables, in the direction set by m_bSaveAndValidate.
 * The DDX_Text functions record their control in m_idLastControl, which the DDV_ checks and Fail
 * then rely on, so a check belongs directly after the transfer it guards. A refused value shows a
 * message and leaves through Fail, whose exception CDialog::UpdateData turns into FALSE.
 */
#include "framework/CDataExchange.h"
#include "framework/CDialog.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxIds.h"
#include <cerrno>
#include <climits>
#include <cstdlib>

void CDataExchange::Fail()
{
    if (m_idLastControl) {
        HWND item = m_pDlgWnd->GetDlgItem(m_idLastControl);
        if (item) {
            ::SetFocus(item);
            ::SendMessageA(item, EM_SETSEL, 0, -1);
        }
    }
    // Throwing skips the rest of the dialog's exchange. Variables transferred before this point
    // keep their new values.
    throw CDataExchangeFailure();
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // The exchange runs again on each UpdateData, so a control that already has its window is left
    // alone.
    if (!control.m_hWnd) control.Attach(pDX->m_pDlgWnd->GetDlgItem(id));
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    pDX->m_idLastControl = id;
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(id);
    else
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    pDX->m_idLastControl = id;
    if (pDX->m_bSaveAndValidate) {
        CString text = pDX->m_pDlgWnd->GetDlgItemText(id);
        text.Trim();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // refuse a good number.
        errno = 0;
        long long v = std::strtoll(text, &end, 10);
        // "12a" stops at the a and is refused; 2147483648 fits in long long but exceeds INT_MAX.
        if (text.IsEmpty() || (end && *end) || errno == ERANGE || v < INT_MIN || v > INT_MAX) {
            AfxMessageBox("Ange ett heltal.", MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = int(v);
    } else {
        CString text;
        text.Format("%d", value);
        pDX->m_pDlgWnd->SetDlgItemText(id, text);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    HWND item = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(item, BM_SETCHECK, WPARAM(value), 0);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // EM_LIMITTEXT restricts typing only and does not shorten text set by the program, so the
        // length is checked again when saving.
        HWND item = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl);
        if (item) ::SendMessageA(item, EM_LIMITTEXT, WPARAM(maxChars), 0);
    } else if (value.GetLength() > maxChars) {
        CString text;
        text.Format("Ange h\xF6gst %d tecken.", maxChars);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    pDX->m_idLastControl = id;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%u", value);
        pDX->m_pDlgWnd->SetDlgItemText(id, text);
        return;
    }
    CString text = pDX->m_pDlgWnd->GetDlgItemText(id);
    text.Trim();
    unsigned long long v = 0;
    bool ok = !text.IsEmpty();
    for (int i = 0; ok && i < text.GetLength(); ++i) {
        char c = text[i];
        // Signs are refused here too, so "-1" cannot wrap to a large number. Testing after each
        // digit stops 4294967296 at its tenth digit, long before v itself could overflow.
        if (c < '0' || c > '9') ok = false;
        else if ((v = v * 10 + UINT(c - '0')) > 0xFFFFFFFFull) ok = false;
    }
    if (!ok) {
        AfxMessageBox(AFX_IDP_PARSE_UINT, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = UINT(v);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue)
{
    // Both bounds are inclusive, and nothing is checked while loading.
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
    CString text = LoadStr(AFX_IDP_PARSE_INT_RANGE), low, high;
    low.Format("%u", minValue);
    high.Format("%u", maxValue);
    text.Replace("%1", low);
    text.Replace("%2", high);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
