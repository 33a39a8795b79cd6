#include "files/ReplacingFile.h"

CString ReplacingFile::FolderOf(const CString& path)
{
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':')) cut = i;
    return cut < 0 ? CString(".\\") : path.Left(cut + 1);
}

BOOL ReplacingFile::Begin()
{
    Abandon();
    char name[MAX_PATH + 1];
    if (!::GetTempFileNameA(FolderOf(target_), "ZT", 0, name)) return FALSE;
    tempPath_ = name;
    temp_.Reset(::CreateFileA(tempPath_, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!temp_.IsValid()) {
        ::DeleteFileA(tempPath_);
        tempPath_.Empty();
        return FALSE;
    }
    return TRUE;
}

BOOL ReplacingFile::Write(const void* data, DWORD size)
{
    DWORD done = 0;
    return temp_.IsValid() && ::WriteFile(temp_.Get(), data, size, &done, nullptr) && done == size;
}

BOOL ReplacingFile::Finish()
{
    if (!temp_.IsValid()) return FALSE;
    BOOL ok = ::FlushFileBuffers(temp_.Get());
    temp_.Close();
    if (!ok) Abandon();
    return ok;
}

BOOL ReplacingFile::Commit()
{
    if (tempPath_.IsEmpty() || (temp_.IsValid() && !Finish())) return FALSE;
    BOOL ok = ::MoveFileExA(tempPath_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        // The caller may show why the move failed.
        DWORD error = ::GetLastError();
        ::DeleteFileA(tempPath_);
        ::SetLastError(error);
    }
    tempPath_.Empty();
    return ok;
}

void ReplacingFile::Abandon()
{
    temp_.Close();
    if (!tempPath_.IsEmpty()) ::DeleteFileA(tempPath_);
    tempPath_.Empty();
}
