// Runs the transfer worker on a job against the link, with a window of the test's own in the
// main frame's place that records every message it posts (the objects copied and deleted).
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "link/CommJob.h"

struct WorkerMessage {
    UINT msg;
    WPARAM wp;
    std::string text;  // a system name or status text
    int address = 0;   // a block's
};

class WorkerRecorder {
public:
    WorkerRecorder();
    ~WorkerRecorder();
    WorkerRecorder(const WorkerRecorder&) = delete;
    WorkerRecorder& operator=(const WorkerRecorder&) = delete;

    // Starts the job and records until its finished message (or the time is up); the result
    // posted, -1 when none came.
    int Run(DWORD ms = 60000);
    // What the recorder does with the system name: let the read go on (default) or abort it.
    bool continueRead = true;
    // Called for every message recorded, on the test's thread.
    void (*onMessage)(WorkerRecorder&, const WorkerMessage&) = nullptr;

    CommJob job;
    std::vector<WorkerMessage> messages;
    HWND window = nullptr;
    // The messages as "STARTED NAME STATUS BLOCK PROGRESS ...".
    std::string Kinds() const;
    std::vector<int> Progress() const;
    std::vector<std::string> Statuses() const;
    std::vector<int> Blocks() const;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool started_ = false;
};
