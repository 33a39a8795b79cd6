// Turning a field's text into bits of the central's memory image and back. One stateless
// conversion object per type code; results: 0 success, 1 an invalid character or a type without
// a conversion, 2 a text too long, a number out of range or a field size the format cannot hold.
#pragma once
#include "framework/CByteArray.h"
#include "framework/CString.h"
#include "forms/BitAddress.h"
#include "forms/BitField.h"
#include "forms/MemoryImage.h"

enum ConversionResult {
    kConvOk = 0,
    kConvInvalid = 1,
    kConvTooLong = 2,
};

class Conversion {
public:
    enum Type {
        kDec = 0,
        kHex = 1,
        kHexLeft = 2,
        kHexLeft3 = 3,
        kBin = 4,
        kTxt = 5,
        kOhm = 6,
        kHexLeftKey = 7,
        kBinKey = 8,
        kDecMinus = 9,
    };

    // The object of a type code (low 8 bits), or null when the code has none.
    static const Conversion* FromType(int type);

    // Text to value bytes: ceil(bits / 8) bytes. The base sizes them to that many zero bytes.
    virtual int Parse(const char* text, BitAddress size, CByteArray* bytes) const;
    // Value bytes to text. The base empties the text.
    virtual int Format(CString& text, BitAddress size, const CByteArray* bytes) const;

protected:
    constexpr Conversion() = default;
    // Value byte i; bytes the array does not hold count as 0.
    static BYTE ValueByte(const CByteArray* bytes, UINT i)
    {
        return bytes && i < UINT(bytes->GetSize()) ? bytes->GetData()[i] : 0;
    }
};

// The image changes only on 0.
int WriteField(int type, const char* text, BitAddress position, BitAddress size, MemoryImage* image);
// The text is valid only on 0.
int ReadField(int type, CString& text, BitAddress position, BitAddress size, MemoryImage* image);
