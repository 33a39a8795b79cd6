// Disks of a test's own behind every file the program writes (ReplacingFile's writer, the write
// refusal and the deletion of FileHelpers), each in place while it lives.
#pragma once
#include <windows.h>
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
