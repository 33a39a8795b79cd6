// The modal loops open on the calling thread: message boxes (also those a test answers in place
// of the user), modal dialogs and the system's common dialogs. Such a loop dispatches the
// program's messages while the code that opened it, often a window's handler, waits on the
// stack: whatever could free or replace that code's objects waits until no loop is open.
#pragma once
#include <windows.h>

class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    static bool IsOpen();
    // Posts msg to window once the last modal loop of this thread has closed, at once when none
    // is open; a request already waiting is not repeated.
    static void PostWhenClosed(HWND window, UINT msg);
};
