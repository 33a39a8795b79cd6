// Points the debug log at a temporary file for one test and reads back what was written.
#pragma once
#include <string>
#include "forms/DebugLog.h"
#include "tests/common/TempDir.h"

class DebugLogCapture {
public:
    DebugLogCapture() : path_(dir_ / "debug_log.txt") { DebugLog.Open(path_); }
    ~DebugLogCapture() { DebugLog.Close(); }
    // What was written after the first line.
    std::string Lines()
    {
        DebugLog.Flush();
        std::string all;
        TempDir::ReadFile(path_, all);
        std::string head = "Open logfile\r\n";
        if (all.compare(0, head.size(), head) == 0) all.erase(0, head.size());
        std::string out;
        for (char c : all)
            if (c != '\r') out += c;
        return out;
    }

private:
    TempDir dir_;
    CString path_;
};
