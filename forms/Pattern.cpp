/*
 * Maps a pattern type to a shared stateless object that tests the characters of a text and
 * normalises it. PatternIsValid and PatternAdjust look the object up through FromType and accept
 * or leave the text as it is when there is none.
 */
#include "forms/Pattern.h"
#include "forms/DecimalText.h"
#include "forms/OhmTable.h"
#include <cstring>

namespace {
const TxtPattern theTxt{};
const DecPattern theDec{};
const HexPattern theHex{};
const BinPattern theBin{};
const HexGroupPattern theHexGroup{};
const OhmPattern theOhm{};

// Indexed by Pattern::Type, so the order must follow the enum.
const Pattern* const kByType[] = {&theTxt, &theDec, &theHex, &theBin, &theHexGroup, &theOhm};
}

const Pattern* Pattern::FromType(int type)
{
    // Only the low byte counts: 0x102 gives 2, the hex pattern, while -1 gives 255 and so null.
    unsigned code = unsigned(type) & 0xFF;
    return code < sizeof kByType / sizeof kByType[0] ? kByType[code] : nullptr;
}

BOOL Pattern::AllOf(const CString& text, const char* allowed)
{
    // A zero character is refused explicitly, because strchr would find it as the terminator of
    // the set.
    for (int i = 0; i < text.GetLength(); ++i)
        if (!text[i] || !std::strchr(allowed, text[i])) return FALSE;
    return TRUE;
}

BOOL DecPattern::IsValid(const CString& text) const
{
    return AllOf(text, "0123456789");
}

BOOL HexPattern::IsValid(const CString& text) const
{
    return AllOf(text, "0123456789ABCDEFabcdef");
}

BOOL HexPattern::Adjust(CString& text) const
{
    BOOL changed = FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'f') {
            text.SetAt(i, char(c - 'a' + 'A'));
            changed = TRUE;
        }
    }
    return changed;
}

BOOL BinPattern::IsValid(const CString& text) const
{
    return AllOf(text, "01");
}

BOOL HexGroupPattern::IsValid(const CString& text) const
{
    // Adjust is inherited from HexPattern, so a typed f becomes F.
    return AllOf(text, "01234Ff");
}

BOOL OhmPattern::Adjust(CString& text) const
{
    // A decimal number with an optional minus; however many digits it has, a number beyond the
    // table's end takes the last entry, and one below 0 the first.
    DecimalText d = ReadDecimal(std::string_view(text, size_t(text.GetLength())), true);
    CString adjusted;
    // Text without a whole number becomes "0" directly, without a table lookup.
    if (text.IsEmpty() || !d.whole)
        adjusted = "0";
    else
        adjusted.Format("%u", OhmTable[OhmTableIndex(d.negative ? 0 : d.value)]);
    // Text already in its final form reports no change.
    if (adjusted == text) return FALSE;
    text = adjusted;
    return TRUE;
}

BOOL PatternIsValid(int type, const CString& text)
{
    const Pattern* p = Pattern::FromType(type);
    return p ? p->IsValid(text) : TRUE;
}

BOOL PatternAdjust(int type, CString& text)
{
    const Pattern* p = Pattern::FromType(type);
    return p ? p->Adjust(text) : FALSE;
}
