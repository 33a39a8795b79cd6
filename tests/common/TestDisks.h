// Disks of a test's own behind every file the program writes (ReplacingFile's writer, the write
// refusal and the deletion of FileHelpers), each in place while it lives.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "framework/CString.h"

// Takes `room` writes whole, then only half of each: what a disk that fills up does.
class FullDisk {
public:
    explicit FullDisk(int room = 0);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// Takes every write, but spoils the last byte of a data file written in one piece: a write that
// reports success and is wrong.
class SpoilingDisk {
public:
    SpoilingDisk();
    ~SpoilingDisk();
    SpoilingDisk(const SpoilingDisk&) = delete;
    SpoilingDisk& operator=(const SpoilingDisk&) = delete;
};

// A folder on a write-protected medium (a stick with its switch on, a CD, a read-only share): its
// files read, but writing, replacing or deleting one is refused with ERROR_WRITE_PROTECT. Tests
// run as root, for whom Wine writes even a folder the system protects.
class WriteProtectedFolder {
public:
    explicit WriteProtectedFolder(const CString& folder);
    ~WriteProtectedFolder();
    WriteProtectedFolder(const WriteProtectedFolder&) = delete;
    WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;
};

// Takes every deletion and keeps the file, as Wine does in a folder that refuses the deletion:
// the system's call reports success.
class KeepingDisk {
public:
    KeepingDisk();
    ~KeepingDisk();
    KeepingDisk(const KeepingDisk&) = delete;
    KeepingDisk& operator=(const KeepingDisk&) = delete;
};

// The two ways a file can be read but not written, and what the system says of a write each way.
enum class ReadOnlyWay { MarkedReadOnly, WriteProtectedMedium };
const ReadOnlyWay kReadOnlyWays[] = {ReadOnlyWay::MarkedReadOnly, ReadOnlyWay::WriteProtectedMedium};
const char* NameOf(ReadOnlyWay way);
DWORD RefusalOf(ReadOnlyWay way);

// While it lives, the files can be read but not written that way: each marked read-only, or their
// folder (the first file's) on a write-protected medium. Writable again afterwards.
class ReadOnlyFiles {
public:
    ReadOnlyFiles(ReadOnlyWay way, std::vector<CString> files);
    ~ReadOnlyFiles();
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    std::vector<CString> files_;
    std::unique_ptr<WriteProtectedFolder> medium_;
};
