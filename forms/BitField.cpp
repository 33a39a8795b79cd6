/*
 * Moves a bit field between an image and value bytes that start at bit 0. Both directions work on
 * the whole bytes the field touches, held in a temporary buffer: reading shifts them down by the
 * bit offset, writing shifts the value up and merges it under a mask. A size of zero or above the
 * limit leaves the image untouched.
 */
#include "forms/BitField.h"
#include <vector>

namespace {
// Bits of byte i (counted from the field's first byte) that belong to the field [o, o + s).
BYTE FieldMask(UINT i, UINT o, UINT s)
{
    UINT first = i * 8, last = first + 8;
    // For offset 6 and size 4, byte 0 gives lo 6 and hi 8, mask 0xC0; byte 1 gives lo 0 and hi 2,
    // mask 0x03. Byte i must start before the field's end, or end - first would wrap.
    UINT lo = o > first ? o - first : 0;
    UINT end = o + s;
    UINT hi = end < last ? end - first : 8;
    if (hi <= lo) return 0;
    return BYTE(((1u << hi) - 1) & ~((1u << lo) - 1));
}

// Small fields stay on the stack; the rare long text or key gets a heap buffer.
class ByteBuffer {
public:
    explicit ByteBuffer(UINT n)
    {
        if (n > sizeof local_) heap_.resize(n);
        data_ = n > sizeof local_ ? heap_.data() : local_;
    }
    BYTE* data() { return data_; }
    BYTE& operator[](UINT i) { return data_[i]; }

private:
    BYTE local_[64];
    std::vector<BYTE> heap_;
    BYTE* data_;
};
}

void ReadBits(CByteArray* bytes, BitAddress position, BitAddress size, MemoryImage* image)
{
    bytes->RemoveAll();
    UINT s = FieldBits(size);
    if (s == 0 || s > kMaxFieldBits) return;
    UINT o = position.BitOffset();
    UINT n = (o + s + 7) / 8;
    ByteBuffer mem(n);
    image->Read(int(position.ByteIndex()), int(n), mem.data());
    bytes->SetSize(int(n));
    BYTE* out = bytes->GetData();
    for (UINT i = 0; i < n; ++i) {
        UINT next = i + 1 < n ? mem[i + 1] : 0;
        // Each value byte joins the top of one memory byte to the bottom of the next: at offset 6,
        // 0xC0 and 0x03 give 3 | 12 = 15.
        UINT v = o ? (UINT(mem[i]) >> o) | (next << (8 - o)) : mem[i];
        // Only the field's own bits reach the conversion.
        UINT first = i * 8;
        if (first >= s) v = 0;
        else if (s - first < 8) v &= (1u << (s - first)) - 1;
        out[i] = BYTE(v);
    }
}

void WriteBits(const CByteArray* bytes, BitAddress position, BitAddress size, MemoryImage* image)
{
    UINT s = FieldBits(size);
    if (s == 0 || s > kMaxFieldBits) return;
    UINT o = position.BitOffset();
    UINT n = (o + s + 7) / 8;
    int address = int(position.ByteIndex());
    ByteBuffer mem(n);
    // The old bytes are needed because whole bytes are written back, including neighbouring bits
    // outside the mask.
    image->Read(address, int(n), mem.data());
    UINT have = UINT(bytes->GetSize());
    const BYTE* value = bytes->GetData();
    for (UINT i = 0; i < n; ++i) {
        UINT cur = i < have ? value[i] : 0;
        UINT prev = i > 0 && i - 1 < have ? value[i - 1] : 0;
        UINT shifted = o ? ((cur << o) | (prev >> (8 - o))) & 0xFF : cur;
        BYTE mask = FieldMask(i, o, s);
        mem[i] = BYTE((mem[i] & ~mask) | (shifted & mask));
    }
    image->Write(address, int(n), mem.data());
}
