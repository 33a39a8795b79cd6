// The debug log "debug_log.txt": change lines of data items, message traces of controls,
// printing traces. Opened by the application at start, truncated, shared with readers.
#pragma once
#include <cstdio>
#include <mutex>
#include <string>

class DebugLogFile {
public:
    DebugLogFile() = default;
    ~DebugLogFile() { Close(); }
    DebugLogFile(const DebugLogFile&) = delete;
    DebugLogFile& operator=(const DebugLogFile&) = delete;

    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const char* text);
    void Flush();
    DebugLogFile& operator<<(const char* text) { Write(text); return *this; }
    DebugLogFile& operator<<(int value);
    DebugLogFile& operator<<(unsigned value);

private:
    std::mutex lock_;
    FILE* file_ = nullptr;
};

extern DebugLogFile DebugLog;
