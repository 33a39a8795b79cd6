/*
 * Runs the connection dialog on two strict text parsers. WM_INITDIALOG fills the edits from the
 * profile, each change of them sets the OK button anew, and OnOk checks everything again before it
 * stores the address and port and leaves the ID code in IpIdCode. The exported validity checks use
 * the same parsers, so the button and the stored values follow one rule.
 */
#include "shell/IpAddressDlg.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "link/IdCode.h"
#include "res/resource.h"
#include <cstring>

const char* const IpAddressDlgName = "dlgIpAddress";
char IpIdCode[16];

namespace {
// The edits are read up to 31 characters.
const int kFieldSize = 32;

// A run of decimal digits at p as a number no larger than limit; p moves past the digits.
bool ReadNumber(const char*& p, unsigned long limit, unsigned long& value)
{
    if (*p < '0' || *p > '9') return false;
    value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        // The limit is tested after every digit, so value cannot overflow however long the run is.
        // With limit 255, "256" goes 2, 25, 256 and fails; "010" passes as decimal 10.
        value = value * 10 + unsigned(*p - '0');
        if (value > limit) return false;
    }
    return true;
}

bool ParseAddress(const char* text, unsigned long parts[4])
{
    if (!text) return false;
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        // A dot is required before the second, third and fourth numbers only; "1.2.3" fails here
        // when the end of the text stands where the third dot should be.
        if (i > 0 && *p++ != '.') return false;
        if (!ReadNumber(p, 255, parts[i])) return false;
    }
    // Trailing text fails the first test, and OR-ing the parts gives zero only for 0.0.0.0.
    return *p == 0 && (parts[0] | parts[1] | parts[2] | parts[3]) != 0;
}

CString ItemText(HWND dlg, int id, int size)
{
    // size must not exceed kFieldSize, the room in this buffer.
    char buf[kFieldSize] = {};
    ::GetDlgItemTextA(dlg, id, buf, size);
    return CString(buf);
}

bool FieldsValid(HWND dlg)
{
    return IsValidIpAddress(ItemText(dlg, IDC_IP_ADDRESS, kFieldSize)) &&
           IsValidIpPort(ItemText(dlg, IDC_IP_PORT, kFieldSize));
}

void UpdateOk(HWND dlg)
{
    ::EnableWindow(::GetDlgItem(dlg, IDOK), FieldsValid(dlg));
}

void OnOk(HWND dlg)
{
    // The Return key sends OK even while its button is disabled.
    if (!FieldsValid(dlg)) return;
    char code[sizeof IpIdCode] = {};
    ::GetDlgItemTextA(dlg, IDC_ID_CODE, code, sizeof code);
    // The ID code does not affect the OK button, so a bad one is reported here and the dialog
    // stays open with the focus on it.
    if (!IsValidIdCode(code)) {
        ShowInvalidIdCode();
        ::SetFocus(::GetDlgItem(dlg, IDC_ID_CODE));
        return;
    }
    // Nothing is stored before this point: a refused OK leaves IpIdCode and the profile as they
    // were.
    memcpy(IpIdCode, code, sizeof IpIdCode);
    Profile::WriteString("", Names::IpAddress, CanonicalIpAddress(ItemText(dlg, IDC_IP_ADDRESS, kFieldSize)));
    Profile::WriteString("", Names::IpPort, ItemText(dlg, IDC_IP_PORT, kFieldSize));
    ::EndDialog(dlg, IDOK);
}
}

bool IsValidIpAddress(const char* text)
{
    unsigned long parts[4];
    return ParseAddress(text, parts);
}

bool IsValidIpPort(const char* text)
{
    if (!text) return false;
    const char* p = text;
    unsigned long value = 0;
    // ReadNumber accepts 0, so the lower bound is tested separately.
    return ReadNumber(p, 65535, value) && *p == 0 && value >= 1;
}

CString CanonicalIpAddress(const char* text)
{
    unsigned long parts[4];
    if (!ParseAddress(text, parts)) return CString(text ? text : "");
    CString canonical;
    canonical.Format("%lu.%lu.%lu.%lu", parts[0], parts[1], parts[2], parts[3]);
    return canonical;
}

namespace {
INT_PTR HandleMessage(HWND dlg, UINT msg, WPARAM wp)
{
    switch (msg) {
    case WM_INITDIALOG:
        ::SetDlgItemTextA(dlg, IDC_IP_ADDRESS, Profile::GetString("", Names::IpAddress));
        ::SetDlgItemTextA(dlg, IDC_IP_PORT, Profile::GetString("", Names::IpPort));
        UpdateOk(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_IP_ADDRESS:
        case IDC_IP_PORT:
            if (HIWORD(wp) == EN_CHANGE) UpdateOk(dlg);
            return TRUE;
        case IDOK:
            OnOk(dlg);
            return TRUE;
        case IDCANCEL:
            ::EndDialog(dlg, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}
}

INT_PTR CALLBACK IpAddressDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    // No exception may unwind through the system's frames.
    try {
        return HandleMessage(dlg, msg, wp);
    } catch (...) {
        return FALSE;
    }
}
