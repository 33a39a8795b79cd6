/*
 * Fills a temporary file beside the target and then renames it over the target. The state lies in
 * tempPath_ and temp_: both are set while writing, only the path after Finish, neither after
 * Commit or Abandon. The calls run Begin, Write, optionally Finish, then Commit.
 */
#include "files/ReplacingFile.h"
#include "forms/FileHelpers.h"
#include "framework/PathLimit.h"

namespace {
// Shared by all objects of the process.
ReplacingFile::Writer gWriter = nullptr;
}

void ReplacingFile::SetWriterForTests(Writer writer)
{
    gWriter = writer;
}

CString ReplacingFile::FolderOf(const CString& path)
{
    int cut = -1;
    // The last separator wins: "A\B/x" gives "A\B/", "C:x" gives "C:".
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[i] == ':')) cut = i;
    return cut < 0 ? CString(".\\") : path.Left(cut + 1);
}

BOOL ReplacingFile::TempNameFits(const CString& target)
{
    // GetTempFileName documents MAX_PATH - 14 characters for its folder: room for the name it
    // makes and the NUL.
    const int kMaxTempFolderLength = MAX_PATH - 14;
    return FolderOf(target).GetLength() <= kMaxTempFolderLength;
}

BOOL ReplacingFile::Begin()
{
    Abandon();
    if (!TempNameFits(target_)) {
        ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    // A target marked read-only is not replaced, as it would not be written in place.
    if (DWORD refused = WriteRefusal(target_)) {
        ::SetLastError(refused);
        return FALSE;
    }
    char name[MAX_PATH + 1];
    // With 0 as its number the call also creates the file, which is why a failed opening below has
    // to delete it.
    if (!::GetTempFileNameA(FolderOf(target_), "ZT", 0, name)) return FALSE;
    tempPath_ = name;
    temp_.Reset(::CreateFileA(tempPath_, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!temp_.IsValid()) {
        // The caller may show why the file could not be made.
        DWORD error = ::GetLastError();
        ::DeleteFileA(tempPath_);
        tempPath_.Empty();
        ::SetLastError(error);
        return FALSE;
    }
    return TRUE;
}

BOOL ReplacingFile::Write(const void* data, DWORD size)
{
    if (!temp_.IsValid()) return FALSE;
    DWORD done = 0;
    BOOL ok = gWriter ? gWriter(temp_.Get(), data, size, &done) : ::WriteFile(temp_.Get(), data, size, &done, nullptr);
    if (!ok) return FALSE;
    if (done == size) return TRUE;
    ::SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

BOOL ReplacingFile::Finish()
{
    if (!temp_.IsValid()) return FALSE;
    BOOL ok = ::FlushFileBuffers(temp_.Get());
    // Saved before Close and Abandon, which may change it.
    DWORD error = ::GetLastError();
    temp_.Close();
    if (!ok) {
        Abandon();
        ::SetLastError(error);
    }
    return ok;
}

BOOL ReplacingFile::Commit()
{
    // An empty path means that Begin has not succeeded or Finish failed: there is nothing to move.
    if (tempPath_.IsEmpty() || (temp_.IsValid() && !Finish())) return FALSE;
    BOOL ok = ::MoveFileExA(tempPath_, target_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) {
        // The caller may show why the move failed.
        DWORD error = ::GetLastError();
        ::DeleteFileA(tempPath_);
        ::SetLastError(error);
    }
    // Leaves nothing for the destructor's Abandon to delete.
    tempPath_.Empty();
    return ok;
}

void ReplacingFile::Abandon()
{
    // Closed first: the file is open without sharing and could not be deleted.
    temp_.Close();
    if (!tempPath_.IsEmpty()) ::DeleteFileA(tempPath_);
    tempPath_.Empty();
}
