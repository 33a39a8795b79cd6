// Keep-alive: a central that asked for it gets a packet after a quiet minute and must answer.
#include "link/Comm.h"
#include "framework/AfxMessageBox.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include "res/resource.h"

BOOL Comm::SendKeepAlivePacket()
{
    Packet ping;
    ping.Set(PacketCode::KeepAlive, 0, nullptr);
    // No acknowledgement is asked for here; KeepAlive or WaitKeepAliveAck reads the answer byte
    // itself.
    return SendPacket(ping, FALSE);
}

void Comm::DropKeepAlive()
{
    Close();
    AfxMessageBox(IDS_LINK_BROKEN, MB_OK | MB_ICONEXCLAMATION);
}

// Takes one step per call and does not wait for the answer. pingState_ is 0 when nothing is
// pending, 1 after the first packet and 2 after the second; a failure in state 2 drops the link.
// FALSE means the link is closed.
BOOL Comm::KeepAlive()
{
    const DWORD now = LinkNow();
    if (!keepAliveMode_ || !IsOpen() || CommWaitActive) return TRUE;
    if (pingState_ == 0) {
        // Unsigned subtraction stays right when the counter wraps: 0x100 - 0xFFFFFF00 is 0x200, or
        // 512 ms.
        if (now - lastActivity_ > theLinkTiming.keepAliveIdleMs) {
            SendKeepAlivePacket();
            pingState_ = 1;
        }
        return IsOpen();
    }
    BYTE byte = 0;
    BOOL failed;
    if (ReadByte(byte)) {
        if (byte == LinkAck) {
            NoteActivity();
            pingState_ = 0;
            return TRUE;
        }
        // A wrong byte counts as a failure at once, without waiting for the answer time to run
        // out.
        failed = TRUE;
    } else {
        failed = now - lastActivity_ > theLinkTiming.keepAliveAnswerMs;
    }
    // A read that found the link broken has closed it and said so already.
    if (failed && IsOpen()) {
        if (pingState_ == 1) {
            SendKeepAlivePacket();
            pingState_ = 2;
        } else {
            DropKeepAlive();
        }
    }
    return IsOpen();
}

// Blocks until the pending answer has come. Unlike KeepAlive it passes over wrong bytes and sends
// no second packet.
BOOL Comm::WaitKeepAliveAck()
{
    if (!keepAliveMode_ || !IsOpen() || pingState_ == 0) return TRUE;
    for (;;) {
        const DWORD now = LinkNow();
        BYTE byte = 0;
        if (ReadByte(byte) && byte == LinkAck) break;
        if (!IsOpen()) return FALSE;
        Pause(theLinkTiming.keepAliveWaitPollMs);
        if (now - lastActivity_ > theLinkTiming.keepAliveAnswerMs) {
            DropKeepAlive();
            return FALSE;
        }
    }
    NoteActivity();
    pingState_ = 0;
    return TRUE;
}
