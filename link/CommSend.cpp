// Sending packets and acknowledgements, and waiting for the central's acknowledgement.
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"

BOOL Comm::SendPacket(const Packet& packet, BOOL wantAck)
{
    for (int attempt = 0; attempt < LinkAttempts; ++attempt) {
        if (aborted_ || !IsOpen()) return FALSE;
        // A copy sent again may still be answered by the earlier one's late answer: that is
        // the same packet's. A new packet takes nothing that came before it. A keep-alive
        // packet (on the interface thread, a minute after the last traffic) does not wait: an
        // answer owed that long never comes.
        if (!DiscardStaleInput(attempt == 0 && wantAck) || aborted_) return FALSE;
        if (!wantAck) owedAnswers_ = 0;
        DWORD written = 0;
        if (socket_.IsOpen()) {
            // A partial send is completed here: resending the whole packet after a part of it
            // had gone out would leave the stream out of step.
            if (!socket_.SendAll(packet.Raw(), PacketSize, theLinkTiming.ackDeadlineMs)) {
                BreakLink();
                return FALSE;
            }
            written = PacketSize;
        } else if (!WriteSerial(packet.Raw(), PacketSize, written)) {
            continue;
        }
        NoteActivity();
        if (wantAck && written == PacketSize) ++owedAnswers_;
        Pause(theLinkTiming.afterWriteMs);
        if (written == PacketSize && (!wantAck || WaitAck())) return TRUE;
        if (!IsOpen()) return FALSE;
        Pause(theLinkTiming.beforeRepeatMs);
    }
    return FALSE;
}

BOOL Comm::WaitAck()
{
    const DWORD start = LinkNow();
    BOOL gotByte = FALSE;
    BYTE last = 0;
    while (!aborted_ && LinkNow() - start < theLinkTiming.ackDeadlineMs) {
        if (PollAbort()) return FALSE;
        BYTE b = 0;
        if (port_.IsOpen()) {
            if (port_.ClearErrorAndQueue() == 0) {
                Pause(theLinkTiming.serialAckPollMs);
                continue;
            }
            DWORD got = 0;
            if (!port_.Read(&b, 1, got)) {
                Flush();
                continue;
            }
            if (got != 1) {
                Pause(theLinkTiming.serialAckPollMs);
                continue;
            }
        } else if (socket_.IsOpen()) {
            int got = 0;
            TcpSocket::Io io = socket_.Receive(&b, 1, got);
            if (io == TcpSocket::IoClosed || io == TcpSocket::IoError) {
                BreakLink();
                return FALSE;
            }
            if (io == TcpSocket::IoNone) {
                Pause(theLinkTiming.tcpAckPollMs);
                continue;
            }
        } else {
            return FALSE;
        }
        NoteActivity();
        gotByte = TRUE;
        last = b;
        if (b == LinkAck || b == LinkNak) {
            TakeAnswer(b);
            break;
        }
    }
    if (gotByte && last != LinkAck && port_.IsOpen()) port_.PurgeBoth();
    return gotByte && last == LinkAck;
}

void Comm::TakeAnswer(BYTE b)
{
    if ((b == LinkAck || b == LinkNak) && owedAnswers_ > 0) --owedAnswers_;
}

BOOL Comm::ReadWaiting(BYTE* buffer, int size, int& got)
{
    got = 0;
    if (port_.IsOpen()) {
        DWORD queued = port_.ClearErrorAndQueue();
        if (queued == 0) return TRUE;
        DWORD read = 0;
        if (!port_.Read(buffer, queued < DWORD(size) ? queued : DWORD(size), read)) {
            Flush();
            return TRUE;
        }
        got = int(read);
    } else if (socket_.IsOpen()) {
        TcpSocket::Io io = socket_.Receive(buffer, size, got);
        if (io == TcpSocket::IoClosed || io == TcpSocket::IoError) {
            BreakLink();
            return FALSE;
        }
        if (io != TcpSocket::IoData) got = 0;
    }
    if (got > 0) NoteActivity();
    return TRUE;
}

BOOL Comm::DiscardStaleInput(BOOL waitForOwed)
{
    const DWORD start = LinkNow();
    for (;;) {
        BYTE stale[64];
        int got = 0;
        if (!ReadWaiting(stale, sizeof stale, got)) return FALSE;
        for (int i = 0; i < got; ++i) TakeAnswer(stale[i]);
        if (got > 0) continue;
        if (!waitForOwed || owedAnswers_ == 0) break;
        // A central that lost the earlier copy never answers it.
        if (LinkNow() - start >= theLinkTiming.ackDeadlineMs) {
            owedAnswers_ = 0;
            break;
        }
        if (PollAbort()) return FALSE;
        Pause(port_.IsOpen() ? theLinkTiming.serialAckPollMs : theLinkTiming.tcpAckPollMs);
    }
    return IsOpen();
}

BOOL Comm::SendAck(BOOL ack)
{
    const BYTE b = ack ? LinkAck : LinkNak;
    for (int attempt = 0; attempt < LinkAttempts; ++attempt) {
        if (socket_.IsOpen()) {
            if (!socket_.SendAll(&b, 1, theLinkTiming.ackDeadlineMs)) {
                BreakLink();
                return FALSE;
            }
            NoteActivity();
            Pause(theLinkTiming.afterWriteMs);
            return TRUE;
        }
        if (!port_.IsOpen()) return FALSE;
        DWORD written = 0;
        if (!WriteSerial(&b, 1, written)) continue;
        NoteActivity();
        Pause(theLinkTiming.afterWriteMs);
        if (written == 1) return TRUE;
    }
    return FALSE;
}
