#include "framework/AfxBeginThread.h"
#include "framework/CHandle.h"
#include <process.h>

namespace {
struct Start {
    AFX_THREADPROC proc;
    LPVOID param;
};

unsigned __stdcall Run(void* p)
{
    Start start = *static_cast<Start*>(p);
    delete static_cast<Start*>(p);
    return start.proc(start.param);
}
}

BOOL AfxBeginThread(AFX_THREADPROC proc, LPVOID param)
{
    auto* start = new Start{proc, param};
    // The C runtime's start, so the thread's own runtime state is set up and freed with it.
    CHandle thread(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &Run, start, 0, nullptr)));
    if (!thread.IsValid()) {
        delete start;
        return FALSE;
    }
    return TRUE;
}
