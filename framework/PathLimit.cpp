/*
 * Measures paths against a limit and reports those over it with a shortened copy. CheckPathLength
 * counts the text as given; CheckFolderLength first resolves it through FullPathOf.
 */
#include "framework/PathLimit.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"
#include <string>

CString ShortenedPath(const CString& path, int maxLength)
{
    const int length = path.GetLength();
    if (length <= maxLength) return path;
    if (maxLength < 5) return path.Left(maxLength);
    // The drive and first folders, and the file's name at the end, say the most.
    const int tail = (maxLength - 3) / 2;
    // For maxLength 80 there are 77 characters to share: tail 38, head 39, and with the dots 80
    // again. Below 5 there would be no character left for the tail.
    const int head = maxLength - 3 - tail;
    return path.Left(head) + "..." + path.Right(tail);
}

BOOL CheckPathLength(const CString& path, int limit)
{
    if (path.GetLength() <= limit) return TRUE;
    AfxMessageBoxF(AFX_IDP_PATH_TOO_LONG, MB_OK | MB_ICONEXCLAMATION, limit, ShortenedPath(path).c_str());
    return FALSE;
}

CString FullPathOf(const CString& path)
{
    // The wide call: the ANSI one gives up on a full path past MAX_PATH, the very one to judge.
    const int length = path.GetLength();
    int wideLength = length > 0 ? ::MultiByteToWideChar(CP_ACP, 0, path, length, nullptr, 0) : 0;
    if (wideLength <= 0) return path;
    std::wstring wide(size_t(wideLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path, length, &wide[0], wideLength);
    // With no buffer the result counts the NUL; on success the second call's count leaves it out.
    // So n >= needed means the full path grew between the calls, and the path is returned as it
    // came.
    DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring full(size_t(needed), L'\0');
    DWORD n = ::GetFullPathNameW(wide.c_str(), needed, &full[0], nullptr);
    if (n == 0 || n >= needed) return path;
    int ansiLength = ::WideCharToMultiByte(CP_ACP, 0, full.data(), int(n), nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0) return path;
    CString result;
    ::WideCharToMultiByte(CP_ACP, 0, full.data(), int(n), result.GetBuffer(ansiLength), ansiLength, nullptr, nullptr);
    result.ReleaseBuffer(ansiLength);
    return result;
}

BOOL CheckFolderLength(const CString& folder, int limit)
{
    CString used = folder;
    // The backslash makes "C:" mean the drive's root; alone it would resolve to the current folder
    // of that drive.
    if (used.IsEmpty() || used[used.GetLength() - 1] != '\\') used += '\\';
    CString full = FullPathOf(used);
    if (full[full.GetLength() - 1] == '\\') full = full.Left(full.GetLength() - 1);
    return CheckPathLength(full, limit);
}
