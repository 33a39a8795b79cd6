/*
 * Starts the simulator as a Linux process and talks to it in lines of text over a loopback socket.
 * Start() listens first and passes its port on the command line; the simulator calls back, and its
 * READY line tells the TCP port. Command() then sends one line and reads up to OK or an error, and
 * Lines(), Get(), GetOnceSet() and GetInt() build on it. Bytes received past a line's end wait in
 * pending_ for the next ReadLine(). Stop() asks the simulator to quit and resets the connection,
 * so that Start() can be called again.
 */
#include "tests/common/SimCentral.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {
CString EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value ? CString(value) : CString(fallback);
}

CString SourceDir()
{
#ifdef KALVRO_SOURCE_DIR
    return EnvOr("KALVRO_TEST_SOURCE", KALVRO_SOURCE_DIR);
#else
    return EnvOr("KALVRO_TEST_SOURCE", "");
#endif
}

// The Unix path of the prefix's device link for a port such as "COM7".
CString DeviceLink(const CString& comPort)
{
    CString prefix = EnvOr("WINEPREFIX", "");
    if (prefix.IsEmpty()) prefix = EnvOr("HOME", "") + "/.wine";
    CString name = comPort;
    // Wine names its device links in lower case, so COM7 becomes .../dosdevices/com7.
    name.MakeLower();
    return prefix + "/dosdevices/" + name;
}

// The number after "key=" in a line, or -1 when the key is missing: from "READY tcp=5020" the key
// "tcp" gives 5020, as atoi stops at the first character that is no digit.
int FieldInt(const CString& line, const char* key)
{
    CString k = CString(key) + "=";
    int at = line.Find(k);
    return at < 0 ? -1 : std::atoi(line.c_str() + at + k.GetLength());
}
}

bool SimCentral::Start(const Options& options)
{
    Stop();
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        error_ = "WSAStartup";
        return false;
    }
    // Set before the steps that can fail, so that the next Stop(), at the latest the destructor's,
    // pairs this WSAStartup with its cleanup.
    wsa_ = true;
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int size = sizeof at;
    // The port in `at` is still 0, so bind picks a free one; getsockname writes it back into `at`
    // for the command line below.
    if (listener == INVALID_SOCKET || ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        error_ = "control listener";
        if (listener != INVALID_SOCKET) ::closesocket(listener);
        return false;
    }

    // Wine starts a Linux program given by its Unix path; it ends when the control connection closes.
    CString command;
    command.Format("%s %s/tests/sim/central_sim.py --report-to %u", EnvOr("KALVRO_PYTHON", "/usr/bin/python3").c_str(),
                   SourceDir().c_str(), unsigned(::ntohs(at.sin_port)));
    if (!options.comPort.IsEmpty()) command += " --pty --com-link " + DeviceLink(options.comPort);
    if (options.baud > 0) {
        CString baud;
        baud.Format(" --baud %d", options.baud);
        command += baud;
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::string line(command.c_str());
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        error_ = "cannot start: " + command;
        ::closesocket(listener);
        return false;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);

    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listener, &readable);
    timeval wait = {20, 0};
    // Waits at most 20 seconds, because accept alone would block forever if the simulator died
    // before calling back. Winsock ignores the first argument.
    if (::select(0, &readable, nullptr, nullptr, &wait) != 1) {
        error_ = "the simulator did not call back: " + command;
        ::closesocket(listener);
        return false;
    }
    control_ = ::accept(listener, nullptr, nullptr);
    ::closesocket(listener);
    CString ready;
    // The line must begin with READY, not just contain it. On failure Stop() closes the accepted
    // connection, which also ends the simulator.
    if (control_ == INVALID_SOCKET || !ReadLine(ready, 10000) || ready.Find("READY") != 0) {
        error_ = "no READY line: " + ready;
        Stop();
        return false;
    }
    tcpPort_ = FieldInt(ready, "tcp");
    comPort_ = options.comPort;
    return true;
}

void SimCentral::Stop()
{
    if (control_ != INVALID_SOCKET) {
        // QUIT removes the device link; the connection closes when the simulator has gone.
        SendText("QUIT\n");
        CString rest;
        // Reads and drops what still comes, until the simulator closes the connection or sends
        // nothing for five seconds.
        while (ReadLine(rest, 5000)) {
        }
        ::closesocket(control_);
        control_ = INVALID_SOCKET;
    }
    // Bytes left from this run would otherwise be taken for the first reply of the next.
    pending_.clear();
    if (wsa_) ::WSACleanup();
    wsa_ = false;
}

CString SimCentral::TcpPortText() const
{
    CString text;
    text.Format("%d", tcpPort_);
    return text;
}

bool SimCentral::SendText(const CString& text)
{
    int sent = 0;
    // send may take only part of the text, so the loop goes on from the first byte not yet sent.
    while (sent < text.GetLength()) {
        int n = ::send(control_, text.c_str() + sent, text.GetLength() - sent, 0);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

// Hands out one line without its newline. If "= 5\nOK\n" arrives in one chunk, this call gives "=
// 5" and the next takes "OK" from pending_ without touching the socket. The timeout starts anew
// for each chunk, so it limits silence, not the whole wait.
bool SimCentral::ReadLine(CString& line, DWORD timeoutMs)
{
    for (;;) {
        size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            line = CString(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            return true;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(control_, &readable);
        // Seconds and microseconds: 10500 ms becomes 10 and 500000.
        timeval wait = {long(timeoutMs / 1000), long(timeoutMs % 1000) * 1000};
        if (::select(0, &readable, nullptr, nullptr, &wait) != 1) return false;
        char chunk[4096];
        int n = ::recv(control_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        pending_.append(chunk, size_t(n));
    }
}

bool SimCentral::Command(const CString& line, std::vector<CString>* lines)
{
    if (control_ == INVALID_SOCKET || !SendText(line + "\n")) return false;
    CString reply;
    while (ReadLine(reply, 60000)) {
        // Value lines come before the closing one: "= 12" is stored as "12" and reading goes on.
        // Any line that is neither a value nor OK ends the command as an error.
        if (reply.Left(2) == "= ") {
            if (lines) lines->push_back(reply.Mid(2));
            continue;
        }
        if (reply == "OK") return true;
        error_ = line + " -> " + reply;
        return false;
    }
    error_ = line + " -> no reply";
    return false;
}

std::vector<CString> SimCentral::Lines(const CString& line)
{
    std::vector<CString> lines;
    // EXPECT_TRUE notes the failure but does not end the test, so callers must cope with an empty
    // list, as Get() does.
    EXPECT_TRUE(Command(line, &lines)) << error_.c_str();
    return lines;
}

CString SimCentral::Get(const char* key)
{
    std::vector<CString> lines = Lines(CString("GET ") + key);
    return lines.empty() ? CString() : lines[0];
}

CString SimCentral::GetOnceSet(const char* key, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    CString value = Get(key);
    // The unsigned difference stays right when the tick count wraps around to 0.
    while (value.IsEmpty() && ::GetTickCount() - start < timeoutMs) {
        ::Sleep(10);
        value = Get(key);
    }
    return value;
}

int SimCentral::GetInt(const char* key)
{
    return std::atoi(Get(key));
}

SimCentral& TheSimCentral()
{
    // Constructed on the first call, but no simulator runs until Start() is called on it; the
    // destructor stops it at program exit.
    static SimCentral sim;
    return sim;
}
