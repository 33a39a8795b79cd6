#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "files/Collation.h"

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }

std::vector<std::string> ToVector(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p).str());
    return out;
}
}

TEST(Collation, WeighsSwedishLettersAfterZAndIgnoresCase)
{
    struct { const char* a; const char* b; int order; } cases[] = {
        {"Z", "\xC5", -1},            // Z before Å
        {"\xC5", "\xC4", -1},         // Å before Ä
        {"\xC4", "\xD6", -1},         // Ä before Ö
        {"\xE5", "\xC4", -1},         // å before Ä
        {"\xE4", "\xC4", 0},          // ä and Ä weigh the same
        {"\xF6stra", "\xD6STRA", 0},  // östra, ÖSTRA
        {"abc", "ABC", 0},
        {"ab", "abc", -1},            // a text before its own continuation
        {"", "a", -1},
        {"", "", 0},
        {"a\tb", "a b", 0},           // TAB, LF and CR weigh as a blank
        {"a\nb", "a\rb", 0},
        {"Zebra", "\xC5sa", -1},
        {"\xE9", "\xC9", 0},          // é and É
        {"\xF7", "\xD7", 1},          // ÷ and × are no letters: their own values
        {"1", "A", -1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.order, Sign(CollateCompare(c.a, c.b))) << c.a << " / " << c.b;
        EXPECT_EQ(-c.order, Sign(CollateCompare(c.b, c.a))) << c.b << " / " << c.a;
    }
}

TEST(Collation, SortsLinesByTheirTextAfterTheKey)
{
    CStringList list;
    for (const char* line : {"K0000010\t\xD6rebro", "K0000020\tZeta", "K0000030\t\xC4lvsbyn", "K0000040\t\xE5sa",
                             "K0000050\tAbisko", "K0000060", "K0000070\tabisko 2", "K0000080\t"})
        list.AddTail(line);
    SortByCollation(list);
    std::vector<std::string> keys;
    for (const std::string& line : ToVector(list)) keys.push_back(line.substr(0, 8));
    // Empty sort texts first (a line without TAB sorts by itself: "K0000060" after the empty one).
    std::vector<std::string> expected = {"K0000080", "K0000050", "K0000070", "K0000060",
                                         "K0000020", "K0000040", "K0000030", "K0000010"};
    EXPECT_EQ(expected, keys);
}

TEST(Collation, ALargeListEndsInOrderWithEveryLineKept)
{
    std::mt19937 random(17);
    const char letters[] = "aAbBzZ\xE5\xC5\xE4\xC4\xF6\xD6 \t1";
    CStringList list;
    std::vector<std::string> before;
    for (int i = 0; i < 20000; ++i) {
        std::string line = "K" + std::to_string(i) + "\t";
        int n = int(random() % 6);
        for (int k = 0; k < n; ++k) line += letters[random() % (sizeof letters - 1)];
        list.AddTail(CString(line));
        before.push_back(line);
    }
    SortByCollation(list);
    std::vector<std::string> after = ToVector(list);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 1; i < after.size(); ++i) {
        const char* a = std::strchr(after[i - 1].c_str(), '\t') + 1;
        const char* b = std::strchr(after[i].c_str(), '\t') + 1;
        ASSERT_LE(CollateCompare(a, b), 0) << i;
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}
