// The program folder and small file helpers.
#pragma once
#include "framework/CString.h"
#include "framework/PathLimit.h"

// The longest folder data files ("XXXXXXXX.ZTD") are copied to or from: a backslash and such a
// name still fit within the file calls' limit.
const int kMaxDataFolderLength = kMaxPathLength - 13;

// The folder of the program file, ending in a backslash.
CString GetProgramDir();
// Points every fixed path at another folder (tests); empty restores the program's own.
void OverrideProgramDir(const CString& dir);
// The program folder spelt in the code page of the program's texts, FALSE when Windows names
// it with letters that code page lacks (every path made from it would lead nowhere); shown
// is then the folder with "?" for each such letter.
BOOL IsProgramDirSpelled(CString& shown);
BOOL DirectoryExists(const CString& path);
// Opened for reading and writing, not shared; INVALID_HANDLE_VALUE on failure (with the
// system's text and string 4 when showError). A file that WriteRefusal refuses is not opened.
HANDLE OpenFileHandle(const CString& path, DWORD disposition, BOOL showError);
// Opened for reading only, shared with other readers and with no writer: showing, importing,
// searching and logging in need no more, so a file marked read-only or on a write-protected
// medium still reads. As OpenFileHandle on failure; the system's reason stays in GetLastError.
HANDLE OpenFileForReading(const CString& path, BOOL showError);

// Why a file may not be written (created, replaced or deleted) before the system is asked:
// ERROR_ACCESS_DENIED for a file marked read-only, which Windows refuses to write even to an
// administrator (Wine lets root write it), or what a test's medium says; 0 when it may be.
DWORD WriteRefusal(const CString& path);
// Tests put a medium of their own behind every write: the hook gives the error for a path it
// refuses (a write-protected folder), 0 for the others; null: none.
using WriteRefusalHook = DWORD (*)(const CString& path);
void SetWriteRefusalForTests(WriteRefusalHook hook);

// Deletes the file and makes sure it is gone: FALSE when the deletion was refused, with the
// system's reason in GetLastError, or when the file is still there although the system took the
// deletion (a folder that keeps it), with 0 there.
BOOL DeleteFileChecked(const CString& path);
// Tests put a disk of their own behind the deletion (one that keeps the file); null: DeleteFile.
using FileDeleter = BOOL (*)(const char* path);
void SetDeleterForTests(FileDeleter deleter);

// What a stored file is on disk: whether it is there, its last write time and its size. Another
// program's save changes it.
struct FileStamp {
    bool exists = false;
    ULONGLONG written = 0;
    ULONGLONG size = 0;
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && written == o.written && size == o.size;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
FileStamp StampOf(const CString& path);
// One temporary file name per run, prefix "ZT".
CString GetTempFilePath();
BOOL FileExists(const CString& path);
// Seconds since 1970 (UTC), 0xFFFFFFFF when the status cannot be read.
UINT GetFileModTime(const CString& path);
// FALSE when the time could not be set.
BOOL SetFileModTime(const CString& path, UINT time);
BOOL IsFileNewer(const CString& a, const CString& b);
