#include <gtest/gtest.h>
#include "framework/CString.h"

// Every message the program shows by number must be in the string table: a missing one would
// show an empty box.
TEST(StringTable, EveryMessageOfTheProgramIsThere)
{
    const UINT ids[] = {4, 5, 6, 7, 8, 11, 16, 27, 33, 34, 36, 37, 38, 39, 40, 43, 44, 45, 46, 47, 48, 49, 50,
                        51, 52, 56, 57, 59, 60, 68, 70, 77, 128, 57344, 57345};
    for (UINT id : ids) EXPECT_FALSE(LoadStr(id).IsEmpty()) << id;
    EXPECT_STREQ("\nVill du f\xF6rs\xF6ka igen? \"Nej\" hoppar \xF6ver aktuell fil,\n\"Avbryt\" hoppar \xF6ver alla "
                 "resterande filer.",
                 LoadStr(59));
    CString fmt;
    fmt.Format(LoadStr(34), "KD 375");
    EXPECT_NE(-1, fmt.Find("system: KD 375."));
}
