// Every delay and time-out of the link in one place. The values are part of the protocol
// (the central relies on them); tests shorten them through theLinkTiming and put them back.
#pragma once
#include <windows.h>

// Sends and receives give up after this many attempts.
constexpr int LinkAttempts = 7;

// Time-out factors of the packet waits: a wait lasts factor x LinkTiming::factorUnitMs.
constexpr int FactorReply = 1;     // system name, log-on reply
constexpr int FactorHangUp = 2;    // modem's answer to ATH
constexpr int FactorConnect = 5;   // modem's answer to the dialling
constexpr int FactorBlock = 50;    // memory and log blocks, end of an erase

struct LinkTiming {
    DWORD factorUnitMs = 7000;        // one time-out factor
    DWORD ackDeadlineMs = 7000;       // wait for the acknowledgement of a packet
    DWORD afterWriteMs = 30;          // pause after every packet or acknowledgement written
    DWORD beforeRepeatMs = 500;       // pause before a packet is sent again
    DWORD serialAckPollMs = 10;       // polls for an acknowledgement
    DWORD tcpAckPollMs = 30;
    DWORD serialPacketPollMs = 200;   // polls for a packet
    DWORD tcpPacketPollMs = 50;
    DWORD tcpFlushPauseMs = 500;      // pause between reads that empty a socket
    DWORD modemCharMs = 30;           // before every character written to the modem
    DWORD modemLineMs = 1000;         // after every line of the modem script
    DWORD modemDialPauseMs = 3000;    // before the dialling line
    DWORD modemEscapePauseMs = 3000;  // after "+++"
    DWORD keepAliveIdleMs = 60000;    // silence before a keep-alive packet
    DWORD keepAliveAnswerMs = 30000;  // wait for its acknowledgement
    DWORD keepAliveWaitPollMs = 500;  // polls while a transfer waits for that answer
};

// The timing in force; the program never changes it.
extern LinkTiming theLinkTiming;

// Milliseconds of a steady clock (differences wrap safely as DWORD).
DWORD LinkNow();
// The milliseconds of a performance-counter value at a frequency, as LinkNow gives them.
DWORD LinkMsOfCounter(ULONGLONG counter, ULONGLONG frequency);
