// Moving a field's value bits into and out of a memory image. A field of s bits at byte b,
// bit offset o occupies ceil((o + s) / 8) bytes from b on; value bit k is memory bit o + k
// counted from bit 0 of byte b. The value is shifted across the bytes as one bit string, so a
// field that starts inside a byte and reaches into the next keeps all its bits.
#pragma once
#include "framework/CByteArray.h"
#include "forms/BitAddress.h"
#include "forms/MemoryImage.h"

// No field is larger than the central's whole memory (20 address bits).
const UINT kMaxFieldBytes = 1u << 20;
const UINT kMaxFieldBits = kMaxFieldBytes * 8;

// The size's length in bits.
inline UINT FieldBits(BitAddress size)
{
    return size.ByteIndex() * 8 + size.BitOffset();
}

// The field's bits as value bytes: ceil((o + s) / 8) bytes, value bit k at bit k % 8 of byte k / 8;
// bits at and above s are 0. Empty for a size of 0 or one above kMaxFieldBits.
void ReadBits(CByteArray* bytes, BitAddress position, BitAddress size, MemoryImage* image);
// Writes value bits 0 to s - 1 (missing value bytes count as 0); no other bit of the image changes.
void WriteBits(const CByteArray* bytes, BitAddress position, BitAddress size, MemoryImage* image);
