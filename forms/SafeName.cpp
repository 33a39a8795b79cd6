/*
 * Judges by spelling alone, without asking the file system, whether a name stays below a folder.
 * IsNameInsideFolder first looks for forbidden characters in the whole name, then cuts it at
 * either kind of slash and puts each segment through the tests for blanks and dots and for device
 * names.
 */
#include "forms/SafeName.h"

BOOL IsDeviceName(const CString& segment)
{
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    CString base = segment;
    // The extension is cut off before the blanks are trimmed, so "nul .txt" becomes "nul " and
    // then "NUL".
    int dot = base.Find('.');
    if (dot >= 0) base = base.Left(dot);
    base.TrimRight();
    base.MakeUpper();
    for (const char* d : devices)
        if (base == d) return TRUE;
    if (base.GetLength() != 4 || (base.Left(3) != "COM" && base.Left(3) != "LPT")) return FALSE;
    // Windows also takes the superscript digits 1, 2 and 3 (Windows-1252) as port numbers.
    const unsigned char n = static_cast<unsigned char>(base[3]);
    return (n >= '0' && n <= '9') || n == 0xB9 || n == 0xB2 || n == 0xB3;
}

BOOL IsOnlyBlanksAndDots(const CString& segment)
{
    for (int i = 0; i < segment.GetLength(); ++i)
        if (segment[i] != '.' && segment[i] != ' ') return FALSE;
    return TRUE;
}

namespace {
bool IsOrdinarySegment(const CString& segment)
{
    return !IsOnlyBlanksAndDots(segment) && !IsDeviceName(segment);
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
        // A backslash supplied past the end closes the last segment. A leading, doubled or
        // trailing slash makes an empty segment, which counts as blanks and dots, so the name is
        // refused.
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
