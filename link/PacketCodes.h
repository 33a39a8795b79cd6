// Command codes of the central's link and its two acknowledgement bytes.
#pragma once

namespace PacketCode {
// Sent by the program.
constexpr int Read = 0x01;          // read memory: blocks 0x02, then 0x03
constexpr int ReadAlt = 0x30;       // the same in the alternative transfer mode
constexpr int Write = 0x04;         // write one block
constexpr int Erase = 0x06;         // erase memory: 0x07 when done
constexpr int Clock = 0x0A;         // set clock: "%Y%m%d%H%M" in data bytes 0-11
constexpr int ReadLog = 0x20;       // read event log: 0x02 or 0x03, records 0x21, end 0x22
constexpr int KeepAlive = 0x44;     // answered by a single ACK, not waited for
constexpr int NameRequest = 0x90;   // system name: 0x80, 0x81 or 0x82
constexpr int Logon = 0x91;         // ID code as packed BCD: 0x93 or 0x92
constexpr int End = 0xA0;           // end of connection

// Sent by the central.
constexpr int Block = 0x02;         // memory block (or the file ID before a log)
constexpr int ReadEnd = 0x03;       // end of a memory read
constexpr int Erased = 0x07;
constexpr int LogRecord = 0x21;
constexpr int LogEnd = 0x22;
constexpr int Name1 = 0x80;         // the three name codes are treated alike
constexpr int Name2 = 0x81;
constexpr int Name3 = 0x82;
constexpr int IdRefused = 0x92;
constexpr int IdAccepted = 0x93;

// The program's no-command marker; never sent.
constexpr int None = 0xFE;
}

constexpr unsigned char LinkAck = 0x06;
constexpr unsigned char LinkNak = 0x15;
