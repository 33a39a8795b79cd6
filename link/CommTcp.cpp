// TCP/IP: connecting through Windows Sockets 2.2 and logging on with the ID code.
#include "link/Comm.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <utility>

namespace {
// The leading decimal digits of the text; 0 when there are none or the number is no port.
USHORT ParsePort(const CString& text)
{
    unsigned long value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + unsigned(text[i] - '0');
        if (value > 65535) return 0;
    }
    return USHORT(value);
}

BOOL SetUpFailed(TcpSocket& socket, UINT message)
{
    AfxMessageBox(message, MB_OK);
    socket.Close();
    return FALSE;
}
}

BOOL Comm::ConnectTcp(const CString& address, const CString& port, const CString& idCode)
{
    TcpSocket fresh;
    WORD granted = 0;
    if (fresh.Startup(granted) != 0) {
        AfxMessageBox(IDS_LINK_WSA_STARTUP, MB_OK);
        return FALSE;
    }
    if (granted != MAKEWORD(2, 2)) return SetUpFailed(fresh, IDS_LINK_WSA_VERSION);
    if (!fresh.Create()) return SetUpFailed(fresh, IDS_LINK_WSA_SOCKET);
    keepAliveMode_ = 0;
    // A dotted IPv4 address only; a host name is not looked up.
    if (!fresh.Connect(::inet_addr(address), ParsePort(port))) return SetUpFailed(fresh, IDS_LINK_WSA_CONNECT);
    if (!fresh.SetNonBlocking()) return SetUpFailed(fresh, IDS_LINK_WSA_IOCTL);

    if (IsOpen()) Close();
    socket_ = std::move(fresh);
    StartFresh();
    for (;;) {
        switch (LogOn(idCode)) {
        case Logon::Accepted:
            AfxMessageBox(IDS_LINK_TCP_CONNECTED, MB_OK);
            return TRUE;
        case Logon::Refused:
            AfxMessageBox(IDS_LINK_BAD_ID, MB_OK);
            Close();
            return FALSE;
        case Logon::Failed:
            break;
        }
        if (!IsOpen()) return FALSE;
        if (AfxMessageBox(IDS_LINK_TCP_RETRY, MB_YESNO) != IDYES) {
            Close();
            return FALSE;
        }
        Flush();
    }
}
