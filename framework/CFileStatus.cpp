/*
 * Reads a file's times, size and attributes into a CFileStatus and writes the times and attributes
 * back, converting between FILETIME's 100 ns ticks since 1601 and seconds since 1970; a round trip
 * drops fractions of a second.
 */
#include "framework/CFileStatus.h"
#include "framework/CHandle.h"

static const int64_t kEpochDiff = 11644473600LL; // 1601 to 1970 in seconds

int64_t CFileStatus::FileTimeToUnix(const FILETIME& ft)
{
    uint64_t t = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // 116444736000000000 ticks give 0; a zero FILETIME gives -11644473600.
    return int64_t(t / 10000000ULL) - kEpochDiff;
}

FILETIME CFileStatus::UnixToFileTime(int64_t t)
{
    uint64_t v = uint64_t(t + kEpochDiff) * 10000000ULL;
    FILETIME ft;
    ft.dwLowDateTime = DWORD(v);
    ft.dwHighDateTime = DWORD(v >> 32);
    return ft;
}

BOOL CFileStatus::Get(const char* path, CFileStatus& status)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!path || !*path || !::GetFileAttributesExA(path, GetFileExInfoStandard, &d)) return FALSE;
    status.m_ctime = FileTimeToUnix(d.ftCreationTime);
    status.m_atime = FileTimeToUnix(d.ftLastAccessTime);
    status.m_mtime = FileTimeToUnix(d.ftLastWriteTime);
    status.m_size = (uint64_t(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    status.m_attribute = d.dwFileAttributes;
    char full[MAX_PATH];
    DWORD n = ::GetFullPathNameA(path, MAX_PATH, full, nullptr);
    // If the full path cannot be had or does not fit the buffer, the path is kept as given.
    status.m_szFullName = (n > 0 && n < MAX_PATH) ? CString(full) : CString(path);
    return TRUE;
}

BOOL CFileStatus::Set(const char* path, const CFileStatus& status)
{
    // The backup flag lets a directory be opened too.
    CHandle h(::CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!h.IsValid()) return FALSE;
    FILETIME c = UnixToFileTime(status.m_ctime);
    FILETIME a = UnixToFileTime(status.m_atime);
    FILETIME m = UnixToFileTime(status.m_mtime);
    if (!::SetFileTime(h.Get(), &c, &a, &m)) return FALSE;
    h.Close();
    // Attributes of 0 are left alone; a failure here leaves the new times in place.
    if (status.m_attribute && !::SetFileAttributesA(path, status.m_attribute)) return FALSE;
    return TRUE;
}
