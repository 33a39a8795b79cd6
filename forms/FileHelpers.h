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
BOOL DirectoryExists(const CString& path);
// Opened for reading and writing, not shared; INVALID_HANDLE_VALUE on failure (with the
// system's text and string 4 when showError).
HANDLE OpenFileHandle(const CString& path, DWORD disposition, BOOL showError);
// One temporary file name per run, prefix "ZT".
CString GetTempFilePath();
BOOL FileExists(const CString& path);
// Seconds since 1970 (UTC), 0xFFFFFFFF when the status cannot be read.
UINT GetFileModTime(const CString& path);
// FALSE when the time could not be set.
BOOL SetFileModTime(const CString& path, UINT time);
BOOL IsFileNewer(const CString& a, const CString& b);
