/*
 * Cuts up and converts short texts, and turns system error codes into messages. SplitAt takes its
 * argument apart from the front, so repeated calls walk through a list of fields. The error
 * functions build on one another: SystemErrorText fetches the system's wording, WithSystemError
 * puts it before the program's text, and the two Show functions display the result.
 */
#include "forms/TextHelpers.h"
#include "forms/DecimalText.h"
#include "framework/AfxMessageBox.h"
#include <ctime>
#include <climits>

CString SplitAt(CString& text, char ch)
{
    // With "a;b" and ';' the first call returns "a" and leaves "b"; the second returns "b" and
    // leaves nothing.
    int i = text.Find(ch);
    if (i < 0) {
        CString all = text;
        text.Empty();
        return all;
    }
    CString head = text.Left(i);
    text = text.Mid(i + 1);
    return head;
}

void RemoveChar(CString& text, char ch)
{
    text.Remove(ch);
}

CString ExtractFileTitle(const CString& path)
{
    CString rest = path;
    int slash = rest.ReverseFind('\\');
    // "forms\order.v2.frm" gives "order", while "\a.txt" keeps its backslash and gives "\a".
    if (slash > 0) rest = rest.Mid(slash + 1);
    return SplitAt(rest, '.');
}

BOOL ParseNumber(const CString& text, int* value)
{
    if (text.IsEmpty()) return FALSE;
    DecimalText d = ReadDecimal(std::string_view(text, size_t(text.GetLength())), true);
    // A pasted long number must not wrap round into a small one.
    long long v = d.Signed();
    // On FALSE *value is left untouched, so a default set by the caller survives.
    if (!d.whole || v > INT_MAX || v < INT_MIN) return FALSE;
    *value = int(v);
    return TRUE;
}

CString FormatDate(UINT time)
{
    if (time == 0xFFFFFFFFu) return CString();
    time_t t = time_t(time);
    struct tm local;
    if (localtime_s(&local, &t) != 0) return CString();
    CString s;
    // tm_mon counts from 0, so January is string 16 and December string 27; tm_year counts from
    // 1900.
    s.Format("%d %s, %d", local.tm_mday, LoadStr(16 + local.tm_mon).c_str(), local.tm_year + 1900);
    return s;
}

CString SystemErrorText(DWORD error)
{
    char* buf = nullptr;
    // The system allocates the text and returns its address through buf, hence the cast and the
    // LocalFree below. Placeholders such as %1 stay in the text, as there are no arguments for
    // them.
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                               reinterpret_cast<char*>(&buf), 0, nullptr);
    CString text;
    if (n && buf) text = CString(buf, int(n));
    if (buf) ::LocalFree(buf);
    return text;
}

CString WithSystemError(DWORD error, const CString& text)
{
    return error == ERROR_SUCCESS ? text : SystemErrorText(error) + text;
}

int ShowSystemError(DWORD error, const CString& text, UINT type)
{
    return AfxMessageBox(WithSystemError(error, text), type, 0);
}

int ShowSystemErrorId(DWORD error, UINT stringId, UINT type)
{
    return AfxMessageBoxId(stringId, WithSystemError(error, LoadStr(stringId)), type);
}

// The lines are views into content, which must outlive them. "a\r\nb\n" gives "a" and "b", with no
// empty line after the last end.
std::vector<std::string_view> SplitTextLines(std::string_view content)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        size_t length = end - start;
        if (length > 0 && content[end - 1] == '\r') --length;
        lines.push_back(content.substr(start, length));
        start = end + 1;
    }
    return lines;
}
