/*
 * Reads decimal digits into a 64-bit value that stops growing at a fixed bound.
 */
#include "forms/DecimalText.h"

DecimalText ReadDecimal(std::string_view text, bool minusAllowed)
{
    DecimalText d;
    size_t i = 0;
    if (minusAllowed && !text.empty() && text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            d.whole = false;
            break;
        }
        // Testing before the multiplication keeps the result below 1.1e13, so no number of digits
        // can overflow 64 bits.
        if (d.value < DecimalText::kSaturated) d.value = d.value * 10 + unsigned(c - '0');
        if (d.value > DecimalText::kSaturated) d.value = DecimalText::kSaturated;
    }
    return d;
}
