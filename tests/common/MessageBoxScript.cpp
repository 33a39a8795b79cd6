/*
 * Answers message boxes from a queue while a script object lives. Expect adds steps; the installed
 * handler passes a shown box to Answer, which records the call, takes the front step and returns
 * its answer. A mutex guards the queue and the record, since boxes may come from other threads.
 */
#include "tests/common/MessageBoxScript.h"
#include <gtest/gtest.h>

void InstallFailingMessageBoxHandler()
{
    SetMessageBoxHandler([](const MessageBoxCall& call) {
        ADD_FAILURE() << "unexpected message box " << call.id << ": " << call.text.c_str();
        return IDCANCEL;
    });
}

MessageBoxScript::MessageBoxScript()
{
    // The handler holds this, so the destructor has to replace it before the object is gone.
    SetMessageBoxHandler([this](const MessageBoxCall& call) { return Answer(call); });
}

MessageBoxScript::~MessageBoxScript()
{
    InstallFailingMessageBoxHandler();
}

MessageBoxScript& MessageBoxScript::Expect(UINT id, int answer)
{
    return Expect(id, answer, nullptr);
}

MessageBoxScript& MessageBoxScript::Expect(UINT id, int answer, std::function<void()> whileShown)
{
    std::lock_guard<std::mutex> g(lock_);
    expected_.push_back(Step{id, answer, std::move(whileShown)});
    return *this;
}

int MessageBoxScript::Answer(const MessageBoxCall& call)
{
    Step next;
    {
        std::lock_guard<std::mutex> g(lock_);
        calls_.push_back(call);
        if (expected_.empty()) {
            ADD_FAILURE() << "unexpected message box " << call.id << ": " << call.text.c_str();
            return IDCANCEL;
        }
        // Steps go strictly in order: a box with another id fails the test, but still uses up the
        // front step and gets its answer.
        next = expected_.front();
        expected_.pop_front();
    }
    EXPECT_EQ(next.id, call.id) << "message box text: " << call.text.c_str();
    // Outside the lock: what it does may show boxes of its own on another thread.
    if (next.whileShown) next.whileShown();
    return next.answer;
}

std::vector<MessageBoxCall> MessageBoxScript::Calls() const
{
    std::lock_guard<std::mutex> g(lock_);
    return calls_;
}

std::vector<UINT> MessageBoxScript::Ids() const
{
    std::lock_guard<std::mutex> g(lock_);
    std::vector<UINT> ids;
    for (const auto& c : calls_) ids.push_back(c.id);
    return ids;
}

bool MessageBoxScript::Done() const
{
    std::lock_guard<std::mutex> g(lock_);
    return expected_.empty();
}
