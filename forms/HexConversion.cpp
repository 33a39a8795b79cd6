/*
 * Turns hexadecimal text into the bytes of a field measured in bits, and back. Each Parse first
 * runs the base class check, whose error ends the conversion, and refuses a width that is no whole
 * number of 4-bit digits. The digits are then OR-ed into the value bytes, so those must start at
 * zero. Right-aligned fields count digits from the end of the text, left-aligned ones from its
 * start by way of DigitSlot, which both directions share.
 */
#include "forms/HexConversion.h"
#include <cstring>

int HexConversion::DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

int HexConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 4 != 0) return kConvTooLong;
    size_t len = std::strlen(text);
    if (len > bits / 4) return kConvTooLong;
    BYTE* out = bytes->GetData();
    for (size_t i = 0; i < len; ++i) {
        // Reads backwards, so that i counts from the least significant digit: "1A3" in a 16-bit
        // field is stored as A3 01.
        int d = DigitValue(text[len - 1 - i]);
        if (d < 0) return kConvInvalid;
        out[i / 2] |= BYTE(i % 2 == 0 ? d : d << 4);
    }
    return kConvOk;
}

int HexConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 4 != 0) return kConvTooLong;
    UINT digits = bits / 4;
    std::string s(digits, '0');
    for (UINT i = 0; i < digits; ++i) {
        UINT b = ValueByte(bytes, i / 2);
        s[digits - 1 - i] = DigitChar(i % 2 == 0 ? b : b >> 4);
    }
    // Leading zeros go but the last digit stays: A3 01 shows "1A3" and 00 00 shows "0".
    size_t first = s.find_first_not_of('0');
    if (first == std::string::npos) first = s.empty() ? 0 : s.size() - 1;
    text = s.c_str() + first;
    return kConvOk;
}

int HexLeftConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 4 != 0) return kConvTooLong;
    UINT digits = bits / 4;
    size_t len = std::strlen(text);
    if (len > digits) return kConvTooLong;
    BYTE* out = bytes->GetData();
    for (UINT i = 0; i < digits; ++i) {
        int d = 15; // digits not given are F
        if (i < len) {
            d = DigitValue(text[i]);
            if (d < 0) return kConvInvalid;
        }
        // "12" in a four-digit field gives 12 FF; "123" in a three-digit field gives 12 03.
        UINT byte, shift;
        DigitSlot(i, digits, &byte, &shift);
        out[byte] |= BYTE(d << shift);
    }
    return kConvOk;
}

int HexLeftConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 4 != 0) return kConvTooLong;
    UINT digits = bits / 4;
    std::string s(digits, 'F');
    for (UINT i = 0; i < digits; ++i) {
        UINT byte, shift;
        DigitSlot(i, digits, &byte, &shift);
        // DigitChar masks the low nibble, so the shift alone is enough.
        s[i] = DigitChar(ValueByte(bytes, byte) >> shift);
    }
    // Trailing Fs count as filler: 12 FF shows "12", and a field of nothing but F shows empty
    // text.
    size_t end = s.find_last_not_of('F');
    s.resize(end == std::string::npos ? 0 : end + 1);
    text = s.c_str();
    return kConvOk;
}

int HexLeftKeyConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    text.Empty();
    return kConvOk;
}
