/*
 * Holds the state that the link's operations share and the small steps they build on: closing,
 * noticing an abort, spotting a repeated packet, dropping input. The serial port is asked before
 * the socket, and the socket is used only when the port is not open. Opening, closing and starting
 * fresh all clear the keep-alive state, so nothing pending on one link carries over to the next.
 */
#include "link/Comm.h"
#include "framework/AfxMessageBox.h"
#include "link/CommMessages.h"
#include "link/LinkTiming.h"
#include "res/resource.h"

Comm theComm;
BOOL CommWaitActive = FALSE;

Comm::Comm()
    : abortEvent_(INVALID_HANDLE_VALUE),
      progressWindow_(nullptr),
      aborted_(FALSE),
      lastActivity_(0),
      keepAliveMode_(0),
      pingState_(0)
{
}

Comm::~Comm()
{
    Close();
}

void Comm::SetAbortEvent(HANDLE event)
{
    abortEvent_ = event ? event : INVALID_HANDLE_VALUE;
}

BOOL Comm::IsOpen() const
{
    return port_.IsOpen() || socket_.IsOpen();
}

BOOL Comm::Close()
{
    BOOL result = TRUE;
    if (port_.IsOpen())
        result = port_.Close();
    else if (socket_.IsOpen())
        socket_.Close();
    keepAliveMode_ = 0;
    pingState_ = 0;
    owedAnswers_ = 0;
    return result;
}

void Comm::StartFresh()
{
    aborted_ = FALSE;
    keepAliveMode_ = 0;
    pingState_ = 0;
    owedAnswers_ = 0;
    // Otherwise a first packet equal to the last one of the previous link would pass for a repeat.
    ResetLastReceived();
}

BOOL Comm::PollAbort()
{
    if (abortEvent_ == INVALID_HANDLE_VALUE) return FALSE;
    if (::WaitForSingleObject(abortEvent_, 0) != WAIT_OBJECT_0) return FALSE;
    // The wait uses up the signal of an auto-reset event, so the flag has to remember the abort.
    aborted_ = TRUE;
    return TRUE;
}

void Comm::NoteActivity()
{
    lastActivity_ = LinkNow();
}

void Comm::BreakLink()
{
    // Closed first: the box runs a message loop, and a keep-alive tick during it must not use
    // the broken link again and stack another box.
    Close();
    AfxMessageBox(IDS_LINK_BROKEN, MB_OK | MB_ICONEXCLAMATION);
}

BOOL Comm::IsRepeat(const Packet& received)
{
    if (received.Equals(lastReceived_)) return TRUE;
    lastReceived_ = received;
    return FALSE;
}

void Comm::Flush()
{
    if (port_.IsOpen()) {
        port_.ClearErrorAndQueue();
        port_.PurgeBoth();
        return;
    }
    if (!socket_.IsOpen()) return;
    BYTE discard[64];
    for (;;) {
        // The pause lets bytes still under way arrive; the first read that brings no data ends the
        // loop.
        Pause(theLinkTiming.tcpFlushPauseMs);
        int got = 0;
        if (socket_.Receive(discard, sizeof discard, got) != TcpSocket::IoData) break;
    }
    NoteActivity();
}

BOOL Comm::WriteSerial(const void* data, DWORD count, DWORD& written)
{
    if (!port_.Write(data, count, written)) {
        Flush();
        return FALSE;
    }
    return TRUE;
}

void Comm::PostWaitProgress(DWORD elapsedMs, DWORD timeoutMs)
{
    if (!progressWindow_ || timeoutMs == 0) return;
    float share = float(double(elapsedMs) / double(timeoutMs));
    int percent = int(share * 150);
    // Half the timeout gives 75, cut to 50; a quarter gives 37.
    if (percent > 50) percent = 50;
    ::PostMessageA(progressWindow_, WM_COMM_PROGRESS, WPARAM(percent), 0);
}
