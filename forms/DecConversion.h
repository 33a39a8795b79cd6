// Unsigned decimal fields, stored least significant byte first, and the two conversions built
// on them: DecMinus (shown one higher than stored) and Ohm (a resistance stored as its index in
// the ohm table).
#pragma once
#include "forms/Conversion.h"

class DecConversion : public Conversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;

protected:
    // A decimal text as an unsigned 32-bit number: 1 for a non-digit, 2 beyond 4294967295.
    static int ReadNumber(const char* text, UINT* value);
    // Parse's last step: the number into the field's bits.
    int StoreNumber(UINT value, BitAddress size, CByteArray* bytes) const;
    // Format's first step: the number the field's bits hold (2 when a bit above 31 is set).
    int FormatNumber(UINT* value, BitAddress size, const CByteArray* bytes) const;
};

class DecMinusConversion : public DecConversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};

class OhmConversion : public DecConversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};
