#include "files/CanonicalText.h"

CString CanonicalTextBuffer;

const char* CanonicalText(const DataItem& item)
{
    return item.GetText();
}
