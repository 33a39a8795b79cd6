// Receiving packets: waits with time-outs, checks, acknowledgement and repeat detection.
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include <cstring>

// Collects fixed-size packets from the socket or the serial port and answers them. ReceivePacket
// hands over to ReceivePacketTcp when the socket is open; both strip late answers to earlier sends
// with DropOwedAnswers, let TakeReceived judge the full packet, and acknowledge the result through
// SendAck. The count owedAnswers_ is shared with the sending side, which raises it for each packet
// that wants an answer.
BOOL Comm::IsExpected(int command, int e1, int e2, int e3, int e4) const
{
    // The filler of unused places is no command: a packet carrying it is never expected.
    if (command == PacketCode::None) return FALSE;
    return command == e1 || command == e2 || command == e3 || command == e4;
}

// Steps shared by both transports once 21 bytes are in hand.
Comm::Taken Comm::TakeReceived(Packet& out, const BYTE raw[PacketSize], int e1, int e2, int e3, int e4)
{
    // The keep-alive wish is taken before the packet is checked.
    if (raw[0] == PacketCode::Name1 || raw[0] == PacketCode::Name2 || raw[0] == PacketCode::Name3)
        keepAliveMode_ = raw[2] & 1;
    out.FromBytes(raw);
    // Tested before checksum and command, so a repeat is never reported as Valid or Invalid.
    if (IsRepeat(out)) return Taken::Repeat;
    return out.IsChecksumOk() && IsExpected(out.GetCommand(), e1, e2, e3, e4) ? Taken::Valid : Taken::Invalid;
}

// Strips answers from the front only, and only as many as are owed; with none owed, a leading
// LinkAck byte stays as packet data. Example: 21 bytes starting with one owed LinkAck leave 20, so
// the caller reads one more.
int Comm::DropOwedAnswers(BYTE* raw, int have)
{
    int skip = 0;
    // TakeAnswer lowers owedAnswers_, which ends the loop once the last owed answer is taken.
    while (skip < have && owedAnswers_ > 0 && (raw[skip] == LinkAck || raw[skip] == LinkNak)) {
        TakeAnswer(raw[skip]);
        ++skip;
    }
    if (skip > 0) std::memmove(raw, raw + skip, size_t(have - skip));
    return have - skip;
}

BOOL Comm::ReceivePacket(Packet& out, int factor, int e1, int e2, int e3, int e4)
{
    if (socket_.IsOpen()) return ReceivePacketTcp(out, factor, e1, e2, e3, e4);
    if (!port_.IsOpen()) return FALSE;
    for (int attempt = 0; attempt < LinkAttempts; ++attempt) {
        if (aborted_) return FALSE;
        BYTE raw[PacketSize];
        int have = 0;
        bool failed = false;
        while (have < PacketSize && !failed) {
            if (!WaitForInput(PacketSize - have, factor)) {
                failed = true;
                break;
            }
            DWORD got = 0;
            // Fewer bytes than the queue promised count as a failed read: nothing of an
            // earlier packet may be taken for this one.
            if (!port_.Read(raw + have, DWORD(PacketSize - have), got) || got != DWORD(PacketSize - have)) {
                Flush();
                failed = true;
                break;
            }
            NoteActivity();
            // A read that got this far has filled the buffer to its end, hence PacketSize as the
            // count.
            have = DropOwedAnswers(raw, PacketSize);
        }
        if (failed) continue;
        switch (TakeReceived(out, raw, e1, e2, e3, e4)) {
        case Taken::Repeat:
            // The loop's increment makes this 0: a repeat gives the wait its full number of
            // attempts again.
            attempt = -1;
            continue;
        case Taken::Valid:
            SendAck(TRUE);
            return TRUE;
        case Taken::Invalid:
            // Purged before the refusal goes out, so that leftover bytes are not read as the start
            // of the next packet.
            port_.PurgeBoth();
            SendAck(FALSE);
            break;
        }
    }
    return FALSE;
}

// Unlike on the serial port, a time-out ends the call at once; only invalid packets use up
// attempts.
BOOL Comm::ReceivePacketTcp(Packet& out, int factor, int e1, int e2, int e3, int e4)
{
    for (int attempt = 0; attempt < LinkAttempts; ++attempt) {
        if (aborted_ || !socket_.IsOpen()) return FALSE;
        BYTE raw[PacketSize];
        int have = 0;
        const DWORD timeout = DWORD(factor) * theLinkTiming.factorUnitMs;
        // Taken once per packet: bytes that trickle in do not extend the time-out.
        const DWORD start = LinkNow();
        while (have < PacketSize) {
            int got = 0;
            TcpSocket::Io io = socket_.Receive(raw + have, PacketSize - have, got);
            if (io == TcpSocket::IoClosed || io == TcpSocket::IoError) {
                BreakLink();
                return FALSE;
            }
            if (io == TcpSocket::IoData) {
                NoteActivity();
                // The stream may deliver a packet in pieces, so each piece is added to what is
                // left after stripping.
                have = DropOwedAnswers(raw, have + got);
                if (have == PacketSize) break;
            }
            const DWORD elapsed = LinkNow() - start;
            if (elapsed > timeout) return FALSE;
            PostWaitProgress(elapsed, timeout);
            Pause(theLinkTiming.tcpPacketPollMs);
            if (PollAbort()) return FALSE;
        }
        switch (TakeReceived(out, raw, e1, e2, e3, e4)) {
        case Taken::Repeat:
            attempt = -1;
            continue;
        case Taken::Valid:
            SendAck(TRUE);
            return TRUE;
        case Taken::Invalid:
            SendAck(FALSE);
            break;
        }
    }
    return FALSE;
}

BOOL Comm::WaitForInput(int count, int factor)
{
    if (!port_.IsOpen()) return FALSE;
    const DWORD timeout = DWORD(factor) * theLinkTiming.factorUnitMs;
    const DWORD start = LinkNow();
    DWORD queued = port_.ClearErrorAndQueue();
    while (queued < DWORD(count)) {
        const DWORD elapsed = LinkNow() - start;
        if (elapsed > timeout) break;
        PostWaitProgress(elapsed, timeout);
        Pause(theLinkTiming.serialPacketPollMs);
        if (PollAbort()) return FALSE;
        // Counted again before the time is checked, so bytes that arrived during the last pause
        // still count.
        queued = port_.ClearErrorAndQueue();
    }
    return queued >= DWORD(count);
}
