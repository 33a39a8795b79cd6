// Starts a worker thread on a function and its parameter. The thread runs on its own; whoever
// needs to know when it ends waits for something the thread signals itself.
#pragma once
#include <windows.h>

using AFX_THREADPROC = UINT (*)(LPVOID param);

// FALSE when the thread could not be started.
BOOL AfxBeginThread(AFX_THREADPROC proc, LPVOID param);
