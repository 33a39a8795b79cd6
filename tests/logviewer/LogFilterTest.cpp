// The viewer's filters, rows and printed pages, and its read of a log file, without windows.
#include <gtest/gtest.h>
#include <algorithm>
#include "forms/TextHelpers.h"
#include "eventlog/LogEntryList.h"
#include "eventlog/LogFilter.h"
#include "eventlog/LogLayout.h"
#include "tests/common/TempDir.h"
#include "tests/logviewer/LogViewerSupport.h"

namespace {
// Follows nextShown, the links between the entries that passed the filter; next, by contrast, runs
// through all entries.
std::vector<std::string> Titles(LogEntry* shown)
{
    std::vector<std::string> t;
    for (LogEntry* e = shown; e; e = e->nextShown) t.push_back(e->lines[0].str());
    return t;
}

// The entries returned belong to the chain and are linked through their own nextShown fields.
// Filtering the same chain again sets those links anew, so each result is read before the next
// call.
LogEntry* Filter(EntryChain& chain, const char* event, const char* user, const char* text, const char* from = "",
                 const char* to = "")
{
    LogFilter filter;
    EXPECT_EQ(LogFilterCheck::Ready, MakeLogFilter(event, user, text, from, to, filter));
    return FilterLogEntries(chain.Head(), filter);
}
}

