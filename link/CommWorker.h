// The transfer worker: one thread that runs the document's jobs over the link (read memory,
// read the event log, write) and reports by messages posted to the main frame. Every object
// posted belongs to the receiver. The worker shows its own boxes for link and product failures.
#pragma once
#include <windows.h>
#include "framework/CByteArray.h"
#include "framework/CString.h"
#include "forms/MemoryImage.h"
#include "link/Comm.h"
#include "link/CommJob.h"

struct ConverterInfo;

// The file ID the central reported at the start of the last log read, or empty. Written by the
// worker, read by the document after the finished message.
extern CString LastLogFileId;

// The thread: waits for the job's start event and runs the job on theComm until the quit event.
UINT CommThreadProc(LPVOID job);

BOOL DoReadJob(Comm& link, CommJob& job);
BOOL ReadMemory(Comm& link, CommJob& job);
BOOL ReadLog(Comm& link, CByteArray& logBytes, HWND window);
void SetLogFileId(const BYTE bytes[8]);
// TRUE when the document let the read go on, FALSE when it aborted it.
BOOL WaitForContinue(CommJob& job);

BOOL DoWriteJob(Comm& link, CommJob& job);
// length bytes at address: the text, then blanks; nothing for a negative address.
void WriteTextToImage(const CString& text, int address, int length, MemoryImage& image);
// TRUE when the image may go to the central: the same product model, or converted for it.
BOOL CheckSystemName(const CString& centralName, const CString& templateName, MemoryImage& image);
// FALSE when the converter's script could not be run: the image is then as it was.
BOOL ConvertImage(MemoryImage& image, const ConverterInfo& converter);
// centralChanged (when given) is set once the erase or the first block is about to go out.
BOOL WriteMemory(Comm& link, MemoryImage& image, BOOL erase, HWND window, BOOL* centralChanged = nullptr);
BOOL IsBlankBlock(const BYTE* bytes, int length);

// Posts a worker message; the window's queue may be full for a while, so a post is tried again
// for a time. FALSE when it could not be delivered.
BOOL PostWorkerMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp);
// Posts a new copy of the text; the copy is deleted here when it could not be delivered.
BOOL PostWorkerText(HWND window, UINT msg, WPARAM wp, const CString& text);
// Tests lose or hold back the worker's messages in place of PostMessage; null: PostMessage.
using WorkerPoster = BOOL (*)(HWND window, UINT msg, WPARAM wp, LPARAM lp);
void SetWorkerPosterForTests(WorkerPoster poster);
