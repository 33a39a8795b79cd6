// Decimal texts: one reader for every number typed, stored or shown, and what each of its users
// makes of the same texts.
#include <gtest/gtest.h>
#include <string>
#include "forms/CDataMap.h"
#include "forms/Conversion.h"
#include "forms/DecConversion.h"
#include "forms/DecimalText.h"
#include "forms/EditLimits.h"
#include "forms/Editbox.h"
#include "forms/MemoryImage.h"
#include "forms/Pattern.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBeep.h"

namespace {
struct ReadCase {
    std::string text;
    bool minus;
    bool negative, whole;
    unsigned long long value;
};

BitAddress Bits(UINT bits)
{
    BitAddress b;
    b.Set(FALSE, bits / 8, bits % 8);
    return b;
}

// A class of the conversions' own that reads a text helper's way: the conversions' names must
// not hide the helper.
struct DecimalUser : DecConversion {
    static BOOL AsNumber(const CString& text, int* value) { return ParseNumber(text, value); }
};
}

TEST(DecimalText, ReadsAMinusAndDigitsAndStopsAtAnythingElse)
{
    const unsigned long long kMany = DecimalText::kSaturated;
    const ReadCase cases[] = {
        {"", true, false, true, 0},
        {"007", false, false, true, 7},
        {"-", true, true, true, 0},
        {"-", false, false, false, 0},
        {"-42", true, true, true, 42},
        {"--4", true, true, false, 0},
        {"12a3", true, false, false, 12},
        {"+1", true, false, false, 0},
        {"1 ", true, false, false, 1},
        {"4294967295", false, false, true, 4294967295ull},
        {"99999999999999999999999999", true, false, true, kMany},
        {"-99999999999999999999999999", true, true, true, kMany},
        {std::string("1\0" "2", 3), true, false, false, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        DecimalText d = ReadDecimal(c.text, c.minus);
        EXPECT_EQ(c.negative, d.negative);
        EXPECT_EQ(c.whole, d.whole);
        EXPECT_EQ(c.value, d.value);
    }
}

TEST(DecimalText, EveryReaderTakesTheSameTextTheSameWay)
{
    struct Case {
        const char* text;
        BOOL number;         // ParseNumber: a number that fits 32 bits
        int value;
        int dec;             // a Dec field of 32 bits: 0, 1 or 2
        int ohm;             // an Ohm field of 8 bits
        const char* adjust;  // the ohm pattern's text
        bool belowMax;       // an edit box with the maximum value 100, while typing
    } cases[] = {
        {"42", TRUE, 42, 0, 0, "50", true},
        {"", FALSE, 0, 0, 0, "0", true},
        {"-", TRUE, 0, 1, 1, "0", true},
        {"-7", TRUE, -7, 1, 1, "0", true},
        {"101", TRUE, 101, 0, 0, "100", false},
        {"12a", FALSE, 0, 1, 1, "0", true},
        {"2147483648", FALSE, 0, 0, 0, "99999", false},
        {"4294967296", FALSE, 0, 2, 0, "99999", false},
        {"4294967296a", FALSE, 0, 2, 1, "0", true},
        {"-99999999999", FALSE, 0, 1, 1, "0", true},
        {"99999999999999999999999", FALSE, 0, 2, 0, "99999", false},
    };
    DataItem item(Bits(0));
    Editbox box(ControlRect{0, 0, 10, 10}, "", &item, 255);
    EditLimits limits;
    limits.flags = EditLimits::kMaxValue;
    limits.maxValue = 100;
    box.SetLimits(limits);
    SetMessageBeepHandler([](UINT) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int v = -777;
        EXPECT_EQ(c.number, ParseNumber(c.text, &v));
        if (c.number) {
            EXPECT_EQ(c.value, v);
        }
        EXPECT_EQ(c.number, DecimalUser::AsNumber(c.text, &v));
        MemoryImage img;
        EXPECT_EQ(c.dec, WriteField(0, c.text, Bits(0), Bits(32), &img));
        EXPECT_EQ(c.ohm, WriteField(6, c.text, Bits(0), Bits(8), &img));
        CString adjusted = c.text;
        PatternAdjust(5, adjusted);
        EXPECT_STREQ(c.adjust, adjusted);
        EXPECT_EQ(c.belowMax, bool(box.CheckLimits(c.text, FALSE)));
    }
    SetMessageBeepHandler(nullptr);
}
