// The operations a transfer is made of: commands, system name, erase, clock and blocks.
#include "link/Comm.h"
#include "link/LinkTiming.h"
#include "link/PacketCodes.h"
#include "link/ProductSetting.h"
#include <cstdio>
#include <cstring>

BOOL Comm::SendCommand(int command, const CString& digits)
{
    BYTE data[PacketDataSize] = {};
    const int count = digits.GetLength() < 6 ? digits.GetLength() : 6;
    for (int i = 0; i < count; ++i) {
        const char c = digits[i];
        // Only digits go to the central, each in its own nibble; anything else would spill
        // into the neighbouring digit, so such a code is not sent at all.
        if (c < '0' || c > '9') return FALSE;
        const int value = c - '0';
        data[i / 2] |= BYTE(i % 2 == 0 ? value << 4 : value);
    }
    Packet packet;
    packet.Set(command, 0, data);
    return SendPacket(packet, TRUE);
}

BOOL Comm::ReadSystemName(CString& name)
{
    ResetLastReceived();
    // The KD 375 sends its name by itself once its reset button is pressed.
    if (!IsProductKD375() && !SendCommand(PacketCode::NameRequest, "")) return FALSE;
    Packet reply;
    if (!ReceivePacket(reply, FactorReply, PacketCode::Name1, PacketCode::Name2, PacketCode::Name3, PacketCode::None))
        return FALSE;
    BYTE data[PacketDataSize];
    reply.GetData(data);
    name = CString(reinterpret_cast<const char*>(data), PacketDataSize);
    return TRUE;
}

BOOL Comm::Erase(HWND window)
{
    progressWindow_ = window;
    BOOL ok = SendCommand(PacketCode::Erase, "") && !aborted_;
    if (ok) {
        Packet done;
        ok = ReceivePacket(done, FactorBlock, PacketCode::Erased, PacketCode::None, PacketCode::None, PacketCode::None);
    }
    progressWindow_ = nullptr;
    return ok;
}

BOOL Comm::SendClock()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u", now.wYear % 10000u, now.wMonth, now.wDay, now.wHour,
                  now.wMinute);
    BYTE data[PacketDataSize] = {};  // bytes 12-15 carry nothing
    std::memcpy(data, text, 12);
    Packet packet;
    packet.Set(PacketCode::Clock, 0, data);
    return SendPacket(packet, TRUE);
}

BOOL Comm::ReceiveMemoryBlock(BYTE data[PacketDataSize], int& address, BOOL& end)
{
    Packet packet;
    if (!ReceivePacket(packet, FactorBlock, PacketCode::Block, PacketCode::ReadEnd, PacketCode::None, PacketCode::None))
        return FALSE;
    end = packet.GetCommand() == PacketCode::ReadEnd;
    if (!end) {
        packet.GetData(data);
        address = packet.GetAddress();
    }
    return TRUE;
}

BOOL Comm::ReceiveLogBlock(BYTE data[PacketDataSize], int& number, BOOL& end)
{
    Packet packet;
    if (!ReceivePacket(packet, FactorBlock, PacketCode::LogRecord, PacketCode::LogEnd, PacketCode::None,
                       PacketCode::None))
        return FALSE;
    end = packet.GetCommand() == PacketCode::LogEnd;
    if (!end) {
        packet.GetData(data);
        number = packet.GetAddress();
    }
    return TRUE;
}

BOOL Comm::WriteBlock(const BYTE data[PacketDataSize], int address)
{
    // An address the packet cannot carry would land on another block of the central.
    if (address < 0 || address > HighestPacketAddress || (address & 0xF) != 0) return FALSE;
    Packet packet;
    packet.Set(PacketCode::Write, address, data);
    return SendPacket(packet, TRUE);
}
