/*
 * Wraps a Win32 serial handle, with INVALID_HANDLE_VALUE standing for a closed port. Open comes
 * first; the settings, purges and transfers then pass the handle straight to Windows and report
 * its result.
 */
#include "link/SerialPort.h"
#include <utility>

// The source is left closed, so its destructor cannot close the handle that moved here.
SerialPort::SerialPort(SerialPort&& o) noexcept : h_(std::exchange(o.h_, INVALID_HANDLE_VALUE)) {}

SerialPort& SerialPort::operator=(SerialPort&& o) noexcept
{
    if (this != &o) {
        Close();
        h_ = std::exchange(o.h_, INVALID_HANDLE_VALUE);
    }
    return *this;
}

BOOL SerialPort::Open(const CString& name)
{
    // Releases the old handle first; the port is opened unshared, so reopening the same one would
    // otherwise fail.
    Close();
    h_ = ::CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    return IsOpen();
}

BOOL SerialPort::Close()
{
    if (!IsOpen()) return TRUE;
    BOOL ok = ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
}

BOOL SerialPort::GetState(DCB& dcb) const
{
    // GetCommState needs the structure's size filled in beforehand.
    dcb.DCBlength = sizeof dcb;
    return ::GetCommState(h_, &dcb);
}

BOOL SerialPort::SetState(DCB& dcb) const
{
    return ::SetCommState(h_, &dcb);
}

BOOL SerialPort::SetImmediateTimeouts() const
{
    COMMTIMEOUTS t = {};
    // MAXDWORD here with both read totals zero makes ReadFile return at once, even with nothing
    // received. A Read may thus succeed with done at 0.
    t.ReadIntervalTimeout = MAXDWORD;
    return ::SetCommTimeouts(h_, &t);
}

BOOL SerialPort::SetBufferSizes(DWORD in, DWORD out) const
{
    return ::SetupComm(h_, in, out);
}

BOOL SerialPort::PurgeBoth() const
{
    return ::PurgeComm(h_, PURGE_TXCLEAR | PURGE_RXCLEAR);
}

BOOL SerialPort::PurgeReceive() const
{
    return ::PurgeComm(h_, PURGE_RXCLEAR);
}

DWORD SerialPort::ClearErrorAndQueue() const
{
    DWORD errors = 0;
    COMSTAT status = {};
    if (!::ClearCommError(h_, &errors, &status)) return 0;
    return status.cbInQue;
}

BOOL SerialPort::Write(const void* data, DWORD count, DWORD& done) const
{
    done = 0;
    return ::WriteFile(h_, data, count, &done, nullptr);
}

BOOL SerialPort::Read(void* data, DWORD count, DWORD& done) const
{
    done = 0;
    return ::ReadFile(h_, data, count, &done, nullptr);
}
