/*
 * Converts between a C text and a fixed field of whole bytes. Both directions run the base class's
 * method first and go on only when it returns kConvOk. Parse then sets every byte of the field,
 * and Format reads a field of nothing but 0xFF as empty.
 */
#include "forms/TxtConversion.h"
#include "forms/CentralLetters.h"
#include <cstring>
#include <string>

int TxtConversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    int r = Conversion::Parse(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 8 != 0) return kConvTooLong;
    UINT m = bits / 8;
    size_t len = std::strlen(text);
    if (len > m) return kConvTooLong;
    BYTE* out = bytes->GetData();
    if (len == 0) {
        std::memset(out, 0xFF, m);
        return kConvOk;
    }
    // In a field of 5 bytes "AB" becomes two converted letters and three blanks.
    for (UINT i = 0; i < m; ++i) out[i] = i < len ? LetterToCentral(BYTE(text[i])) : BYTE(' ');
    return kConvOk;
}

int TxtConversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    int r = Conversion::Format(text, size, bytes);
    if (r != kConvOk) return r;
    UINT bits = FieldBits(size);
    if (bits % 8 != 0) return kConvTooLong;
    UINT m = bits / 8;
    std::string s;
    bool blank = true;
    for (UINT i = 0; i < m; ++i) {
        BYTE b = ValueByte(bytes, i);
        if (b != 0xFF) blank = false;
        s += char(LetterFromCentral(b));
    }
    if (blank) return kConvOk;
    // The cut at the NUL comes before the trim, so blanks in front of the NUL go too: "AB  "
    // followed by a NUL and leftovers gives "AB".
    size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    size_t end = s.find_last_not_of(" \t\n\v\f\r");
    s.resize(end == std::string::npos ? 0 : end + 1);
    text = s.c_str();
    return kConvOk;
}