TEST(ParseFilterDate, AcceptsSixDigitsWithinTheCalendarFields)
{
    // Years 90 to 99 belong to the 1900s and 00 to 89 to the 2000s: 900101 gives 19900101, 891231
    // gives 20891231. Month and day may be 00, so 090000 can stand for the start of a year, while
    // 13 and 32 are refused with 0. " 91231" and "-91231" have six characters but not six digits,
    // which a plain number conversion would let through.
    struct Case { const char* text; UINT expected; } cases[] = {
        {"091231", 20091231}, {"900101", 19900101}, {"891231", 20891231}, {"990615", 19990615},
        {"090000", 20090000}, {"000000", 20000000}, {"091301", 0}, {"090132", 0}, {"09123", 0},
        {"0912311", 0}, {"09a231", 0}, {"", 0}, {" 91231", 0}, {"-91231", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, ParseFilterDate(c.text)) << c.text;
    // Null is refused in the same way as an empty text.
    EXPECT_EQ(0u, ParseFilterDate(nullptr));
}

TEST(MakeUpperLatin1, UsesItsOwnTable)
{
    char text[] = "abz \xE0\xE5\xE4\xF6\xF8\xFE \xDF\xF7\xFF \x9A\x9C \xE9";
    MakeUpperLatin1(text);
    // š (0x9A), œ (0x9C) and ÿ stay lower case here, unlike the program's other upper-casing.
    EXPECT_STREQ("ABZ \xC0\xC5\xC4\xD6\xD8\xDE \xDF\xF7\xFF \x9A\x9C \xC9", text);
    char all[256];
    // Codes 1 to 255 fill places 0 to 254 and the last place takes the terminator. Code 0 cannot
    // be included, as it would end the string.
    for (int i = 1; i < 256; ++i) all[i - 1] = char(i);
    all[255] = 0;
    MakeUpperLatin1(all);
    for (int i = 1; i < 256; ++i) {
        // The accented capitals lie 32 below their small letters: 0xE5 becomes 0xC5. 0xF7 is the
        // division sign in the middle of that range, and 0xFF has no capital in Latin-1, so both
        // stay as they are.
        bool lower = (i >= 'a' && i <= 'z') || (i >= 0xE0 && i <= 0xFE && i != 0xF7);
        // Without the cast, codes above 127 would compare as negative numbers where char is
        // signed.
        EXPECT_EQ(lower ? i - 32 : i, (unsigned char)all[i - 1]) << i;
    }
}

TEST(SplitFilterTerms, SixteenTermsAtMostTheLastKeepsTheRest)
{
    std::string text;
    // Builds "1;2;3;...;20", four terms more than are kept apart.
    for (int i = 1; i <= 20; ++i) text += (i > 1 ? ";" : "") + std::to_string(i);
    auto terms = SplitFilterTerms(text.c_str());
    ASSERT_EQ(16u, terms.size());
    EXPECT_EQ("1", terms[0].str());
    EXPECT_EQ("15", terms[14].str());
    // After fifteen cuts the rest goes unsplit into the sixteenth term, semicolons included, so it
    // would match only a line containing that whole text.
    EXPECT_EQ("16;17;18;19;20", terms[15].str());
    // A semicolon at the end leaves an empty term behind it, and that matters to the filter: an
    // empty term is found in any text.
    EXPECT_EQ((std::vector<CString>{"D\xD6RR", ""}), SplitFilterTerms("D\xD6RR;"));
}

TEST(MakeLogFilter, RefusesBadAndCrossedDates)
{
    LogFilter f;
    EXPECT_EQ(LogFilterCheck::BadFrom, MakeLogFilter("", "", "", "091301", "", f));
    // A valid To date does not save a bad From date. The order of the two is compared once both
    // can be read.
    EXPECT_EQ(LogFilterCheck::BadFrom, MakeLogFilter("", "", "", "09123", "091231", f));
    EXPECT_EQ(LogFilterCheck::BadTo, MakeLogFilter("", "", "", "", "0912x1", f));
    EXPECT_EQ(LogFilterCheck::Crossed, MakeLogFilter("", "", "", "091231", "090101", f));
    ASSERT_EQ(LogFilterCheck::Ready, MakeLogFilter("", "", "", "", "091231", f));
    // With only a To date the range starts at 1 and not at 0, so a date key of 0 falls outside it
    // while any real date is above it.
    EXPECT_EQ(1u, f.from);
    EXPECT_EQ(20091231u, f.to);
    ASSERT_EQ(LogFilterCheck::Ready, MakeLogFilter("", "", "", "", "", f));
    EXPECT_TRUE(f.IsEmpty());
    // The texts are cut as the dialog cuts them.
    ASSERT_EQ(LogFilterCheck::Ready, MakeLogFilter(std::string(80, 'L').c_str(), std::string(80, 'a').c_str(),
                                                   std::string(200, 'x').c_str(), "", "", f));
    // The event is cut to 62 characters, the user to 62 and the free text to 126. The user and the
    // free text are also turned into upper case, ready for a comparison that ignores case.
    EXPECT_EQ(62, f.event.GetLength());
    EXPECT_EQ(std::string(62, 'A'), f.user.str());
    ASSERT_EQ(1u, f.terms.size());
    EXPECT_EQ(std::string(126, 'X'), f.terms[0].str());
}

TEST(FilterLogEntries, EachFilterAloneAndCombined)
{
    // The number after the lines is the entry's date as yyyymmdd; "Service" is given none. "larm
    // manuellt" starts with a small l to tell the case-sensitive event filter from the other two.
    EntryChain chain;
    chain.Add({"Larm brand", "Tisdag, 29 december 2009, 12:30.00", "Anv\xE4ndare: Anna"}, 20091229);
    chain.Add({"Larm", "Fredag, 1 januari 2010, 12:30.00", "Anv\xE4ndare: Johann"}, 20100101);
    chain.Add({"D\xF6rr \xF6ppnad", "Onsdag, 30 december 2009, 12:30.00", "Ytterd\xF6rr entr\xE9"}, 20091230);
    chain.Add({"Service"});
    chain.Add({"larm manuellt", "Anv\xE4ndare: Bo"}, 20090101);

    EXPECT_EQ(5u, Titles(Filter(chain, "", "", "")).size());
    // Event: a case-sensitive prefix of the title.
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "Larm"}), Titles(Filter(chain, "Larm", "", "")));
    // The prefix may end in the middle of a word.
    EXPECT_EQ((std::vector<std::string>{"Larm brand"}), Titles(Filter(chain, "Larm b", "", "")));
    // User: after "Användare:", any case; entries without that line are hidden.
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "Larm"}), Titles(Filter(chain, "", "ann", "")));
    EXPECT_EQ((std::vector<std::string>{"larm manuellt"}), Titles(Filter(chain, "", "BO", "")));
    // Free text: any term in any line, any case, Swedish letters included.
    EXPECT_EQ((std::vector<std::string>{"D\xF6rr \xF6ppnad"}), Titles(Filter(chain, "", "", "ENTR\xC9")));
    // The result keeps the order of the chain, whatever the order of the terms.
    EXPECT_EQ((std::vector<std::string>{"D\xF6rr \xF6ppnad", "Service"}),
              Titles(Filter(chain, "", "", "d\xF6rr;service")));
    // The empty term after the semicolon matches everything, so all five entries pass, not just
    // the door.
    EXPECT_EQ(5u, Titles(Filter(chain, "", "", "d\xF6rr;")).size());
    // A term has to occur as written: "Larm brand" contains both words but not "brandlarm".
    EXPECT_EQ(0u, Titles(Filter(chain, "", "", "brandlarm")).size());
    // Dates: entries without a date fail any date filter.
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "D\xF6rr \xF6ppnad", "larm manuellt"}),
              Titles(Filter(chain, "", "", "", "", "091231")));
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "Larm", "D\xF6rr \xF6ppnad"}),
              Titles(Filter(chain, "", "", "", "091229", "")));
    // 20090000 is below 20090101, so a From date of 090000 takes in the whole year from its first
    // day.
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "D\xF6rr \xF6ppnad", "larm manuellt"}),
              Titles(Filter(chain, "", "", "", "090000", "091231")));
    // Both ends belong to the range: the entries of the 29th and the 30th pass, those of 1 January
    // 2009 and 2010 do not.
    EXPECT_EQ((std::vector<std::string>{"Larm brand", "D\xF6rr \xF6ppnad"}),
              Titles(Filter(chain, "", "", "", "091229", "091230")));
    // Combined: every filter must hold.
    EXPECT_EQ((std::vector<std::string>{"Larm"}), Titles(Filter(chain, "Larm", "johann", "", "100101", "")));
    EXPECT_EQ((std::vector<std::string>{"Larm brand"}), Titles(Filter(chain, "Larm", "ann", "tisdag", "", "091231")));
    // Bo's entry passes the user filter but fails on the title, whose small l does not match
    // "Larm".
    EXPECT_EQ(0u, Titles(Filter(chain, "Larm", "bo", "")).size());
}

