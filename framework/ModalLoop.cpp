/*
 * Counts the modal loops open on each thread and holds back posts until the outermost one closes.
 * The waiting list is per thread too, so a request waits only for loops of the thread that makes
 * it.
 */
#include "framework/ModalLoop.h"
#include <utility>
#include <vector>

namespace {
// Each thread has its own loops; only its own are on its stack.
thread_local int gOpen = 0;
thread_local std::vector<std::pair<HWND, UINT>> gWaiting;
}

ModalLoop::ModalLoop()
{
    ++gOpen;
}

ModalLoop::~ModalLoop()
{
    if (--gOpen > 0) return;
    std::vector<std::pair<HWND, UINT>> waiting;
    // Emptied before posting, so that no request is posted twice.
    waiting.swap(gWaiting);
    for (const auto& w : waiting) ::PostMessageA(w.first, w.second, 0, 0);
}

bool ModalLoop::IsOpen()
{
    return gOpen > 0;
}

void ModalLoop::PostWhenClosed(HWND window, UINT msg)
{
    if (!IsOpen()) {
        ::PostMessageA(window, msg, 0, 0);
        return;
    }
    for (const auto& w : gWaiting)
        if (w.first == window && w.second == msg) return;
    gWaiting.emplace_back(window, msg);
}
