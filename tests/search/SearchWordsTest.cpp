/*
 * Checks how SplitSearchWords cuts a text into words and reports whether its quotes were closed;
 * the words are compared even when it reports an unclosed one.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "files/SearchWords.h"

TEST(SearchWords, SplitsAtBlanksAndKeepsQuotedParts)
{
    // Inside quotes a doubled quote stands for one. The three quotes ending the third text are
    // such a pair and the closing quote; in the last text the pair after a leaves nothing to close
    // the part.
    struct { const char* text; bool closed; std::vector<std::string> words; } cases[] = {
        {"storgatan", true, {"storgatan"}},
        {"  kalle   anka ", true, {"kalle", "anka"}},
        {"ord \"med blank och \"\"citat\"\"\"", true, {"ord", "med blank och \"citat\""}},
        {"\"\"", true, {""}},                        // an empty quoted word
        {"a\"b c\"d", true, {"a", "b c", "d"}},      // a quote ends the word before it
        {"\"\xC5sa \xD6" "berg\" G\xE4vle", true, {"\xC5sa \xD6" "berg", "G\xE4vle"}},
        {"x\ty", true, {"x\ty"}},                    // only the blank separates
        {"", true, {}},
        {"ett \"tv\xE5 tre", false, {"ett"}},        // the unclosed part is dropped
        {"\"a\"\"", false, {}},
    };
    for (auto& c : cases) {
        CStringList words;
        EXPECT_EQ(c.closed, SplitSearchWords(c.text, words) == TRUE) << c.text;
        std::vector<std::string> got;
        for (POSITION p = words.GetHeadPosition(); p;) got.push_back(words.GetNext(p).str());
        EXPECT_EQ(c.words, got) << c.text;
    }
}
