// The worker thread's loop and how its messages reach the main frame.
#include "link/CommWorker.h"
#include "framework/AfxMessageBox.h"
#include "link/CommMessages.h"
#include "forms/MemoryBlock.h"
#include "res/resource.h"

CString LastLogFileId;

namespace {
// A full queue empties as soon as the interface thread runs again; a window that is gone never.
const DWORD kPostPatienceMs = 10000;
const DWORD kPostRetryMs = 10;
WorkerPoster gPoster = nullptr;
}

void SetWorkerPosterForTests(WorkerPoster poster)
{
    gPoster = poster;
}

BOOL PostWorkerMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (gPoster ? gPoster(window, msg, wp, lp) : ::PostMessageA(window, msg, wp, lp)) return TRUE;
        if (!::IsWindow(window) || ::GetTickCount() - start > kPostPatienceMs) return FALSE;
        ::Sleep(kPostRetryMs);
    }
}

BOOL PostWorkerText(HWND window, UINT msg, WPARAM wp, const CString& text)
{
    auto* object = new CString(text);
    if (PostWorkerMessage(window, msg, wp, reinterpret_cast<LPARAM>(object))) return TRUE;
    delete object;
    return FALSE;
}

void DeleteWorkerMessageObject(UINT msg, LPARAM lp)
{
    if (msg == WM_COMM_SYSTEMNAME || msg == WM_COMM_STATUS) delete reinterpret_cast<CString*>(lp);
    else if (msg == WM_COMM_BLOCK) delete reinterpret_cast<MemoryBlock*>(lp);
}

UINT CommThreadProc(LPVOID param)
{
    CommJob& job = *static_cast<CommJob*>(param);
    for (;;) {
        if (::WaitForSingleObject(job.startEvent.Get(), INFINITE) != WAIT_OBJECT_0) break;
        if (::WaitForSingleObject(job.quitEvent.Get(), 0) == WAIT_OBJECT_0) break;
        BOOL ok = FALSE;
        job.centralChanged = FALSE;
        if (theComm.IsOpen())
            ok = job.read ? DoReadJob(theComm, job) : DoWriteJob(theComm, job);
        else
            AfxMessageBox(IDS_PORT_CANNOT_OPEN, MB_OK);
        // A write's values are the job's until it ends, whatever happened to it.
        delete job.data;
        job.data = nullptr;
        // The outcome first: the document finds it even when the message is lost.
        job.SetOutcome(ok);
        PostWorkerMessage(job.mainWindow, WM_COMM_FINISHED, ok ? 1 : 0, 0);
    }
    ::SetEvent(job.endedEvent.Get());
    return 0;
}
