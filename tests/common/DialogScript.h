// Fills and confirms the program's dialogs in a test. Each step runs when a dialog has finished
// its initialisation; it may set texts and then confirm (Confirm posts IDOK, so the dialog's own
// data exchange runs). A dialog nobody expected fails the test and is cancelled.
#pragma once
#include <deque>
#include <functional>
#include <mutex>
#include "framework/CDialog.h"

class DialogScript {
public:
    using Step = std::function<void(CDialog&)>;
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& Then(UINT templateId, Step step);
    bool Done() const;

    static void Confirm(CDialog& dlg) { dlg.PostMessage(WM_COMMAND, IDOK, 0); }
    static void Cancel(CDialog& dlg) { dlg.PostMessage(WM_COMMAND, IDCANCEL, 0); }
    // Types text into a control as the keyboard would (one WM_CHAR per byte).
    static void Type(HWND control, const char* text);

private:
    mutable std::mutex lock_;
    std::deque<std::pair<UINT, Step>> steps_;
};
