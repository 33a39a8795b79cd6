// Writes a file through a temporary file in the same folder that replaces the target only
// when everything was written: a failed or interrupted write leaves the old file as it was.
#pragma once
#include "framework/CHandle.h"
#include "framework/CString.h"

class ReplacingFile {
public:
    explicit ReplacingFile(const CString& target) : target_(target) {}
    ~ReplacingFile() { Abandon(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; FALSE when the folder cannot take one or the target may not be
    // written (WriteRefusal). Every step that fails leaves the system's reason in GetLastError.
    BOOL Begin();
    HANDLE Handle() const { return temp_.Get(); }
    // A short write is a full disk: GetLastError then says so, not what an earlier call left.
    BOOL Write(const void* data, DWORD size);
    // Flushes and closes the temporary file, which stays until Commit or Abandon, so that what
    // was written can be read back first.
    BOOL Finish();
    const CString& TempPath() const { return tempPath_; }
    // Flushes, closes and moves the temporary file over the target.
    BOOL Commit();
    // Closes and deletes the temporary file; the target stays untouched.
    void Abandon();

    // The folder part of a path, ending in a backslash; "." for a bare name.
    static CString FolderOf(const CString& path);
    // Whether the target's folder, its closing backslash counted, is short enough for the
    // temporary file (at most 246 characters, GetTempFileName's limit); Begin fails with
    // ERROR_FILENAME_EXCED_RANGE when it is not.
    static BOOL TempNameFits(const CString& target);

    // Tests put a disk of their own behind every write (a full one); null: WriteFile.
    using Writer = BOOL (*)(HANDLE file, const void* data, DWORD size, DWORD* done);
    static void SetWriterForTests(Writer writer);

private:
    CString target_;
    CString tempPath_;
    CHandle temp_;
};
