// A serial port opened through Win32 (no overlapped I/O); owns its handle.
#pragma once
#include <windows.h>
#include "framework/CString.h"

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(SerialPort&& o) noexcept;
    SerialPort& operator=(SerialPort&& o) noexcept;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // For reading and writing, not shared, an existing device.
    BOOL Open(const CString& name);
    // The result of closing the handle; TRUE when none was open.
    BOOL Close();
    BOOL IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return h_; }

    BOOL GetState(DCB& dcb) const;
    BOOL SetState(DCB& dcb) const;
    // Reads return at once with what has arrived; writes have no time-out of their own.
    BOOL SetImmediateTimeouts() const;
    BOOL SetBufferSizes(DWORD in, DWORD out) const;
    BOOL PurgeBoth() const;
    BOOL PurgeReceive() const;
    // Clears the error state and gives the number of bytes waiting (0 when that fails).
    DWORD ClearErrorAndQueue() const;

    // TRUE only when the call succeeded; `done` tells how many bytes moved.
    BOOL Write(const void* data, DWORD count, DWORD& done) const;
    BOOL Read(void* data, DWORD count, DWORD& done) const;

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};
