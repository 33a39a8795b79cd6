/*
 * Answers dialogs from a queue: Then appends steps, and the hook set by the constructor takes the
 * front one for each dialog that initialises.
 */
#include "tests/common/DialogScript.h"
#include <gtest/gtest.h>

DialogScript::DialogScript()
{
    CDialog::SetInitHook([this](CDialog& dlg) {
        std::pair<UINT, Step> step;
        {
            // The lock is released before the step runs, so a step can call Then or open another
            // dialog without deadlocking.
            std::lock_guard<std::mutex> g(lock_);
            if (steps_.empty()) {
                ADD_FAILURE() << "unexpected dialog " << dlg.GetTemplateId();
                Cancel(dlg);
                return;
            }
            step = steps_.front();
            steps_.pop_front();
        }
        EXPECT_EQ(step.first, dlg.GetTemplateId());
        step.second(dlg);
    });
}

DialogScript::~DialogScript()
{
    // The constructor's hook holds this, so it must be replaced before the object goes; this one
    // captures nothing.
    CDialog::SetInitHook([](CDialog& dlg) {
        ADD_FAILURE() << "unexpected dialog " << dlg.GetTemplateId();
        Cancel(dlg);
    });
}

DialogScript& DialogScript::Then(UINT templateId, Step step)
{
    std::lock_guard<std::mutex> g(lock_);
    steps_.emplace_back(templateId, std::move(step));
    return *this;
}

bool DialogScript::Done() const
{
    std::lock_guard<std::mutex> g(lock_);
    return steps_.empty();
}

void DialogScript::Type(HWND control, const char* text)
{
    // Without the cast, a byte such as 0xE5 would be sign-extended where char is signed.
    for (const char* p = text; *p; ++p)
        ::SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(*p)), 1);
}
