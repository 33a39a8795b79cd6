// Hexadecimal fields. HexConversion is right-aligned (least significant byte first);
// HexLeftConversion is left-aligned in reading order, missing digits stored as F;
// HexLeftKeyConversion writes like it and never shows what the central holds.
#pragma once
#include "forms/Conversion.h"

class HexConversion : public Conversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;

protected:
    // 0 to 15, or -1 for a character that is no hexadecimal digit.
    static int DigitValue(char c);
    static char DigitChar(UINT nibble) { return "0123456789ABCDEF"[nibble & 15]; }
};

class HexLeftConversion : public HexConversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;

protected:
    // Where digit i of a field of `digits` digits lives: its value byte and the shift of its
    // nibble. Digits fill each byte high nibble first; the last digit of an odd count has only
    // the low nibble of the field's last byte (the high nibble lies outside the field).
    static void DigitSlot(UINT i, UINT digits, UINT* byte, UINT* shift)
    {
        *byte = i / 2;
        *shift = (i % 2 == 0 && !(digits % 2 == 1 && i == digits - 1)) ? 4 : 0;
    }
};

class HexLeftKeyConversion : public HexLeftConversion {
public:
    // A key code read from the central is never shown.
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};
