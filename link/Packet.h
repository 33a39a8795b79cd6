// One 21-byte packet of the link: command, packed address (big-endian), 16 data bytes and a
// 16-bit checksum (big-endian). Kept both decoded and as the raw bytes that travel.
#pragma once
#include <windows.h>

constexpr int PacketSize = 21;
constexpr int PacketDataSize = 16;

// 20-bit block addresses travel in 16 bits: the top nibble takes the place of the low one.
// The highest block address a packet can carry; addresses are multiples of 16.
constexpr int HighestPacketAddress = 0xFFFF0;
int PackAddress(int address);
int UnpackAddress(int field);

class Packet {
public:
    // The no-command packet: command 0xFE, address 0, zero data.
    Packet();

    // A null data pointer gives zero data.
    void Set(int command, int address, const BYTE data[PacketDataSize]);
    // Takes the raw bytes as they came and decodes them; the checksum is not checked.
    void FromBytes(const BYTE raw[PacketSize]);
    BOOL IsChecksumOk() const;
    BOOL Equals(const Packet& other) const;

    int GetCommand() const { return command_; }
    int GetAddress() const { return address_; }
    void GetData(BYTE data[PacketDataSize]) const;
    void GetBytes(BYTE raw[PacketSize]) const;
    const BYTE* Raw() const { return raw_; }

    // Checksum of the first 19 bytes: add each byte, then rotate the 16-bit sum left by one.
    static WORD Checksum(const BYTE* bytes);
    static int GetBigEndian(const BYTE* bytes, int position, int count);
    static void PutBigEndian(BYTE* bytes, int value, int position, int count);

private:
    void Build();

    int command_;
    int address_;
    BYTE data_[PacketDataSize];
    BYTE raw_[PacketSize];
};
