/*
 * Keeps a packet's decoded fields and its 21 raw bytes in step. Set takes fields and lets Build
 * make the raw bytes; FromBytes takes raw bytes and decodes them. FromBytes leaves the received
 * checksum in place, which is what IsChecksumOk compares with a freshly computed one.
 */
#include "link/Packet.h"
#include "link/PacketCodes.h"
#include <cstring>

int PackAddress(int address)
{
    // 0x12340 travels as 0x2341: the top digit 1 moves into the low four bits, whose own content
    // is lost. UnpackAddress turns 0x2341 back into 0x12340.
    return (address & 0xFFF0) | ((address >> 16) & 0x000F);
}

int UnpackAddress(int field)
{
    return (field & 0xFFF0) | ((field & 0x000F) << 16);
}

Packet::Packet() : command_(PacketCode::None), address_(0)
{
    std::memset(data_, 0, sizeof data_);
    Build();
}

void Packet::Set(int command, int address, const BYTE data[PacketDataSize])
{
    command_ = command & 0xFF;
    address_ = address;
    if (data)
        std::memcpy(data_, data, sizeof data_);
    else
        std::memset(data_, 0, sizeof data_);
    Build();
}

void Packet::Build()
{
    raw_[0] = BYTE(command_);
    PutBigEndian(raw_, PackAddress(address_), 1, 2);
    std::memcpy(raw_ + 3, data_, sizeof data_);
    // Must come last, since the sum covers the command, address and data bytes just written.
    PutBigEndian(raw_, Checksum(raw_), 19, 2);
}

void Packet::FromBytes(const BYTE raw[PacketSize])
{
    std::memcpy(raw_, raw, sizeof raw_);
    command_ = raw_[0];
    address_ = UnpackAddress(GetBigEndian(raw_, 1, 2));
    std::memcpy(data_, raw_ + 3, sizeof data_);
}

BOOL Packet::IsChecksumOk() const
{
    return Checksum(raw_) == GetBigEndian(raw_, 19, 2);
}

BOOL Packet::Equals(const Packet& other) const
{
    return std::memcmp(raw_, other.raw_, sizeof raw_) == 0;
}

void Packet::GetData(BYTE data[PacketDataSize]) const
{
    std::memcpy(data, data_, sizeof data_);
}

void Packet::GetBytes(BYTE raw[PacketSize]) const
{
    std::memcpy(raw, raw_, sizeof raw_);
}

WORD Packet::Checksum(const BYTE* bytes)
{
    unsigned s = 0;
    for (int i = 0; i < 19; ++i) {
        s = (s + bytes[i]) & 0xFFFF;
        // The bit shifted out at the top returns at the bottom: 0x8001 becomes 0x0003.
        s = ((s << 1) | (s >> 15)) & 0xFFFF;
    }
    return WORD(s);
}

int Packet::GetBigEndian(const BYTE* bytes, int position, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[position + i];
    return value;
}

void Packet::PutBigEndian(BYTE* bytes, int value, int position, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        bytes[position + i] = BYTE(value & 0xFF);
        value >>= 8;
    }
}
