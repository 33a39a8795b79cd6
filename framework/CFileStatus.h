// Status of a file: times (seconds since 1970, UTC), size, attributes.
#pragma once
#include <windows.h>
#include <cstdint>
#include "framework/CString.h"

struct CFileStatus {
    int64_t m_ctime = 0;
    int64_t m_mtime = 0;
    int64_t m_atime = 0;
    uint64_t m_size = 0;
    DWORD m_attribute = 0;
    CString m_szFullName;

    // FALSE when the path has no readable status.
    static BOOL Get(const char* path, CFileStatus& status);
    // Writes the three times and the attributes back; FALSE when any step fails.
    static BOOL Set(const char* path, const CFileStatus& status);

    static int64_t FileTimeToUnix(const FILETIME& ft);
    static FILETIME UnixToFileTime(int64_t t);
};
