// Sending packets and acknowledgements, and waiting for the central's acknowledgement.
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"

BOOL Comm::SendPacket(const Packet& packet, BOOL wantAck)
{
    for (int attempt = 0; attempt < LinkAttempts; ++attempt) {
        if (aborted_ || !IsOpen()) return FALSE;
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
        if (b == LinkAck || b == LinkNak) break;
    }
    if (gotByte && last != LinkAck && port_.IsOpen()) port_.PurgeBoth();
    return gotByte && last == LinkAck;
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
