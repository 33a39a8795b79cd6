/*
 * Checks how a packet becomes raw bytes and is read back, without any link or central. Byte 0
 * holds the command, bytes 1 and 2 the packed address, the next sixteen the data, and bytes 19 and
 * 20 the checksum, high byte first. Tests build packets with Make and take their bytes; some then
 * alter the bytes and decode them to see what is reported.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "link/Packet.h"
#include "link/PacketCodes.h"

namespace {
// Without data the sixteen data bytes come out as zero, which the reference packets rely on.
Packet Make(int command, int address, const BYTE* data = nullptr)
{
    Packet p;
    p.Set(command, address, data);
    return p;
}
}

// The protocol's own reference packets: command, address 0, zero data.
TEST(Packet, ChecksumMatchesTheReferencePackets)
{
    struct Case { int command; BYTE high, low; } cases[] = {
        {PacketCode::End, 0x05, 0x00},
        {PacketCode::Read, 0x00, 0x08},
        {PacketCode::NameRequest, 0x04, 0x80},
    };
    for (const Case& c : cases) {
        BYTE raw[PacketSize];
        Make(c.command, 0).GetBytes(raw);
        EXPECT_EQ(raw[0], c.command);
        for (int i = 1; i < 19; ++i) EXPECT_EQ(raw[i], 0) << "byte " << i;
        EXPECT_EQ(raw[19], c.high) << std::hex << c.command;
        EXPECT_EQ(raw[20], c.low) << std::hex << c.command;
    }
}

TEST(Packet, AddressPackingKeepsTwentyBits)
{
    // The field keeps address bits 4 to 15 in place and carries bits 16 to 19 in its low nibble:
    // 0x1D000 gives 0xD000 plus 0x1, so 0xD001. These addresses are multiples of 16, so that
    // nibble is free.
    struct Case { int address, field; } cases[] = {
        {0x00000, 0x0000}, {0x00010, 0x0010}, {0x0FFF0, 0xFFF0}, {0x10000, 0x0001},
        {0x1D000, 0xD001}, {0xFFFF0, 0xFFFF}, {0x80120, 0x0128},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackAddress(c.address), c.field) << std::hex << c.address;
        EXPECT_EQ(UnpackAddress(c.field), c.address) << std::hex << c.field;
    }
    BYTE raw[PacketSize];
    Make(PacketCode::Write, 0x1D000).GetBytes(raw);
    EXPECT_EQ(raw[1], 0xD0);
    EXPECT_EQ(raw[2], 0x01);
}

TEST(Packet, FieldWithLowNibbleUnpacksAboveSixtyFourK)
{
    BYTE raw[PacketSize] = {PacketCode::Block, 0x00, 0x01};
    // The checksum is computed while bytes 19 and 20 are still zero, and only then stored in them.
    Packet::PutBigEndian(raw, Packet::Checksum(raw), 19, 2);
    Packet p;
    p.FromBytes(raw);
    EXPECT_TRUE(p.IsChecksumOk());
    EXPECT_EQ(p.GetAddress(), 0x10000);
}

TEST(Packet, ChecksumOfZerosIsZeroAndEveryByteCounts)
{
    BYTE zeros[PacketSize] = {};
    EXPECT_EQ(Packet::Checksum(zeros), 0);
    BYTE data[PacketDataSize];
    for (int i = 0; i < PacketDataSize; ++i) data[i] = BYTE(i * 17);
    BYTE base[PacketSize];
    Make(PacketCode::Write, 0x1230, data).GetBytes(base);
    // Stops before bytes 19 and 20, which hold the sum itself. A non-zero mask always changes the
    // byte, so each of the 57 variants must give a different sum.
    for (int i = 0; i < 19; ++i) {
        for (BYTE flip : {0x01, 0x80, 0xFF}) {
            BYTE changed[PacketSize];
            std::memcpy(changed, base, sizeof changed);
            changed[i] ^= flip;
            EXPECT_NE(Packet::Checksum(changed), Packet::Checksum(base)) << "byte " << i << " flip " << int(flip);
        }
    }
}

TEST(Packet, ReceivedBytesDecodeAndReportTheirChecksum)
{
    BYTE data[PacketDataSize];
    for (int i = 0; i < PacketDataSize; ++i) data[i] = BYTE(0xF0 + i);
    BYTE raw[PacketSize];
    Make(PacketCode::LogRecord, 0x2A0, data).GetBytes(raw);

    Packet got;
    got.FromBytes(raw);
    EXPECT_TRUE(got.IsChecksumOk());
    EXPECT_EQ(got.GetCommand(), PacketCode::LogRecord);
    EXPECT_EQ(got.GetAddress(), 0x2A0);
    BYTE out[PacketDataSize];
    got.GetData(out);
    EXPECT_EQ(0, std::memcmp(out, data, sizeof out));

    raw[20] ^= 1;
    Packet damaged;
    damaged.FromBytes(raw);
    EXPECT_FALSE(damaged.IsChecksumOk());
    EXPECT_EQ(damaged.GetCommand(), PacketCode::LogRecord);  // decoded all the same
}

TEST(Packet, EqualsComparesTheRawBytes)
{
    BYTE data[PacketDataSize] = {1, 2, 3};
    EXPECT_TRUE(Make(PacketCode::Write, 0x10, data).Equals(Make(PacketCode::Write, 0x10, data)));
    EXPECT_FALSE(Make(PacketCode::Write, 0x10, data).Equals(Make(PacketCode::Write, 0x20, data)));
    // Addresses that pack to the same field travel as the same bytes.
    EXPECT_TRUE(Make(PacketCode::Write, 0x10, data).Equals(Make(PacketCode::Write, 0x1A, data)) ==
                (PackAddress(0x10) == PackAddress(0x1A)));
    BYTE raw[PacketSize];
    Make(PacketCode::Write, 0x10, data).GetBytes(raw);
    // Command, address and data still match; the checksum byte alone makes the packets unequal.
    raw[20] ^= 1;
    Packet damaged;
    damaged.FromBytes(raw);
    EXPECT_FALSE(damaged.Equals(Make(PacketCode::Write, 0x10, data)));
}

TEST(Packet, FreshPacketIsTheNoCommandMarker)
{
    Packet p;
    EXPECT_EQ(p.GetCommand(), PacketCode::None);
    EXPECT_EQ(p.GetAddress(), 0);
    EXPECT_TRUE(p.IsChecksumOk());
    // Equality covers the raw bytes, so a fresh packet's data must match too, which the getters
    // above do not show.
    EXPECT_TRUE(p.Equals(Make(PacketCode::None, 0)));
}

TEST(Packet, BigEndianHelpers)
{
    BYTE bytes[4] = {};
    Packet::PutBigEndian(bytes, 0xABCD, 1, 2);
    EXPECT_EQ(bytes[1], 0xAB);
    EXPECT_EQ(bytes[2], 0xCD);
    EXPECT_EQ(Packet::GetBigEndian(bytes, 1, 2), 0xABCD);
    // A length of 1 stores only the low byte: 0x1FF loses its upper bit and leaves 0xFF.
    Packet::PutBigEndian(bytes, 0x1FF, 3, 1);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(Packet::GetBigEndian(bytes, 3, 1), 0xFF);
}
