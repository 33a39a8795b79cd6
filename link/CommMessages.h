// The messages the transfer worker posts to the main frame; the frame hands them to the document.
#pragma once
#include <windows.h>

#define WM_COMM_STARTED     (WM_USER + 2)
#define WM_COMM_FINISHED    (WM_USER + 3)
#define WM_COMM_SYSTEMNAME  (WM_USER + 4)
#define WM_COMM_BLOCK       (WM_USER + 5)
#define WM_COMM_PROGRESS    (WM_USER + 6)
#define WM_COMM_STATUS      (WM_USER + 7)

// Deletes what a worker message carries (the name, a block, the status text): for a message
// that is disposed of instead of handed on.
void DeleteWorkerMessageObject(UINT msg, LPARAM lp);
