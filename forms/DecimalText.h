// The one reader of decimal texts. Every decimal number typed, stored or shown (the text helper
// ParseNumber, the decimal and ohm conversions, the ohm pattern, the edit box's value limits)
// goes through it; each caller applies its own range to what it reads.
#pragma once
#include <string_view>

struct DecimalText {
    // Once a number passes this it stops growing: any number of digits still reads, and the
    // value stays far beyond every 32-bit range.
    static constexpr unsigned long long kSaturated = 1ull << 40;

    bool negative = false;         // a leading minus was read (only where one is allowed)
    bool whole = true;             // every character after the minus is a digit
    unsigned long long value = 0;  // the digits before the first other character, held at kSaturated

    long long Signed() const { return negative ? -(long long)value : (long long)value; }
};

// Reads text from the left: a leading minus when minusAllowed, then digits. Reading stops at the
// first character that is neither; whole tells whether that happened. The empty text and a
// lone minus read as a whole 0.
DecimalText ReadDecimal(std::string_view text, bool minusAllowed);
