// Serial ports: opening, settings, the port test and reading single bytes.
#include "link/Comm.h"
#include "link/ProductSetting.h"
#include <utility>

namespace {
constexpr DWORD PortBufferSize = 126;
}

BOOL Comm::OpenPort(const CString& portName, BOOL modem)
{
    SerialPort fresh;
    if (!fresh.Open(portName)) return FALSE;
    if (IsOpen()) Close();
    port_ = std::move(fresh);
    StartFresh();
    // A port that could not be set up is no link: nothing may go out on unknown settings.
    if (ConfigurePort(modem)) return TRUE;
    Close();
    return FALSE;
}

BOOL Comm::ConfigurePort(BOOL modem)
{
    DCB dcb = {};
    if (!port_.GetState(dcb)) return FALSE;
    const BOOL kd375 = IsProductKD375();
    dcb.BaudRate = kd375 ? CBR_1200 : CBR_9600;
    dcb.Parity = kd375 || !modem ? ODDPARITY : NOPARITY;
    dcb.ByteSize = 8;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = TRUE;
    // Whatever another program left on the port must not stop or alter the traffic: no flow
    // control (a write could wait for ever), no dropped NUL bytes, no replaced bytes.
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fNull = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fAbortOnError = FALSE;
    if (!port_.SetState(dcb)) return FALSE;
    if (!port_.SetImmediateTimeouts()) return FALSE;
    if (!port_.SetBufferSizes(PortBufferSize, PortBufferSize)) return FALSE;
    port_.PurgeBoth();
    return TRUE;
}

BOOL PortExists(const CString& portName)
{
    SerialPort probe;
    return probe.Open(portName);
}

BOOL Comm::ReadByte(BYTE& byte)
{
    if (port_.IsOpen()) {
        if (port_.ClearErrorAndQueue() == 0) return FALSE;
        DWORD got = 0;
        if (!port_.Read(&byte, 1, got)) {
            Flush();
            BreakLink();
            return FALSE;
        }
        return got == 1;
    }
    if (socket_.IsOpen()) {
        int got = 0;
        TcpSocket::Io io = socket_.Receive(&byte, 1, got);
        if (io == TcpSocket::IoClosed || io == TcpSocket::IoError) {
            BreakLink();
            return FALSE;
        }
        return io == TcpSocket::IoData;
    }
    return FALSE;
}
