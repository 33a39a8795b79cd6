// The event-log viewer "Händelselogg" (dialog 198): the entries of one installation's log file,
// newest first, filtered by event, user, free text and dates, and printed. A plain dialog
// procedure; its state exists only while the dialog is open.
#pragma once
#include <windows.h>
#include <functional>
#include "forms/LogDefinitions.h"
#include "framework/CString.h"

class MemoryImage;

// The newest entries the viewer lists: years of a central's history, filled into the list in well
// under a second. The older lines of a larger file are left out, and the user is told so.
const size_t kMaxLogViewerEntries = 100000;

// Runs the modal viewer on logPath, owned by the main window; returns when it closes. The caller
// keeps definitions and textImage alive during the call; either may be null.
void ShowEventLog(CString logPath, const LogDefinitions* definitions, MemoryImage* textImage);

INT_PTR CALLBACK EventLogDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Test seam: called with the dialog's window once WM_INITDIALOG has done its work.
void SetEventLogInitHook(std::function<void(HWND)> hook);
