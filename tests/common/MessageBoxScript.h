// Answers the program's message boxes in a test. Each expected box is named by its string id
// (0 for a free text) and answered; a box nobody expected fails the test instead of blocking it.
#pragma once
#include <deque>
#include <mutex>
#include <vector>
#include "framework/AfxMessageBox.h"

class MessageBoxScript {
public:
    MessageBoxScript();
    ~MessageBoxScript();
    MessageBoxScript(const MessageBoxScript&) = delete;
    MessageBoxScript& operator=(const MessageBoxScript&) = delete;

    MessageBoxScript& Expect(UINT id, int answer = IDOK);
    // Every box shown so far.
    std::vector<MessageBoxCall> Calls() const;
    std::vector<UINT> Ids() const;
    // TRUE when every expected box was shown.
    bool Done() const;

private:
    int Answer(const MessageBoxCall& call);
    mutable std::mutex lock_;
    std::deque<std::pair<UINT, int>> expected_;
    std::vector<MessageBoxCall> calls_;
};

// The handler installed for the whole test run: any box is a failure.
void InstallFailingMessageBoxHandler();
