/*
 * Converts between decimal text and a field's bits, lowest byte first. Parsing runs the base class
 * check, reads the number and ends in StoreNumber; formatting runs the base class check, collects
 * the bits with FormatNumber and prints them. The two derived conversions change only the number
 * in between, by one or through the ohm table. The first result other than kConvOk ends the work
 * and is passed on as it is.
 */
#include "forms/DecConversion.h"
#include "forms/DecimalText.h"
#include "forms/OhmTable.h"

int DecConversion::ReadNumber(const char* text, UINT* value)
{
    // The value holds the digits before the first bad character, so "429496730x" answers
    // kConvTooLong but "429496729x" answers kConvInvalid.
    DecimalText d = ReadDecimal(text, false);
    // Past 429496729 no further character, digit or not, can leave a 32-bit number.
    if (!d.whole) return d.value > 429496729u ? kConvTooLong : kConvInvalid;
    if (d.value > 0xFFFFFFFFull) return kConvTooLong;
    *value = UINT(d.value);
    return kConvOk;
}

int DecConversion::StoreNumber(UINT value, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse("", size, bytes);
    if (r != kConvOk) return r;
    // Bits of the number at and above the field's size are dropped.
    UINT bits = FieldBits(size);
    // Only the low four bytes can come from the number. With 10 bits, 0x5FF is stored as FF 01:
    // the second byte has 2 bits left and is masked with 3.
    BYTE* out = bytes->GetData();
    for (UINT i = 0; i < 4 && i * 8 < bits; ++i) {
        UINT b = (value >> (i * 8)) & 0xFF;
        UINT left = bits - i * 8;
        if (left < 8) b &= (1u << left) - 1;
        out[i] = BYTE(b);
    }
    return kConvOk;
}

int DecConversion::FormatNumber(UINT* value, BitAddress size, const CByteArray* bytes) const
{
    UINT bits = FieldBits(size);
    UINT v = 0;
    // Rounded up so that a partly used last byte counts: 12 bits read 2 bytes, and FF F1 gives
    // 0x1FF because the upper half of the second byte lies outside the field. Bytes from the fifth
    // on are accepted only while their field bits are 0.
    UINT n = (bits + 7) / 8;
    for (UINT i = 0; i < n; ++i) {
        UINT b = ValueByte(bytes, i);
        UINT left = bits - i * 8;
        if (left < 8) b &= (1u << left) - 1;
        if (i >= 4) {
            if (b) return kConvTooLong;
        } else {
            v |= b << (i * 8);
        }
    }
    *value = v;
    return kConvOk;
}

int DecConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    UINT v = 0;
    r = ReadNumber(text, &v);
    if (r != kConvOk) return r;
    return StoreNumber(v, size, bytes);
}

int DecConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT v = 0;
    r = FormatNumber(&v, size, bytes);
    if (r != kConvOk) return r;
    text.Format("%u", v);
    return kConvOk;
}

// One is taken off before the bits are cut: in an 8-bit field "256" stores 255 and shows 256
// again, while "257" stores 0 and shows 1.
int DecMinusConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    UINT v = 0;
    r = ReadNumber(text, &v);
    if (r != kConvOk) return r;
    // Shown 1 and shown 0 both store 0.
    if (v > 0) --v;
    return StoreNumber(v, size, bytes);
}

int DecMinusConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT v = 0;
    r = FormatNumber(&v, size, bytes);
    if (r != kConvOk) return r;
    text.Format("%u", v + 1); // wraps: stored 4294967295 shows 0
    return kConvOk;
}

// Reads with ReadDecimal directly because ReadNumber refuses values above 4294967295.
int OhmConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    // Any number of digits: everything above the table's end takes its last entry.
    DecimalText ohms = ReadDecimal(text, false);
    if (!ohms.whole) return kConvInvalid;
    return StoreNumber(UINT(OhmTableIndex(ohms.value)), size, bytes);
}

int OhmConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT index = 0;
    r = FormatNumber(&index, size, bytes);
    if (r != kConvOk) return r;
    // An index the table does not have shows its first entry.
    if (index >= UINT(kOhmTableSize)) index = 0;
    text.Format("%u", OhmTable[index]);
    return kConvOk;
}
