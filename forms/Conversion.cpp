/*
 * Finds the shared conversion object for a type code and joins its Parse or Format to the bit copy
 * into or out of the image. WriteField parses into a temporary array, so a failed parse leaves the
 * image alone. ReadField checks the field size before it copies any bits.
 */
#include "forms/Conversion.h"
#include "forms/DecConversion.h"
#include "forms/HexConversion.h"
#include "forms/BinConversion.h"
#include "forms/TxtConversion.h"

namespace {
// Stateless and constant-initialised: usable from any static initialiser and any thread.
const DecConversion theDec{};
const HexConversion theHex{};
const HexLeftConversion theHexLeft{};
const BinConversion theBin{};
const TxtConversion theTxt{};
const OhmConversion theOhm{};
const HexLeftKeyConversion theHexLeftKey{};
const BinKeyConversion theBinKey{};
const DecMinusConversion theDecMinus{};

// The type code is the index, so the order must follow Conversion::Type; codes 2 and 3 share one
// object.
const Conversion* const kByType[] = {
    &theDec, &theHex, &theHexLeft, &theHexLeft, &theBin, &theTxt, &theOhm, &theHexLeftKey, &theBinKey, &theDecMinus,
};
}

const Conversion* Conversion::FromType(int type)
{
    // Only the low byte counts: 0x105 selects entry 5, while a low byte of 10 or more gives null.
    unsigned code = unsigned(type) & 0xFF;
    return code < sizeof kByType / sizeof kByType[0] ? kByType[code] : nullptr;
}

int Conversion::Parse(const char* text, BitAddress size, CByteArray* bytes) const
{
    bytes->RemoveAll();
    UINT bits = FieldBits(size);
    if (bits > kMaxFieldBits) return kConvTooLong;
    // Rounds up to whole bytes: 12 bits need (12 + 7) / 8 = 2.
    bytes->SetSize(int((bits + 7) / 8));
    return kConvOk;
}

int Conversion::Format(CString& text, BitAddress size, const CByteArray* bytes) const
{
    text.Empty();
    return FieldBits(size) > kMaxFieldBits ? kConvTooLong : kConvOk;
}

int WriteField(int type, const char* text, BitAddress position, BitAddress size, MemoryImage* image)
{
    const Conversion* conv = Conversion::FromType(type);
    if (!conv) return kConvInvalid;
    CByteArray bytes;
    int r = conv->Parse(text ? text : "", size, &bytes);
    if (r != kConvOk) return r;
    WriteBits(&bytes, position, size, image);
    return kConvOk;
}

int ReadField(int type, CString& text, BitAddress position, BitAddress size, MemoryImage* image)
{
    const Conversion* conv = Conversion::FromType(type);
    if (!conv) return kConvInvalid;
    if (FieldBits(size) > kMaxFieldBits) return kConvTooLong;
    CByteArray bytes;
    ReadBits(&bytes, position, size, image);
    return conv->Format(text, size, &bytes);
}
