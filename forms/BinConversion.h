// Binary fields: one character per bit, the last character being bit 0. BinKeyConversion writes
// like it and always shows "1".
#pragma once
#include "forms/Conversion.h"

class BinConversion : public Conversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};

class BinKeyConversion : public BinConversion {
public:
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};
