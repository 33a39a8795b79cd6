/*
 * Turns text of ones and zeros into value bytes and back, after the base class has accepted the
 * call.
 */
#include "forms/BinConversion.h"
#include <cstring>
#include <string>

int BinConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    size_t len = std::strlen(text);
    // Leading zeros count too: "0001" is too long for three bits.
    if (len > FieldBits(size)) return kConvTooLong;
    BYTE* out = bytes->GetData();
    for (size_t i = 0; i < len; ++i) {
        // Reads from the end: "110" sets bits 1 and 2, giving 6.
        char c = text[len - 1 - i];
        if (c == '1') out[i / 8] |= BYTE(1u << (i % 8));
        else if (c != '0') return kConvInvalid;
    }
    return kConvOk;
}

int BinConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    std::string s(bits, '0');
    for (UINT k = 0; k < bits; ++k)
        if (ValueByte(bytes, k / 8) & (1u << (k % 8))) s[bits - 1 - k] = '1';
    // Leading zeros are dropped, but a value of zero keeps one digit: eight zero bits show as "0".
    size_t first = s.find('1');
    if (first == std::string::npos) s.resize(s.empty() ? 0 : 1);
    else s.erase(0, first);
    text = s.c_str();
    return kConvOk;
}

int BinKeyConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    text = "1";
    return kConvOk;
}
