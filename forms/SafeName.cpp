#include "forms/SafeName.h"

namespace {
bool IsDeviceName(CString base)
{
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    int dot = base.Find('.');
    if (dot >= 0) base = base.Left(dot);
    base.TrimRight();
    base.MakeUpper();
    for (const char* d : devices)
        if (base == d) return true;
    if (base.GetLength() == 4 && (base.Left(3) == "COM" || base.Left(3) == "LPT") && base[3] >= '1' && base[3] <= '9')
        return true;
    return false;
}

bool IsOrdinarySegment(const CString& segment)
{
    // The system drops trailing dots and blanks, so ". ." or "..." would mean the folder above.
    CString trimmed = segment;
    while (!trimmed.IsEmpty() && (trimmed[trimmed.GetLength() - 1] == '.' || trimmed[trimmed.GetLength() - 1] == ' '))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    return !trimmed.IsEmpty() && !IsDeviceName(segment);
}
}

BOOL IsNameInsideFolder(const CString& name)
{
    if (name.IsEmpty()) return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || CString(":<>\"|?*").Find(char(c)) >= 0) return FALSE;
    }
    CString segment;
    for (int i = 0; i <= name.GetLength(); ++i) {
        char c = i < name.GetLength() ? name[i] : '\\';
        if (c == '\\' || c == '/') {
            if (!IsOrdinarySegment(segment)) return FALSE;
            segment.Empty();
        } else {
            segment += c;
        }
    }
    return TRUE;
}
