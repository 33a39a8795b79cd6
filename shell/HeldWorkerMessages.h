// The worker's messages that the main frame holds back while a modal loop is open, in the order
// they were posted. What they carry is deleted with those never handed on.
#pragma once
#include <windows.h>
#include <deque>

class HeldWorkerMessages {
public:
    HeldWorkerMessages() = default;
    ~HeldWorkerMessages();
    HeldWorkerMessages(const HeldWorkerMessages&) = delete;
    HeldWorkerMessages& operator=(const HeldWorkerMessages&) = delete;

    void Push(UINT msg, WPARAM wp, LPARAM lp);
    // The oldest; FALSE when none is held.
    bool Pop(MSG& out);

private:
    std::deque<MSG> messages_;
};
