// Disks of a test's own behind every file the program writes (ReplacingFile's writer), each in
// place while it lives.
#pragma once
#include <windows.h>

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
