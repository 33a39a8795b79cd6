/*
 * Puts words through two searches and compares the keys found, as whole vectors, so their order
 * counts too. SearchIndex goes by the lines of DATA.ZTI; SeekDlg::SearchFiles also finds values
 * those lines lack, but only in listed files that load. The fixture saves three files before each
 * test, and two of the tests then change the index or a file's bytes.
 */
#include "tests/search/SearchFixture.h"
#include "files/SeekDlg.h"

namespace {
class SearchFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Save("A0000010", {"Kalle Anka", "G\xD6TEBORG"}, {"Storgatan 1", "d\xF6rr 7"});
        folder.Save("A0000020", {"\xC5sa \xD6" "berg", "G\xE4vle"}, {"Kyrkv\xE4gen 12", "Larm \"Norr\""});
        folder.Save("A0000030", {"Bengt", "Ume\xE5"}, {"Storgatan 9"});
    }
    std::vector<std::string> WithIndex(std::initializer_list<const char*> words)
    {
        CStringList found;
        EXPECT_TRUE(SearchIndex("DATA.ZTI", Words(words), found));
        return Keys(found);
    }
    std::vector<std::string> WithoutIndex(std::initializer_list<const char*> words)
    {
        CStringList found;
        EXPECT_TRUE(SeekDlg::SearchFiles(Words(words), found));
        return Keys(found);
    }
    SearchFolder folder;
};
using K = std::vector<std::string>;
}

TEST_F(SearchFiles, BothWaysIgnoreCaseOfSwedishLetters)
{
    // A file must hold all the words: "ö" is also in A0000010's "GÖTEBORG", but "åSA" is not, so
    // that row gives A0000020 alone. No words, or one empty word, rule out no file.
    struct { std::initializer_list<const char*> words; K index; K files; } cases[] = {
        {{"g\xF6teborg"}, {"A0000010"}, {"A0000010"}},
        {{"\xE5SA", "\xF6"}, {"A0000020"}, {"A0000020"}},
        {{"UME\xC5"}, {"A0000030"}, {"A0000030"}},
        {{"storgatan"}, {}, {"A0000010", "A0000030"}},   // device values: only without the index
        {{"kyrkv\xC4gen", "g\xC4vle"}, {}, {"A0000020"}},  // words found in different values
        {{"gatan 1"}, {}, {"A0000010"}},                  // "Storgatan 1" but not "Storgatan 9"
        {{"larm \"norr\""}, {}, {"A0000020"}},
        {{"anka g\xF6teborg"}, {}, {}},                   // one word never spans two values
        {{}, {"A0000010", "A0000020", "A0000030"}, {"A0000010", "A0000020", "A0000030"}},
        {{""}, {"A0000010", "A0000020", "A0000030"}, {"A0000010", "A0000020", "A0000030"}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.index, WithIndex(c.words));
        EXPECT_EQ(c.files, WithoutIndex(c.words));
    }
}

TEST_F(SearchFiles, WithoutTheIndexOnlyListedFilesThatLoadAreSearched)
{
    // Not listed: a file copied in by hand. Listed but damaged: a changed byte. Listed but gone.
    CString unlisted = folder.Save("A0000040", {"Bengt"});
    ASSERT_TRUE(RemoveFromIndex("DATA.ZTI", "A0000040"));
    std::string bytes = Bytes(folder.Files("A0000030.ZTD"));
    // One flipped bit keeps the file from loading, while its length and its index line stay the
    // same.
    bytes[bytes.size() - 8] ^= 0x01;
    WriteBytes(folder.Files("A0000030.ZTD"), bytes);
    ASSERT_TRUE(AddToIndex("DATA.ZTI", "A0000050\tBengt"));
    EXPECT_EQ(K{}, WithoutIndex({"bengt"}));
    // The lines alone decide here, so the damaged file and the one without a file are both found;
    // A0000040 lost its line above.
    EXPECT_EQ(K({"A0000030", "A0000050"}), WithIndex({"bengt"}));
    EXPECT_TRUE(SeekDlg::FileMatchesWords(unlisted, Words({"BENGT"})));
    EXPECT_FALSE(SeekDlg::FileMatchesWords(folder.Files("A0000030.ZTD"), Words({"bengt"})));
    // No words match at once, even a file that does not load.
    EXPECT_TRUE(SeekDlg::FileMatchesWords(folder.Files("A0000030.ZTD"), Words({})));
}

TEST_F(SearchFiles, AKeyThatIsNoPlainFileNameIsPassedOver)
{
    ASSERT_TRUE(AddToIndex("DATA.ZTI", "..\\A0000010\tKalle"));
    // A0000010's own line matches "kalle" too, so exactly one key shows that the added line was
    // skipped without ending the search.
    EXPECT_EQ(K{"A0000010"}, WithoutIndex({"kalle"}));
}
