// The paths the shell asked a running program to open, waiting for its loop to be free. Any local
// process can send such requests, so the queue is bounded: a request beyond the bound is dropped,
// and a path already waiting (in any case) is not queued twice.
#pragma once
#include <cstddef>
#include <deque>
#include "framework/CString.h"

class ShellOpenQueue {
public:
    static constexpr size_t kMaxWaiting = 16;

    // FALSE when the path was dropped: the queue is full or the path waits already.
    bool Add(const CString& path);
    // The path that came first; FALSE when none waits.
    bool Take(CString& path);
    size_t Size() const { return waiting_.size(); }

private:
    std::deque<CString> waiting_;
};
