// Fixed-length texts: one byte per character in the central's character set; unused bytes are
// blanks, and an empty text leaves the field blank (0xFF) as erased memory is.
#pragma once
#include "forms/Conversion.h"

class TxtConversion : public Conversion {
public:
    int Parse(const char* text, BitAddress size, CByteArray* bytes) const override;
    int Format(CString& text, BitAddress size, const CByteArray* bytes) const override;
};
