/*
 * Finds the program folder, opens and deletes files, and reads or sets their times. Opening for
 * writing and deleting ask WriteRefusal first, so a test's hook or a read-only mark turns a path
 * down before the system is asked; opening for reading skips that. Callers find the reason for a
 * failed open or deletion in GetLastError. The override folder and the temporary name are kept
 * between calls under gLock.
 */
#include "forms/FileHelpers.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/CFileStatus.h"
#include <mutex>

namespace {
std::mutex gLock;
CString gOverride;
CString gTempPath;
WriteRefusalHook gRefusal = nullptr;
FileDeleter gDeleter = nullptr;

void ShowOpenFailure(const CString& path, DWORD error)
{
    CString text;
    text.Format(LoadStr(4), path.c_str());
    AfxMessageBoxId(4, SystemErrorText(error) + text, MB_OK);
}
}

void OverrideProgramDir(const CString& dir)
{
    std::lock_guard<std::mutex> g(gLock);
    gOverride = dir;
    // The callers of GetProgramDir append names directly, so "C:\Test" is kept as "C:\Test\". The
    // empty test comes first because an empty text has no last character.
    if (!gOverride.IsEmpty() && gOverride[gOverride.GetLength() - 1] != '\\') gOverride += '\\';
}

CString GetProgramDir()
{
    {
        std::lock_guard<std::mutex> g(gLock);
        if (!gOverride.IsEmpty()) return gOverride;
    }
    char path[MAX_PATH + 1];
    DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A full buffer means the path was cut off, so it counts as a failure and gives an empty
    // folder.
    if (n == 0 || n >= MAX_PATH) return CString();
    CString s(path, int(n));
    int slash = s.ReverseFind('\\');
    return slash < 0 ? CString() : s.Left(slash + 1);
}

BOOL IsProgramDirSpelled(CString& shown)
{
    wchar_t path[MAX_PATH + 1];
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    shown.Empty();
    if (n == 0 || n >= MAX_PATH) return TRUE;
    while (n > 0 && path[n - 1] != L'\\') --n;
    char spelt[MAX_PATH * 2 + 1];
    BOOL lacking = FALSE;
    // Without WC_NO_BEST_FIT_CHARS Windows could put a similar letter in place of a lacking one
    // and leave the flag unset, and the folder would seem spelt correctly.
    int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, int(n), spelt, sizeof spelt - 1, "?",
                                       &lacking);
    if (length <= 0) return TRUE;
    shown = CString(spelt, length);
    return !lacking;
}

BOOL DirectoryExists(const CString& path)
{
    if (path.IsEmpty()) return FALSE;
    char current[MAX_PATH + 1];
    DWORD n = ::GetCurrentDirectoryA(MAX_PATH, current);
    // The test enters the folder and goes back, so it is not begun when the way back is unknown. A
    // folder that cannot be entered counts as absent.
    if (n == 0 || n >= MAX_PATH) return FALSE;
    CString dir = path;
    // The backslash matters for a bare drive: "C:" means the current folder on that drive, "C:\"
    // its root.
    if (dir[dir.GetLength() - 1] != '\\') dir += '\\';
    if (!::SetCurrentDirectoryA(dir)) return FALSE;
    ::SetCurrentDirectoryA(current);
    return TRUE;
}

HANDLE OpenFileHandle(const CString& path, DWORD disposition, BOOL showError)
{
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD error = WriteRefusal(path);
    if (error == ERROR_SUCCESS) {
        h = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Read after a success too, but reported only when there is no handle. It is kept in a
        // variable because closing the handle or showing the message may change the system's
        // value.
        error = ::GetLastError();
    }
    if (h != INVALID_HANDLE_VALUE && ::SetFilePointer(h, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
        error = ::GetLastError();
        ::CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    if (h == INVALID_HANDLE_VALUE) {
        if (showError) ShowOpenFailure(path, error);
        ::SetLastError(error);
    }
    return h;
}

HANDLE OpenFileForReading(const CString& path, BOOL showError)
{
    HANDLE h = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        if (showError) ShowOpenFailure(path, error);
        ::SetLastError(error);
    }
    return h;
}

void SetWriteRefusalForTests(WriteRefusalHook hook)
{
    gRefusal = hook;
}

DWORD WriteRefusal(const CString& path)
{
    if (gRefusal)
        if (DWORD error = gRefusal(path)) return error;
    // A path with no file gives INVALID_FILE_ATTRIBUTES and is not refused, so new files can be
    // created.
    DWORD attributes = ::GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

void SetDeleterForTests(FileDeleter deleter)
{
    gDeleter = deleter;
}

BOOL DeleteFileChecked(const CString& path)
{
    if (DWORD error = WriteRefusal(path)) {
        ::SetLastError(error);
        return FALSE;
    }
    if (!(gDeleter ? gDeleter(path) : ::DeleteFileA(path))) return FALSE;
    // A file whose deletion waits for another program to close it can no longer be opened and
    // goes then: only one whose attributes still read is still there.
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return TRUE;
    ::SetLastError(ERROR_SUCCESS);
    return FALSE;
}

FileStamp StampOf(const CString& path)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // A folder or an unreadable path keeps the default stamp and so compares equal to a missing
    // file.
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return stamp;
    stamp.exists = true;
    // The high half is widened before the shift, or its bits would be lost. For the size below,
    // high 1 and low 5 give 4294967301.
    stamp.written = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    stamp.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return stamp;
}

CString GetTempFilePath()
{
    std::lock_guard<std::mutex> g(gLock);
    if (gTempPath.IsEmpty()) {
        char dir[MAX_PATH + 1], name[MAX_PATH + 1];
        DWORD n = ::GetTempPathA(254, dir);
        // GetTempFileNameA also creates the file when its number is 0. After a failure gTempPath
        // stays empty and the next call tries again.
        if (n > 0 && n < 254 && ::GetTempFileNameA(dir, "ZT", 0, name)) gTempPath = name;
    }
    return gTempPath;
}

BOOL FileExists(const CString& path)
{
    CFileStatus st;
    return CFileStatus::Get(path, st);
}

UINT GetFileModTime(const CString& path)
{
    CFileStatus st;
    if (!CFileStatus::Get(path, st)) return 0xFFFFFFFFu;
    return UINT(st.m_mtime);
}

BOOL SetFileModTime(const CString& path, UINT time)
{
    CFileStatus st;
    if (!CFileStatus::Get(path, st)) return FALSE;
    st.m_mtime = int64_t(time);
    return CFileStatus::Set(path, st);
}

BOOL IsFileNewer(const CString& a, const CString& b)
{
    UINT ta = GetFileModTime(a), tb = GetFileModTime(b);
    // Equal times count as newer. If b cannot be read, tb is the largest UINT and the result is
    // FALSE.
    return ta != 0xFFFFFFFFu && ta >= tb;
}
