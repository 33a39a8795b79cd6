// Position of a field in the central's memory, to the bit; the same type gives a field's size.
// bits 0-2 bit offset, bits 3-30 byte index, bit 31 file-only value.
#pragma once
#include <windows.h>

class BitAddress {
public:
    static const UINT kMaxByteIndex = 0x0FFFFFFF;
    static const UINT kFileOnly = 0x80000000u;

    BitAddress() = default;
    int GetValue() const { return int(value_); }
    BOOL SetValue(int raw) { value_ = UINT(raw); return TRUE; }
    UINT BitOffset() const { return value_ & 7; }
    UINT ByteIndex() const { return (value_ >> 3) & kMaxByteIndex; }
    BOOL IsVirtual() const { return (value_ & kFileOnly) != 0; }

    BOOL Set(BOOL fileOnly, UINT byteIndex, UINT bitOffset)
    {
        if (byteIndex > kMaxByteIndex || bitOffset > 7) return FALSE;
        value_ = (fileOnly ? kFileOnly : 0) + byteIndex * 8 + bitOffset;
        return TRUE;
    }
    // The first bit after a field of the given length; the file-only flag is kept.
    BOOL Advance(int bytes, UINT bits)
    {
        unsigned long long s = (unsigned long long)bits + BitOffset();
        long long byte = (long long)ByteIndex() + bytes + (long long)(s / 8);
        if (byte < 0 || byte > (long long)kMaxByteIndex) return FALSE;
        return Set(IsVirtual(), UINT(byte), UINT(s % 8));
    }

    bool operator==(const BitAddress& o) const { return value_ == o.value_; }
    bool operator!=(const BitAddress& o) const { return value_ != o.value_; }

private:
    UINT value_ = 0;
};
