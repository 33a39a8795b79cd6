/*
 * Carries a TCP connection from Winsock start-up to clean-up. The calls go in the order Startup,
 * Create, Connect, SetNonBlocking, then Receive and SendAll. Connect must precede SetNonBlocking,
 * because a non-blocking connect returns before it is finished and would count as failed here.
 * Close undoes both the socket and the start-up, so a new connection begins with Startup again.
 */
#include "link/TcpSocket.h"
#include "link/LinkTiming.h"
#include <utility>

TcpSocket::TcpSocket(TcpSocket&& o) noexcept
    : s_(std::exchange(o.s_, INVALID_SOCKET)), started_(std::exchange(o.started_, false))
{
}

TcpSocket& TcpSocket::operator=(TcpSocket&& o) noexcept
{
    if (this != &o) {
        Close();
        s_ = std::exchange(o.s_, INVALID_SOCKET);
        started_ = std::exchange(o.started_, false);
    }
    return *this;
}

int TcpSocket::Startup(WORD& granted)
{
    WSADATA data;
    int error = ::WSAStartup(MAKEWORD(2, 2), &data);
    granted = error ? 0 : data.wVersion;
    // Remembers that a WSACleanup is owed; Close makes that call once, and a move hands the duty
    // over.
    if (!error) started_ = true;
    return error;
}

BOOL TcpSocket::Create()
{
    s_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    return IsOpen();
}

BOOL TcpSocket::Connect(ULONG address, USHORT port)
{
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = ::htons(port);
    return ::connect(s_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
}

BOOL TcpSocket::SetNonBlocking()
{
    u_long on = 1;
    return ::ioctlsocket(s_, FIONBIO, &on) == 0;
}

void TcpSocket::Close()
{
    // The socket goes before WSACleanup, after which Winsock calls may no longer work.
    if (s_ != INVALID_SOCKET) ::closesocket(s_);
    s_ = INVALID_SOCKET;
    if (started_) ::WSACleanup();
    started_ = false;
}

TcpSocket::Io TcpSocket::Receive(BYTE* buffer, int length, int& got)
{
    got = 0;
    int n = ::recv(s_, reinterpret_cast<char*>(buffer), length, 0);
    if (n > 0) {
        got = n;
        return IoData;
    }
    if (n == 0) return IoClosed;
    int error = ::WSAGetLastError();
    if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS) return IoNone;
    return IoError;
}

BOOL TcpSocket::SendAll(const BYTE* data, int length, DWORD timeoutMs)
{
    // One time limit covers the whole call, however many partial sends it takes. The unsigned
    // difference stays right when LinkNow wraps.
    DWORD start = LinkNow();
    int sent = 0;
    while (sent < length) {
        int n = ::send(s_, reinterpret_cast<const char*>(data + sent), length - sent, 0);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n == SOCKET_ERROR) {
            int error = ::WSAGetLastError();
            if (error != WSAEWOULDBLOCK && error != WSAEINPROGRESS) return FALSE;
        }
        DWORD used = LinkNow() - start;
        if (used >= timeoutMs) return FALSE;
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(s_, &writable);
        DWORD left = timeoutMs - used;
        // Split into seconds and microseconds: 1500 ms left gives 1 and 500000.
        timeval wait = {long(left / 1000), long((left % 1000) * 1000)};
        // A time-out is no error here: the loop tries one more send, then the elapsed time ends
        // it.
        if (::select(0, nullptr, &writable, nullptr, &wait) == SOCKET_ERROR) return FALSE;
    }
    return TRUE;
}
