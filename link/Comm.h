// The one link to an alarm central: a serial port (direct or through a modem) or a TCP/IP
// socket, and the engine that moves 21-byte packets over it, each acknowledged by one byte.
// Results are TRUE/FALSE; the only box the engine shows itself is the broken-link message.
#pragma once
#include <windows.h>
#include "framework/CString.h"
#include "framework/CStringList.h"
#include "link/Packet.h"
#include "link/SerialPort.h"
#include "link/TcpSocket.h"

class Comm {
public:
    Comm();
    ~Comm();
    Comm(const Comm&) = delete;
    Comm& operator=(const Comm&) = delete;

    // The event every wait polls; INVALID_HANDLE_VALUE (or null) for none.
    void SetAbortEvent(HANDLE event);
    BOOL IsOpen() const;
    // Sends and receives work again after an abort; used only to end a link at the end of the run.
    void ClearAborted() { aborted_ = FALSE; }
    // TRUE when the job has been aborted: the flag, or the abort event seen now (which sets it).
    BOOL CheckAbort() { return aborted_ || PollAbort(); }

    // Operations of a transfer.
    BOOL SendCommand(int command, const CString& digits);
    BOOL ReadSystemName(CString& name);
    BOOL Erase(HWND window);
    BOOL SendClock();
    BOOL ReceiveMemoryBlock(BYTE data[PacketDataSize], int& address, BOOL& end);
    BOOL ReceiveLogBlock(BYTE data[PacketDataSize], int& number, BOOL& end);
    BOOL WriteBlock(const BYTE data[PacketDataSize], int address);

    // The packet engine.
    BOOL SendPacket(const Packet& packet, BOOL wantAck);
    BOOL WaitAck();
    BOOL SendAck(BOOL ack);
    // Callers expecting fewer than four commands fill the rest with 0xFE.
    BOOL ReceivePacket(Packet& out, int factor, int expected1, int expected2, int expected3, int expected4);
    BOOL ReceivePacketTcp(Packet& out, int factor, int expected1, int expected2, int expected3, int expected4);
    BOOL WaitForInput(int count, int factor);
    BOOL IsRepeat(const Packet& received);
    void Flush();

    // Transports.
    BOOL OpenPort(const CString& portName, BOOL modem);
    BOOL ConfigurePort(BOOL modem);
    BOOL Close();
    BOOL ConnectModem(const CString& portName, const CString& phone, const CString& idCode);
    BOOL LoadModemCommands(CStringList& list);
    void SendModemCommands(CStringList& list, const CString& phone);
    BOOL WriteString(const char* text);
    BOOL HangUp();
    BOOL ConnectTcp(const CString& address, const CString& port, const CString& idCode);
    BOOL KeepAlive();
    BOOL WaitKeepAliveAck();
    BOOL ReadByte(BYTE& byte);

    // State, for the document and the tests.
    BOOL IsAborted() const { return aborted_; }
    HANDLE GetAbortEvent() const { return abortEvent_; }
    BYTE GetKeepAliveMode() const { return keepAliveMode_; }
    int GetPingState() const { return pingState_; }
    DWORD GetLastActivity() const { return lastActivity_; }
    BOOL IsSerial() const { return port_.IsOpen(); }

private:
    BOOL PollAbort();
    void NoteActivity();
    void Pause(DWORD ms) const { ::Sleep(ms); }
    void ResetLastReceived() { lastReceived_ = Packet(); }
    // A link just opened: not aborted, no keep-alive, nothing received yet.
    void StartFresh();
    // A link found broken: the message box, then the link closed.
    void BreakLink();
    BOOL IsExpected(int command, int e1, int e2, int e3, int e4) const;
    enum class Taken { Valid, Invalid, Repeat };
    Taken TakeReceived(Packet& out, const BYTE raw[PacketSize], int e1, int e2, int e3, int e4);
    void PostWaitProgress(DWORD elapsedMs, DWORD timeoutMs);
    BOOL WriteSerial(const void* data, DWORD count, DWORD& written);
    // Before a packet goes out: what is waiting in the input belongs to an earlier exchange and
    // is dropped. At the start of a new packet the answers still owed to copies of the last one
    // (sent again after a silent wait) are first waited for, so a late one cannot come in its
    // place. FALSE when the link broke.
    BOOL DiscardStaleInput(BOOL waitForOwed);
    // Whatever is waiting now, without blocking: got 0 when nothing; FALSE when the link broke.
    BOOL ReadWaiting(BYTE* buffer, int size, int& got);
    // One answer byte read: one copy less whose answer is still to come.
    void TakeAnswer(BYTE b);
    // Answers owed to earlier copies at the head of a packet being received are dropped; the
    // bytes still held.
    int DropOwedAnswers(BYTE* raw, int have);
    enum class Dial { Connected, Failed, FailedOnline, LinkLost };
    Dial DialAndLogOn(const CString& portName, const CString& phone, const CString& idCode);
    enum class Logon { Accepted, Refused, Failed };
    Logon LogOn(const CString& idCode);
    BOOL SendKeepAlivePacket();
    void DropKeepAlive();

    SerialPort port_;
    TcpSocket socket_;
    HANDLE abortEvent_;
    Packet lastReceived_;
    HWND progressWindow_;
    BOOL aborted_;
    DWORD lastActivity_;
    BYTE keepAliveMode_;
    int pingState_;
    // Copies of packets written with an acknowledgement wanted whose answer has not been read.
    int owedAnswers_ = 0;
};

extern Comm theComm;

// TRUE when the port can be opened for reading and writing without sharing (closed again at once).
BOOL PortExists(const CString& portName);

// TRUE while a transfer's progress dialog exists; the keep-alive stays quiet meanwhile.
extern BOOL CommWaitActive;
