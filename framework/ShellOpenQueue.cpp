/*
 * Hands paths out in the order they came; when full it refuses the new path and keeps the older
 * ones.
 */
#include "framework/ShellOpenQueue.h"

bool ShellOpenQueue::Add(const CString& path)
{
    if (waiting_.size() >= kMaxWaiting) return false;
    for (const CString& queued : waiting_)
        if (queued.CompareNoCase(path) == 0) return false;
    waiting_.push_back(path);
    return true;
}

bool ShellOpenQueue::Take(CString& path)
{
    if (waiting_.empty()) return false;
    path = waiting_.front();
    waiting_.pop_front();
    return true;
}
