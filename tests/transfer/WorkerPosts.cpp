/*
 * Puts a function of its own between the worker and PostMessage, run on the worker's thread while
 * the test's thread arms and reads the shared state, hence the atomics. WaitAt arms one message,
 * and the worker stops before posting it until GoOn or the destructor sets the event.
 */
#include "tests/transfer/WorkerPosts.h"
#include <atomic>
#include "forms/MemoryBlock.h"
#include "framework/CHandle.h"
#include "link/CommMessages.h"
#include "link/CommWorker.h"

namespace {
struct State {
    std::atomic<UINT> waitAt{0};
    std::atomic<int> address{0};
    std::atomic<bool> waiting{false};
    CHandle goOn{::CreateEventA(nullptr, TRUE, TRUE, nullptr)};
    std::atomic<int> posted[WM_COMM_STATUS - WM_COMM_STARTED + 1] = {};
} gState;

bool IsWorkerMessage(UINT msg)
{
    return msg >= WM_COMM_STARTED && msg <= WM_COMM_STATUS;
}

BOOL Post(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    const bool chosen = msg == gState.waitAt &&
                        (msg != WM_COMM_BLOCK || reinterpret_cast<MemoryBlock*>(lp)->address == gState.address);
    if (chosen) {
        // Disarmed at once, so a later message of the same kind passes.
        gState.waitAt = 0;
        gState.waiting = true;
        ::WaitForSingleObject(gState.goOn.Get(), INFINITE);
        gState.waiting = false;
    }
    if (!::PostMessageA(window, msg, wp, lp)) return FALSE;
    // Counted after the post, so a failed one does not count.
    if (IsWorkerMessage(msg)) ++gState.posted[msg - WM_COMM_STARTED];
    return TRUE;
}
}

WorkerPosts::WorkerPosts()
{
    ::SetEvent(gState.goOn.Get());
    gState.waitAt = 0;
    for (auto& n : gState.posted) n = 0;
    SetWorkerPosterForTests(&Post);
}

WorkerPosts::~WorkerPosts()
{
    // Disarmed before the event is set, so the worker cannot stop again.
    gState.waitAt = 0;
    ::SetEvent(gState.goOn.Get());
    SetWorkerPosterForTests(nullptr);
}

void WorkerPosts::WaitAt(UINT msg, int address)
{
    for (auto& n : gState.posted) n = 0;
    ::ResetEvent(gState.goOn.Get());
    gState.address = address;
    // Set last, when the address and the event are ready for a match.
    gState.waitAt = msg;
}

bool WorkerPosts::Waiting() const
{
    return gState.waiting;
}

void WorkerPosts::GoOn()
{
    ::SetEvent(gState.goOn.Get());
}

int WorkerPosts::Posted(UINT msg) const
{
    return IsWorkerMessage(msg) ? gState.posted[msg - WM_COMM_STARTED].load() : 0;
}
