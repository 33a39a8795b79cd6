/*
 * Runs the real worker thread against a message-only window and keeps a plain copy of each message
 * it posts. Run starts the job through its start event and pumps this thread's messages, so Proc,
 * the callback and the test share one thread. The thread is started once and stays for later runs;
 * the destructor ends it.
 */
#include "tests/transfer/WorkerRecorder.h"
#include "framework/AfxBeginThread.h"
#include "forms/MemoryBlock.h"
#include "link/CommMessages.h"
#include "link/CommWorker.h"

namespace {
const char* const kClass = "KalvroWorkerRecorder";
}

WorkerRecorder::WorkerRecorder()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kClass;
    ::RegisterClassA(&wc);
    window = ::CreateWindowA(kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    job.CreateEvents();
    job.mainWindow = window;
}

WorkerRecorder::~WorkerRecorder()
{
    // The worker may be waiting for a start or be in the middle of a job, so all three events are
    // set. Messages are dispatched during the wait, which lasts until the thread has ended or 30
    // seconds pass without a message.
    if (started_) {
        ::SetEvent(job.abortEvent.Get());
        ::SetEvent(job.quitEvent.Get());
        ::SetEvent(job.startEvent.Get());
        HANDLE ended = job.endedEvent.Get();
        while (::MsgWaitForMultipleObjects(1, &ended, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        }
    }
    // Messages still queued may carry objects that Proc deletes, so they are dispatched before the
    // window goes.
    MSG msg;
    while (::PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    ::DestroyWindow(window);
}

int WorkerRecorder::Run(DWORD ms)
{
    if (!started_) started_ = AfxBeginThread(&CommThreadProc, &job) != FALSE;
    // Messages of earlier runs stay in the list; starting here keeps an old finished message from
    // ending this run.
    size_t from = messages.size();
    ::SetEvent(job.startEvent.Get());
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        for (size_t i = from; i < messages.size(); ++i)
            if (messages[i].msg == WM_COMM_FINISHED) return int(messages[i].wp);
        ::Sleep(2);
    }
    return -1;
}

LRESULT CALLBACK WorkerRecorder::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* self = reinterpret_cast<WorkerRecorder*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg < WM_COMM_STARTED || msg > WM_COMM_STATUS) return ::DefWindowProcA(hwnd, msg, wp, lp);
    WorkerMessage m{msg, wp, "", 0};
    // The receiver owns the text or block behind lp, so it is deleted even when there is no
    // recorder to take the copy.
    if (msg == WM_COMM_SYSTEMNAME || msg == WM_COMM_STATUS) {
        auto* text = reinterpret_cast<CString*>(lp);
        m.text = std::string(text->c_str(), size_t(text->GetLength()));
        delete text;
    } else if (msg == WM_COMM_BLOCK) {
        auto* block = reinterpret_cast<MemoryBlock*>(lp);
        m.address = block->address;
        delete block;
    }
    if (!self) return 0;
    self->messages.push_back(m);
    // The worker waits for an answer to the name before it reads on, and one of these two events
    // gives it.
    if (msg == WM_COMM_SYSTEMNAME)
        ::SetEvent(self->continueRead ? self->job.continueEvent.Get() : self->job.abortEvent.Get());
    if (self->onMessage) self->onMessage(*self, m);
    return 0;
}

std::string WorkerRecorder::Kinds() const
{
    // Indexed by the distance from WM_COMM_STARTED, so the order must match the message numbers.
    static const char* const names[] = {"STARTED", "FINISHED", "NAME", "BLOCK", "PROGRESS", "STATUS"};
    std::string out;
    for (const WorkerMessage& m : messages) {
        if (!out.empty()) out += ' ';
        out += names[m.msg - WM_COMM_STARTED];
    }
    return out;
}

std::vector<int> WorkerRecorder::Progress() const
{
    std::vector<int> out;
    for (const WorkerMessage& m : messages)
        if (m.msg == WM_COMM_PROGRESS) out.push_back(int(m.wp));
    return out;
}

std::vector<std::string> WorkerRecorder::Statuses() const
{
    std::vector<std::string> out;
    for (const WorkerMessage& m : messages)
        if (m.msg == WM_COMM_STATUS) out.push_back(m.text);
    return out;
}

std::vector<int> WorkerRecorder::Blocks() const
{
    std::vector<int> out;
    for (const WorkerMessage& m : messages)
        if (m.msg == WM_COMM_BLOCK) out.push_back(m.address);
    return out;
}
