#include "tests/common/TestDisks.h"
#include "files/ReplacingFile.h"
#include "files/ScrambleTable.h"
#include <string>

namespace {
int gRoom = 0;

// A short write sets no error of its own; the last one left over is what an earlier call gave.
BOOL HalfWrite(HANDLE file, const void* data, DWORD size, DWORD* done)
{
    if (gRoom > 0) {
        --gRoom;
        return ::WriteFile(file, data, size, done, nullptr);
    }
    ::SetLastError(ERROR_ALREADY_EXISTS);
    return ::WriteFile(file, data, size / 2, done, nullptr);
}

bool IsDataFileStart(const std::string& bytes)
{
    const char tag[] = "<ZT_DATA>";
    if (bytes.size() < 9) return false;
    for (size_t i = 0; i < 9; ++i)
        if (char(BYTE(bytes[i]) ^ GetScrambleTable()[i]) != tag[i]) return false;
    return true;
}

BOOL SpoilingWrite(HANDLE file, const void* data, DWORD size, DWORD* done)
{
    std::string bytes(static_cast<const char*>(data), size);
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