TEST(LogRows, AnEntryTallerThanAnItemIsCutIntoItemsThatShowItWhole)
{
    // The title line is 19 high and the others 16, so the space after an entry is 8.
    LogLineHeights h{19, 16};
    EntryChain chain;
    chain.Add({"kort", "rad"});
    // The reference is used after one more Add, so this relies on EntryChain leaving its entries
    // where they are when it grows.
    auto& tall = chain.Add({"L\xE5ng post"});
    for (int i = 1; i <= 40; ++i) tall.lines.push_back(("rad " + std::to_string(i)).c_str());
    chain.Add({"sist"});
    std::vector<LogListRow> rows;
    MakeLogRows(chain.Head(), h, kMaxListItemHeight, rows);
    // One item each for the short entries, so at least three for the tall one.
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(19 + 16 + 8, LogRowHeight(rows[0], h));
    int next = 0, total = 0;
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(&tall, rows[i].entry);
        EXPECT_EQ(next, rows[i].firstLine);
        EXPECT_LE(LogRowHeight(rows[i], h), kMaxListItemHeight);
        // Only the item just before the last one, which is "sist", ends the tall entry. With five
        // items that is index 3.
        EXPECT_EQ(i + 2 == rows.size(), rows[i].lastOfEntry);
        next += rows[i].lineCount;
        total += LogRowHeight(rows[i], h);
    }
    EXPECT_EQ(41, next);
    // 19 + 40 * 16 + 8 = 667. The space after the entry comes once, so cutting the entry adds no
    // height.
    EXPECT_EQ(LogEntryHeight(tall, h), total);
    EXPECT_EQ("sist", rows.back().entry->lines[0].str());
}

