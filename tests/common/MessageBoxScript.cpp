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
    SetMessageBoxHandler([this](const MessageBoxCall& call) { return Answer(call); });
}

MessageBoxScript::~MessageBoxScript()
{
    InstallFailingMessageBoxHandler();
}

MessageBoxScript& MessageBoxScript::Expect(UINT id, int answer)
{
    std::lock_guard<std::mutex> g(lock_);
    expected_.emplace_back(id, answer);
    return *this;
}

int MessageBoxScript::Answer(const MessageBoxCall& call)
{
    std::lock_guard<std::mutex> g(lock_);
    calls_.push_back(call);
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected message box " << call.id << ": " << call.text.c_str();
        return IDCANCEL;
    }
    auto next = expected_.front();
    expected_.pop_front();
    EXPECT_EQ(next.first, call.id) << "message box text: " << call.text.c_str();
    return next.second;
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
