// The modem: its script, dialling with the log-on, and hanging up.
#include "link/Comm.h"
#include "framework/CWaitCursor.h"
#include "framework/AfxMessageBox.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include "res/resource.h"
#include <cstdio>
#include <memory>
#include <string>

namespace {
// Used when the script file gives no lines. Echo is turned off and result codes are made numeric,
// because DialAndLogOn reads the answer as a digit and a carriage return.
const char* const DefaultScript[] = {"ATE0", "ATV0", "ATX0", "AT+MS=2,1,300,2400", "ATDT #NR#"};
const char* const NumberMark = "#NR#";

// The number goes into a modem command line: a control character in it (a carriage
// return above all) would end that line and start a command of its own.
CString DialableNumber(const CString& phone)
{
    CString number;
    for (int i = 0; i < phone.GetLength(); ++i)
        if (static_cast<unsigned char>(phone[i]) >= 0x20) number += phone[i];
    return number;
}
}

Comm::Logon Comm::LogOn(const CString& idCode)
{
    if (!SendCommand(PacketCode::Logon, idCode)) return Logon::Failed;
    Packet reply;
    if (!ReceivePacket(reply, FactorReply, PacketCode::IdAccepted, PacketCode::IdRefused, PacketCode::None,
                       PacketCode::None))
        return Logon::Failed;
    return reply.GetCommand() == PacketCode::IdRefused ? Logon::Refused : Logon::Accepted;
}

// The result tells ConnectModem how to clean up: Failed closes the port, FailedOnline hangs up
// first, and LinkLost needs neither because the link is already closed.
Comm::Dial Comm::DialAndLogOn(const CString& portName, const CString& phone, const CString& idCode)
{
    if (!OpenPort(portName, TRUE)) return Dial::Failed;
    keepAliveMode_ = 0;
    CStringList script;
    LoadModemCommands(script);
    SendModemCommands(script, phone);
    if (!WaitForInput(2, FactorConnect)) return Dial::Failed;
    BYTE answer[2];
    DWORD got = 0;
    if (!port_.Read(answer, 2, got) || got != 2) return Dial::Failed;
    NoteActivity();
    // What the modem sent after its result code must not be read as the start of the log-on's
    // answer.
    port_.PurgeBoth();
    // The script asks for numeric result codes: "1" is CONNECT.
    if (answer[0] != '1') return Dial::Failed;
    switch (LogOn(idCode)) {
    case Logon::Accepted:
        return Dial::Connected;
    case Logon::Refused:
        AfxMessageBox(IDS_LINK_BAD_ID);
        return Dial::FailedOnline;
    case Logon::Failed:
        break;
    }
    return IsOpen() ? Dial::FailedOnline : Dial::LinkLost;
}

BOOL Comm::ConnectModem(const CString& portName, const CString& phone, const CString& idCode)
{
    CWaitCursor wait;
    for (;;) {
        switch (DialAndLogOn(portName, phone, idCode)) {
        case Dial::Connected:
            AfxMessageBox(IDS_LINK_MODEM_CONNECTED);
            return TRUE;
        case Dial::LinkLost:
            return FALSE;
        case Dial::FailedOnline:
            // HangUp also closes the port, so the next round can open it again.
            HangUp();
            break;
        case Dial::Failed:
            Close();
            break;
        }
        if (AfxMessageBox(IDS_LINK_MODEM_RETRY, MB_YESNO) != IDYES) return FALSE;
    }
}

BOOL Comm::LoadModemCommands(CStringList& list)
{
    list.RemoveAll();
    const CString path = GetProgramDir() + Names::ModemScript;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rt"), &std::fclose);
    if (file) {
        std::string line;
        char chunk[256];
        // Tells whether text is held that no newline has ended yet. A line longer than the chunk
        // arrives in pieces and is joined in line; a last line without a newline is still added
        // after the loop.
        bool any = false;
        while (std::fgets(chunk, sizeof chunk, file.get())) {
            any = true;
            line += chunk;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                list.AddTail(CString(line));
                line.clear();
                any = false;
            }
        }
        if (any) list.AddTail(CString(line));
    }
    // Covers a missing file and an empty one. A file with a single blank line counts as a script.
    if (list.IsEmpty())
        for (const char* text : DefaultScript) list.AddTail(text);
    return TRUE;
}

void Comm::SendModemCommands(CStringList& list, const CString& phone)
{
    port_.PurgeReceive();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CString command = list.GetNext(pos);
        command.Trim();
        const int mark = command.Find(NumberMark);
        if (mark >= 0) {
            Pause(theLinkTiming.modemDialPauseMs);
            // Answers to the earlier commands are dropped here, so the two bytes DialAndLogOn
            // waits for belong to the dialling.
            port_.PurgeReceive();
            // The 4 is the length of the mark. In "ATDT #NR#" the mark is at 5, so the number 123
            // gives "ATDT 123".
            command = command.Left(mark) + DialableNumber(phone) + command.Mid(mark + 4);
        }
        command += "\r";
        WriteString(command);
        Pause(theLinkTiming.modemLineMs);
    }
}

BOOL Comm::WriteString(const char* text)
{
    for (const char* p = text; *p; ++p) {
        // Characters go out one at a time with a pause before each, so the modem is not sent a
        // whole line at once.
        Pause(theLinkTiming.modemCharMs);
        DWORD written = 0;
        if (!port_.Write(p, 1, written)) return FALSE;
        NoteActivity();
    }
    return TRUE;
}

BOOL Comm::HangUp()
{
    if (!IsOpen()) return TRUE;
    WriteString("+++");
    // The modem takes "+++" as its escape to command mode only with silence around it, so no
    // carriage return follows and the hang-up command has to wait.
    Pause(theLinkTiming.modemEscapePauseMs);
    port_.PurgeReceive();
    WriteString("ATH\r");
    // The answer is only waited for, not checked: the port is closed either way.
    WaitForInput(2, FactorHangUp);
    Close();
    return TRUE;
}
