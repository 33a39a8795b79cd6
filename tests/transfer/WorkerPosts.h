// The worker's messages on their way to the main frame, watched: each kind is counted as it is
// posted, and the worker can be made to wait before it posts one chosen message until the test
// lets it go on. One at a time; once it is gone the worker posts through PostMessage again.
#pragma once
#include <windows.h>

class WorkerPosts {
public:
    WorkerPosts();
    // Lets a waiting worker go on.
    ~WorkerPosts();
    WorkerPosts(const WorkerPosts&) = delete;
    WorkerPosts& operator=(const WorkerPosts&) = delete;

    // The worker waits before it posts msg; for WM_COMM_BLOCK the block at address (-1: the end
    // block). The counts start again.
    void WaitAt(UINT msg, int address = 0);
    // The worker waits there now.
    bool Waiting() const;
    void GoOn();
    // How many messages of that kind the worker has posted.
    int Posted(UINT msg) const;
};