TEST(LayoutLogPrint, EntriesNeverSplitTallOnesRunOnAndNoPageIsEmpty)
{
    LogLineHeights h{12, 10};
    EntryChain chain;
    for (int i = 0; i < 7; ++i) chain.Add({"titel", "rad 1", "rad 2"});  // 12 + 20 + 5 = 37 each
    std::vector<LogPrintLine> lines;
    // Two entries fit between 0 and 80 (74), a third would not.
    EXPECT_EQ(4, LayoutLogPrint(chain.Head(), h, 0, 80, lines));
    ASSERT_EQ(21u, lines.size());
    for (size_t i = 0; i < lines.size(); i += 3) {
        EXPECT_EQ(lines[i].page, lines[i + 2].page) << i;
        // Two entries are six lines, so the line at index 12 opens page 3: 12 / 6 + 1.
        EXPECT_EQ(int(i / 6) + 1, lines[i].page) << i;
        EXPECT_LE(lines[i + 2].y + 10, 80);
    }

    // An entry taller than a page: from the top of a fresh page, on over the next ones, ending.
    EntryChain tall;
    tall.Add({"f\xF6rst"});
    auto& big = tall.Add({"stor"});
    for (int i = 0; i < 30; ++i) big.lines.push_back("rad");
    // Emptied before each layout so that lines[0] is the first line of the new one.
    lines.clear();
    // "först" has page 1 to itself because the tall entry starts on a fresh page. Page 2 takes its
    // title and six lines, 12 + 60 = 72, as a seventh would reach 82. The other 24 lines fill
    // pages 3, 4 and 5 with eight each. Page 5 is then full to 80, and the space of 5 after the
    // entry must not open a sixth page.
    EXPECT_EQ(5, LayoutLogPrint(tall.Head(), h, 0, 80, lines));
    EXPECT_EQ(1, lines[0].page);
    EXPECT_EQ(2, lines[1].page);
    EXPECT_EQ(0, lines[1].y);
    for (const auto& l : lines) EXPECT_LE(l.y + (l.line == 0 ? 12 : 10), 80);

    // The tall entry first: no empty first page.
    lines.clear();
    // The same division without the page for "först": one line fewer to place and one page fewer.
    EXPECT_EQ(4, LayoutLogPrint(&big, h, 0, 80, lines));
    EXPECT_EQ(1, lines[0].page);
    // An empty list gives no pages at all, not one blank page.
    EXPECT_EQ(0, LayoutLogPrint(nullptr, h, 0, 80, lines));
}

TEST(LogEntryList, ReadsDamagedLinesWithoutLosingTheOnesAfterThem)
{
    TempDir dir;
    CString path = dir / "DAMAGED.LOG";
    // The length is given because the literal would otherwise end at its first NUL.
    std::string nul("2C\0\0FF", 6);
    std::vector<std::string> lines = {
        HexLine(DatedRecord(kFireAlarm, 2009, 12, 29, 3)),
        "",                            // empty
        "2",                           // one digit
        "ZZ!!??\x01\x02\xFF\x80",      // not hex, control and high bytes
        nul,                           // NUL bytes inside
        std::string(100000, 'A'),      // far too long
        "2c0500",                      // lower case, short
        HexLine(DatedRecord(kAlarm, 2010, 1, 1)) + "trailing text",
        "\r\r\r",                      // carriage returns only
        "\x1A" "2C",                   // Ctrl+Z, where a text-mode reader would stop
        HexLine(DatedRecord(kDoorOpen, 2009, 12, 30)),
    };
    ASSERT_TRUE(WriteLogFile(path, lines));
    LogDefinitions defs = TestDefinitions();
    LogEntryList list;
    ASSERT_TRUE(list.Load(path, defs, nullptr));
    // Each line counts, the empty one and the one of carriage returns too, so a damaged line
    // cannot shift or swallow its neighbours.
    ASSERT_EQ(lines.size(), list.Count());
    // The file's last line first.
    EXPECT_EQ("D\xF6rr \xF6ppnad", list.Head()->lines[0].str());
    LogEntry* e = list.Head();
    // Three steps from the top, past the door, the Ctrl+Z line and the carriage returns, lead to
    // the alarm with text after it.
    for (size_t i = 1; i < 4; ++i) e = e->next;
    EXPECT_EQ("Larm", e->lines[0].str());
    // The end of the chain is the file's first line.
    LogEntry* last = e;
    while (last->next) last = last->next;
    EXPECT_EQ("Larm brand", last->lines[0].str());
    EXPECT_EQ(20091229u, last->dateKey);
    // Titles are read as lines[0] without a check, so an entry with no lines at all would break
    // the code that walks the list.
    for (LogEntry* x = list.Head(); x; x = x->next) EXPECT_FALSE(x->lines.empty());

    // Without a final line end, and with no file at all.
    ASSERT_TRUE(WriteLogFile(path, {HexLine(DatedRecord(kAlarm, 2010, 1, 1)) + "\r\n2C"}, true));
    // The same list object is loaded again, so a count of 2 also shows that the earlier entries
    // are gone.
    ASSERT_TRUE(list.Load(path, defs, nullptr));
    EXPECT_EQ(2u, list.Count());
    EXPECT_FALSE(list.Load(dir / "MISSING.LOG", defs, nullptr));
    // A failed load leaves the list empty instead of keeping the entries of the file before.
    EXPECT_EQ(0u, list.Count());
    EXPECT_EQ(nullptr, list.Head());
}

