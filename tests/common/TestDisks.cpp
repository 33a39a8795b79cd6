/*
 * Swaps the process-wide write, refusal and delete hooks of ReplacingFile and FileHelpers for
 * functions that misbehave in a chosen way. Constructors install a hook and destructors set it
 * back to null, not to the one before, so objects sharing a hook must not overlap. Hooks are plain
 * function pointers, so their settings sit in gRoom and gProtected.
 */
#include "tests/common/TestDisks.h"
#include "files/ReplacingFile.h"
#include "files/ScrambleTable.h"
#include "forms/FileHelpers.h"
#include "framework/PathLimit.h"
#include <string>

namespace {
int gRoom = 0;
CString gProtected;  // full path, ending in a backslash

DWORD RefuseProtected(const CString& path)
{
    CString full = FullPathOf(path);
    return full.GetLength() >= gProtected.GetLength() &&
                   full.Left(gProtected.GetLength()).CompareNoCase(gProtected) == 0
               ? ERROR_WRITE_PROTECT
               : ERROR_SUCCESS;
}

BOOL KeepFile(const char*)
{
    return TRUE;
}

// A short write sets no error of its own; the last one left over is what an earlier call gave.
BOOL HalfWrite(HANDLE file, const void* data, DWORD size, DWORD* done)
{
    if (gRoom > 0) {
        --gRoom;
        return ::WriteFile(file, data, size, done, nullptr);
    }
    ::SetLastError(ERROR_ALREADY_EXISTS);
    // Still returns success: of 7 bytes 3 are written, and only the count in done tells the
    // caller.
    return ::WriteFile(file, data, size / 2, done, nullptr);
}

bool IsDataFileStart(const std::string& bytes)
{
    const char tag[] = "<ZT_DATA>";
    if (bytes.size() < 9) return false;
    // The tag is stored XORed with the start of the scramble table, so each byte is unscrambled
    // before it is compared.
    for (size_t i = 0; i < 9; ++i)
        if (char(BYTE(bytes[i]) ^ GetScrambleTable()[i]) != tag[i]) return false;
    return true;
}

BOOL SpoilingWrite(HANDLE file, const void* data, DWORD size, DWORD* done)
{
    std::string bytes(static_cast<const char*>(data), size);
    // A recognised start has at least 9 bytes, so back() exists; the length stays the same.
    if (IsDataFileStart(bytes)) bytes.back() = char(bytes.back() ^ 0x20);
    return ::WriteFile(file, bytes.data(), size, done, nullptr);
}
}

FullDisk::FullDisk(int room)
{
    gRoom = room;
    ReplacingFile::SetWriterForTests(&HalfWrite);
}

FullDisk::~FullDisk()
{
    ReplacingFile::SetWriterForTests(nullptr);
}

SpoilingDisk::SpoilingDisk()
{
    ReplacingFile::SetWriterForTests(&SpoilingWrite);
}

SpoilingDisk::~SpoilingDisk()
{
    ReplacingFile::SetWriterForTests(nullptr);
}

WriteProtectedFolder::WriteProtectedFolder(const CString& folder)
{
    gProtected = FullPathOf(folder);
    if (gProtected.IsEmpty() || gProtected[gProtected.GetLength() - 1] != '\\') gProtected += '\\';
    SetWriteRefusalForTests(&RefuseProtected);
}

WriteProtectedFolder::~WriteProtectedFolder()
{
    SetWriteRefusalForTests(nullptr);
}

KeepingDisk::KeepingDisk()
{
    SetDeleterForTests(&KeepFile);
}

KeepingDisk::~KeepingDisk()
{
    SetDeleterForTests(nullptr);
}

const char* NameOf(ReadOnlyWay way)
{
    return way == ReadOnlyWay::MarkedReadOnly ? "marked read-only" : "on a write-protected medium";
}

DWORD RefusalOf(ReadOnlyWay way)
{
    return way == ReadOnlyWay::MarkedReadOnly ? ERROR_ACCESS_DENIED : ERROR_WRITE_PROTECT;
}

ReadOnlyFiles::ReadOnlyFiles(ReadOnlyWay way, std::vector<CString> files)
{
    if (way == ReadOnlyWay::WriteProtectedMedium) {
        const CString& first = files.at(0);
        // From C:\t\a.dat this takes C:\t\; files_ stays empty, so the destructor resets no
        // attributes and medium_ lifts the refusal.
        medium_.reset(new WriteProtectedFolder(first.Left(first.ReverseFind('\\') + 1)));
        return;
    }
    files_ = std::move(files);
    for (const CString& f : files_) ::SetFileAttributesA(f, FILE_ATTRIBUTE_READONLY);
}

ReadOnlyFiles::~ReadOnlyFiles()
{
    for (const CString& f : files_) ::SetFileAttributesA(f, FILE_ATTRIBUTE_NORMAL);
}
