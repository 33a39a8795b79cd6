// Values put into a data map the way a form's fields hold them, for fixtures and benchmarks.
#pragma once
#include "forms/CDataMap.h"

// The value at that bit address, made when new, with its text.
inline DataItem* PutText(CDataMap& map, bool fileOnly, UINT byte, UINT bit, const char* text)
{
    BitAddress a;
    a.Set(fileOnly, byte, bit);
    DataItem* item = map.GetOrCreate(a);
    item->SetText(text);
    return item;
}

// The same at bit 0, with the field's type and flags (2 puts it into the index line).
inline DataItem* PutItem(CDataMap& map, bool fileOnly, UINT byte, BYTE type, BYTE flags, const char* text)
{
    BitAddress a;
    a.Set(fileOnly, byte, 0);
    DataItem* item = map.GetOrCreate(a);
    item->type = type;
    item->flags = flags;  // before the text: the type says whether it is a secret
    item->SetText(text);
    return item;
}
