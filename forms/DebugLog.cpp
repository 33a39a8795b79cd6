/*
 * Writes text to a single log file, with one mutex guarding the file pointer. Text written before
 * Open or after Close is dropped. The number operators format into a local buffer and leave the
 * locking to Write; the mutex is not recursive, so they must not hold it themselves.
 */
#include "forms/DebugLog.h"
#include <share.h>

DebugLogFile DebugLog;

bool DebugLogFile::Open(const char* path)
{
    std::lock_guard<std::mutex> g(lock_);
    if (file_) fclose(file_);
    file_ = _fsopen(path, "w", _SH_DENYNO);
    if (file_) fputs("Open logfile\n", file_);
    return file_ != nullptr;
}

void DebugLogFile::Close()
{
    std::lock_guard<std::mutex> g(lock_);
    if (file_) fclose(file_);
    file_ = nullptr;
}

void DebugLogFile::Write(const char* text)
{
    std::lock_guard<std::mutex> g(lock_);
    if (file_ && text) fputs(text, file_);
}

void DebugLogFile::Flush()
{
    std::lock_guard<std::mutex> g(lock_);
    if (file_) fflush(file_);
}

DebugLogFile& DebugLogFile::operator<<(int value)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", value);
    Write(buf);
    return *this;
}

DebugLogFile& DebugLogFile::operator<<(unsigned value)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%u", value);
    Write(buf);
    return *this;
}