// The viewer's read of a file's last lines cuts them as the whole read does, however the lines
// fall on the pieces it reads, and keeps no more of them than asked.
TEST(LogFileTail, TheLastLinesAreThoseOfTheWholeFile)
{
    // One mebibyte, the piece size that the two long contents below are built around.
    const size_t kPiece = size_t(1) << 20;
    std::string record = HexLine(DatedRecord(kAlarm, 2010, 1, 1));
    // A short line whose CR is the first piece's last byte and its LF the next piece's first.
    std::string acrossPieces(kPiece - 4, 'x');
    // The LF after the x's is at kPiece - 4, "2C" follows, the CR is at kPiece - 1 and its LF at
    // kPiece. Next comes a line of 31 characters, which would look like 32 if its CR were counted,
    // and an ending without a line end.
    acrossPieces += "\n2C\r\n" + record.substr(0, 31) + "\r\nlast";
    // The same with a line of exactly 32 characters.
    std::string exact32(kPiece - 34, 'y');
    // The LF is at kPiece - 34 and the record fills kPiece - 33 to kPiece - 2, so again the CR
    // ends one piece and the LF starts the next.
    exact32 += "\n" + record + "\r\n";
    const std::string contents[] = {
        "",
        "\n",
        "\n\n\n",
        record + "\r\n" + record,
        "2C\r\r\n\r\n" + record + "trailing text\r\n",
        "no end\r",
        std::string(100000, 'A') + "\n2c0500\r\n",
        acrossPieces,
        exact32,
    };
    TempDir dir;
    CString path = dir / "TAIL.LOG";
    for (const std::string& content : contents) {
        ASSERT_TRUE(WriteLogFile(path, {content}, true));
        std::vector<std::string> whole;
        // The expected lines come from splitting the whole content at once and cutting each to its
        // first 32 characters, which is as much as the tail keeps of a line.
        for (std::string_view line : SplitTextLines(content)) whole.emplace_back(line.substr(0, 32));
        // From keeping nothing to keeping more than some of these files have. The count of lines
        // in the file must be the same each time.
        for (size_t keep : {size_t(0), size_t(1), size_t(2), size_t(1000)}) {
            LogFileTail tail;
            ASSERT_EQ(LogFileRead::Read, ReadLogFileTail(path, keep, tail));
            EXPECT_EQ(whole.size(), tail.linesInFile) << content.size() << " bytes";
            // The smaller of the two counts keeps the iterator from going ahead of begin() when
            // fewer lines exist than were asked for.
            std::vector<std::string> last(whole.end() - std::min(keep, whole.size()), whole.end());
            std::vector<std::string> read;
            // The tail gives its lines in file order, oldest first; it is LogEntryList that puts
            // the last line on top.
            for (size_t i = 0; i < tail.Count(); ++i) read.emplace_back(tail.Line(i));
            EXPECT_EQ(last, read) << content.size() << " bytes, the last " << keep;
        }
    }
    LogFileTail none;
    EXPECT_EQ(LogFileRead::Missing, ReadLogFileTail(dir / "MISSING.LOG", 10, none));
}

TEST(LogEntryList, AFileLongerThanTheLimitGivesItsNewestEntries)
{
    TempDir dir;
    CString path = dir / "LONG.LOG";
    std::vector<std::string> lines;
    for (int day = 1; day <= 28; ++day) lines.push_back(HexLine(DatedRecord(kAlarm, 2010, 2, day)));
    // The empty lines go in front, so the 28 dated ones end the file.
    lines.insert(lines.begin(), 1000, "");
    ASSERT_TRUE(WriteLogFile(path, lines));
    LogDefinitions defs = TestDefinitions();
    LogEntryList list;
    ASSERT_TRUE(list.Load(path, defs, nullptr, 10));
    EXPECT_EQ(10u, list.Count());
    // The count covers the lines that were left out as well, which is how a caller can tell that
    // the list is cut.
    EXPECT_EQ(1028u, list.LinesInFile());
    std::vector<UINT> dates;
    for (LogEntry* e = list.Head(); e; e = e->next) dates.push_back(e->dateKey);
    ASSERT_EQ(10u, dates.size());
    EXPECT_EQ(20100228u, dates.front()) << "the file's last line first";
    // Ten entries back from the 28th end at the 19th.
    EXPECT_EQ(20100219u, dates.back());
    // Without the last argument the default limit applies, and 1028 lines are within it.
    ASSERT_TRUE(list.Load(path, defs, nullptr));
    EXPECT_EQ(1028u, list.Count());
    EXPECT_EQ(1028u, list.LinesInFile());
}
