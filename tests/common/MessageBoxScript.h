// Answers the program's message boxes in a test. Each expected box is named by its string id
// (0 for a free text) and answered; a box nobody expected fails the test instead of blocking it.
#pragma once
#include <deque>
#include <functional>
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
    // whileShown runs on the box's thread before the answer, as if the user did something else
    // while the box was open.
    MessageBoxScript& Expect(UINT id, int answer, std::function<void()> whileShown);
    // Every box shown so far.
    std::vector<MessageBoxCall> Calls() const;
    std::vector<UINT> Ids() const;
    // TRUE when every expected box was shown.
    bool Done() const;

private:
    int Answer(const MessageBoxCall& call);
    mutable std::mutex lock_;
    struct Step {
        UINT id;
        int answer;
        std::function<void()> whileShown;
    };
    std::deque<Step> expected_;
    std::vector<MessageBoxCall> calls_;
};

// The handler installed for the whole test run: any box is a failure.
void InstallFailingMessageBoxHandler();
