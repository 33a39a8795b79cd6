// The job block shared by the document and the transfer worker. The document fills it before it
// sets the start event and reads the results only after the finished message; the worker touches
// it only in between. The events order every other exchange; there is no lock.
#pragma once
#include <windows.h>
#include <atomic>
#include "framework/CByteArray.h"
#include "framework/CHandle.h"
#include "framework/CString.h"
#include "forms/CDataMap.h"

struct CommJob {
    CommJob() = default;
    ~CommJob();
    CommJob(const CommJob&) = delete;
    CommJob& operator=(const CommJob&) = delete;

    // The five auto-reset events, made together not signalled; FALSE when one could not be made.
    BOOL CreateEvents();
    BOOL HasEvents() const { return startEvent.IsValid(); }
    // All five back to not signalled, before a new job.
    void ResetEvents();

    // How the last job ended, set by the worker before its finished message. The document takes
    // it once: from that message or, should the message never come, from its own check.
    void SetOutcome(BOOL ok) { outcome = ok ? kSucceeded : kFailed; }
    BOOL TakeOutcome(BOOL& ok);
    BOOL HasOutcome() const { return outcome.load() != kNone; }
    void ClearOutcome() { outcome = kNone; }

    CHandle startEvent;    // starts one job (also wakes the thread to quit)
    CHandle continueEvent; // a read goes on once the system name was handled
    CHandle abortEvent;    // ends the job; also polled by the link
    CHandle quitEvent;     // ends the thread
    CHandle endedEvent;    // the thread has left its loop

    // The values to write; owned by the job once filled, deleted by the worker at the write's end.
    CDataMap* data = nullptr;
    BOOL read = FALSE;
    BOOL log = FALSE;
    HWND mainWindow = nullptr;
    CString systemName;          // the template's (write)
    CString fileId;              // the file's ID in its eight-byte device form, or empty (write)
    int systemBlockAddress = -1; // -1: the template has none; -1 for reads
    int fileIdAddress = -1;
    // The template's transfer mode at the time the job was filled (read: once the template of the
    // central's system is loaded, before the continue event).
    BOOL altTransferMode = FALSE;
    // A log read's records, 16 bytes each in order of arrival.
    CByteArray logBytes;
    // A write's erase or first block may have reached the central: the central no longer holds
    // what it held before. Set by the worker, read by the document with the outcome.
    BOOL centralChanged = FALSE;

private:
    enum : LONG { kNone, kFailed, kSucceeded };
    std::atomic<LONG> outcome{kNone};
};
