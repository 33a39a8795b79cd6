#include "framework/PathLimit.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"

CString ShortenedPath(const CString& path, int maxLength)
{
    const int length = path.GetLength();
    if (length <= maxLength) return path;
    if (maxLength < 5) return path.Left(maxLength);
    // The drive and first folders, and the file's name at the end, say the most.
    const int tail = (maxLength - 3) / 2;
    const int head = maxLength - 3 - tail;
    return path.Left(head) + "..." + path.Right(tail);
}

BOOL CheckPathLength(const CString& path, int limit)
{
    if (path.GetLength() <= limit) return TRUE;
    AfxMessageBoxF(AFX_IDP_PATH_TOO_LONG, MB_OK | MB_ICONEXCLAMATION, limit, ShortenedPath(path).c_str());
    return FALSE;
}
