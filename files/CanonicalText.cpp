#include "files/CanonicalText.h"
#include "forms/Conversion.h"
#include "forms/MemoryImage.h"

CString CanonicalTextBuffer;

const char* CanonicalText(const DataItem& item)
{
    // File-only values and values without a known size are stored as they are.
    if (item.GetAddress().IsVirtual() || item.GetSize().GetValue() == 0) return item.GetText();
    MemoryImage scratch;
    BitAddress origin;
    if (WriteField(item.type, item.GetText(), origin, item.GetSize(), &scratch) != kConvOk ||
        ReadField(item.type, CanonicalTextBuffer, origin, item.GetSize(), &scratch) != kConvOk)
        return item.GetText();
    return CanonicalTextBuffer;
}
