// A TCP connection through Windows Sockets 2.2; owns the socket and its use of Winsock.
#pragma once
#include <winsock2.h>
#include <windows.h>

class TcpSocket {
public:
    enum Io { IoData, IoNone, IoClosed, IoError };

    TcpSocket() = default;
    ~TcpSocket() { Close(); }
    TcpSocket(TcpSocket&& o) noexcept;
    TcpSocket& operator=(TcpSocket&& o) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts Windows Sockets asking for 2.2: 0 or WSAStartup's error; `granted` the version given.
    int Startup(WORD& granted);
    BOOL Create();
    // Blocking connect to an IPv4 address (network byte order) and a port.
    BOOL Connect(ULONG address, USHORT port);
    BOOL SetNonBlocking();
    // Closes the socket and ends this object's use of Windows Sockets.
    void Close();
    BOOL IsOpen() const { return s_ != INVALID_SOCKET; }

    // Without blocking: IoData (got > 0), IoNone (nothing yet), IoClosed (the peer closed the
    // connection) or IoError (reset or any other error).
    Io Receive(BYTE* buffer, int length, int& got);
    // Every byte goes out, a partial send being completed; FALSE on an error or when the
    // connection takes no more within timeoutMs.
    BOOL SendAll(const BYTE* data, int length, DWORD timeoutMs);

private:
    SOCKET s_ = INVALID_SOCKET;
    bool started_ = false;
};
