// The viewer in a real window on generated logs.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include "files/UserNameTable.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFilter.h"
#include "eventlog/LogFonts.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/logviewer/LogViewerSupport.h"
#include "tests/logviewer/ViewerWindow.h"

namespace {
using Titles = std::vector<std::string>;

// The line heights of the list's fonts, measured as the viewer measures them.
LogLineHeights ListHeights(ViewerWindow& v)
{
    // LogFonts measures its fonts on a device context. The DC is needed only for Create: it is
    // released at once, and the heights are read from the object afterwards.
    LogFonts fonts;
    HDC dc = GetDC(v.Item(1105));
    fonts.Create(dc);
    ReleaseDC(v.Item(1105), dc);
    return fonts.heights;
}

// Each test gets its own temporary directory, log path and definitions, while UserNameTable and
// EventTitles belong to the whole program and outlive the test.
class EventLogViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names left by an earlier test would turn up as extra users: the combo test below expects
        // exactly Anna, Bo and Johann.
        for (CString& name : UserNameTable) name.Empty();
        UserNameTable[0] = "Anna";
        UserNameTable[3] = "Johann";
        UserNameTable[200] = "Bo";
        path = dir / "0ABCDEF1.LOG";
        // The titles of the test system, as a template read during the run leaves them.
        static bool titlesAdded = false;
        // EventTitles is shared by the whole process and TearDown does not empty it, so the titles
        // go in once. Adding them for each test would make the list four titles longer every time.
        if (!titlesAdded)
            for (const char* t : {"Larm brand", "Larm", "D\xF6rr \xF6ppnad", "Service"}) EventTitles.AddTail(t);
        titlesAdded = true;
    }
    // The user names are taken back for the tests that run after this fixture; the event titles
    // stay, and the static flag in SetUp counts on that.
    void TearDown() override
    {
        for (CString& name : UserNameTable) name.Empty();
    }
    // The standard log, file order: fire alarm (Anna), alarm (Johann), door, service, alarm (Bo).
    void WriteStandardLog()
    {
        // The last argument is the slot of UserNameTable that SetUp filled: 0 is Anna, 3 is
        // Johann, 200 is Bo. The last line has the oldest date, so a list sorted by date would
        // differ from one in reversed file order.
        ASSERT_TRUE(WriteLogFile(path, {
            HexLine(DatedRecord(kFireAlarm, 2009, 12, 29, 0)),
            HexLine(DatedRecord(kAlarm, 2010, 1, 1, 3)),
            HexLine(DatedRecord(kDoorOpen, 2009, 12, 30)),
            HexLine(Record{kUndated}),
            HexLine(DatedRecord(kAlarm, 2009, 1, 1, 200)),
        }));
    }
    // A failed run is recorded but does not end the test, so the statements after Run still
    // execute, such as putting the normal file reader back.
    void Run(ViewerWindow::Body body)
    {
        EXPECT_TRUE(ViewerWindow::Run(path, defs, body));
    }

    TempDir dir;
    CString path;
    LogDefinitions defs = TestDefinitions();
    // The titles of the standard log as the list shows them from the top: the file's lines in
    // reverse.
    const Titles all = {"Larm", "Service", "D\xF6rr \xF6ppnad", "Larm", "Larm brand"};
};
}

TEST_F(EventLogViewer, ShowsTheFilesLastLineOnTopInTheEntriesColours)
{
    WriteStandardLog();
    Run([&](ViewerWindow& v) {
        EXPECT_EQ(all, v.Titles());
        EXPECT_TRUE(v.PrintEnabled());
        // Every item as tall as its lines: bold title, normal lines, half a line after.
        LogLineHeights h = ListHeights(v);
        for (int i = 0; i < v.ItemCount(); ++i) {
            int lines = int(v.Row(i).entry->lines.size());
            // With a bold height of 19 and a normal height of 16, an entry of three lines takes 19
            // + 2 * 16 + 8 = 59 pixels. The sum holds per item here because each entry of this log
            // fits in one item.
            EXPECT_EQ(h.bold + (lines - 1) * h.normal + h.normal / 2, v.ItemRect(i).bottom - v.ItemRect(i).top);
        }
        // Background at the far right of each item, text colour somewhere in its title.
        RECT client;
        GetClientRect(v.Item(1105), &client);
        // A column close to the right edge, where background is expected instead of title text.
        int right = client.right - 3;
        EXPECT_EQ(RGB(0, 0, 255), v.ItemPixel(0, right, 2));       // alarm: white on blue
        EXPECT_TRUE(v.ItemHasColour(0, RGB(255, 255, 255)));
        EXPECT_EQ(RGB(255, 255, 255), v.ItemPixel(1, right, 2));   // service: black on white
        EXPECT_TRUE(v.ItemHasColour(1, RGB(0, 0, 0)));
        EXPECT_EQ(RGB(255, 255, 0), v.ItemPixel(4, right, 2));     // fire alarm: red on yellow
        EXPECT_TRUE(v.ItemHasColour(4, RGB(255, 0, 0)));
        // Item 3, just above, is an alarm on blue, so blue found here would mean that one entry's
        // colours had run into the next.
        EXPECT_FALSE(v.ItemHasColour(4, RGB(0, 0, 255)));
        // The whole item is filled, its last row (the space after the entry) included.
        RECT r = v.ItemRect(4);
        // A rectangle's bottom lies one past its last row, hence the - 1.
        EXPECT_EQ(RGB(255, 255, 0), v.ItemPixel(4, right, r.bottom - r.top - 1));
    });
}

TEST_F(EventLogViewer, EachFilterAloneAndCombined)
{
    WriteStandardLog();
    Run([&](ViewerWindow& v) {
        // The user text matches inside a name: "ann" finds both Anna and Johann. A free text with
        // a semicolon passes entries holding either term. A date range from 090000 to 091229 takes
        // in 1 January and 29 December 2009, but neither 30 December nor the service entry, which
        // has no date.
        struct Case {
            const char *event, *user, *text, *from, *to;
            Titles expected;
        } cases[] = {
            {"Larm", "", "", "", "", {"Larm", "Larm", "Larm brand"}},
            {"Larm brand", "", "", "", "", {"Larm brand"}},
            {"", "ann", "", "", "", {"Larm", "Larm brand"}},
            {"", "", "entr\xC9;SERVICE", "", "", {"Service", "D\xF6rr \xF6ppnad"}},
            {"", "", "", "", "091231", {"Larm", "D\xF6rr \xF6ppnad", "Larm brand"}},
            {"", "", "", "091230", "", {"D\xF6rr \xF6ppnad", "Larm"}},
            {"", "", "", "090000", "091229", {"Larm", "Larm brand"}},
            {"Larm", "bo", "", "", "", {"Larm"}},
            {"Larm", "", "januari", "100101", "100101", {"Larm"}},
            {"Larm", "ann", "december", "", "091231", {"Larm brand"}},
            {"", "", "", "", "", all},
        };
        for (const Case& c : cases) {
            // The cases share one window, so each sets all five fields; a value left from the case
            // before would narrow its result.
            v.SelectEvent(c.event);
            // Index 0 is the blank choice, which sorts ahead of the titles. Selecting it by index
            // drops the title chosen by the case before.
            if (!*c.event) SendMessageA(v.Item(1091), CB_SETCURSEL, 0, 0);
            v.SetText(1044, c.user);
            v.SetText(1100, c.text);
            v.SetText(1106, c.from);
            v.SetText(1107, c.to);
            v.Click(1097);
            EXPECT_EQ(c.expected, v.Titles()) << c.event << "|" << c.user << "|" << c.text << "|" << c.from << "|"
                                              << c.to;
            // This holds for all the cases because each one leaves at least one entry in the list.
            EXPECT_TRUE(v.PrintEnabled());
        }
        // Nothing passes: an empty list and nothing to print.
        v.SetText(1100, "inget s\xE5" "dant");
        // The last case left the other fields empty, so the free text alone empties the list.
        v.Click(1097);
        EXPECT_EQ(0, v.ItemCount());
        EXPECT_FALSE(v.PrintEnabled());
    });
}

TEST_F(EventLogViewer, RefusedDatesShowTheirMessagesAndKeepTheList)
{
    WriteStandardLog();
    Run([&](ViewerWindow& v) {
        // A list of one entry is set up first, so that a search carried out in spite of a refused
        // date would change it visibly.
        v.SelectEvent("Larm brand");
        v.Click(1097);
        ASSERT_EQ(Titles{"Larm brand"}, v.Titles());
        // In turn: month 13, a letter among the digits, five digits instead of six, and two valid
        // dates in the wrong order. The first three are errors with an icon; crossed dates give a
        // plain box with another caption.
        struct Case { const char *from, *to; UINT id; const char *text, *caption; UINT type; } cases[] = {
            {"091301", "", IDS_LOG_BAD_FROM, "Felaktigt Fr\xE5n-datum.\nDatum skall anges som \xC5\xC5MMDD", "Fel",
             MB_OK | MB_ICONERROR},
            {"0912a1", "", IDS_LOG_BAD_FROM, "Felaktigt Fr\xE5n-datum.\nDatum skall anges som \xC5\xC5MMDD", "Fel",
             MB_OK | MB_ICONERROR},
            {"", "09123", IDS_LOG_BAD_TO, "Felaktigt Till-datum.\nDatum skall anges som \xC5\xC5MMDD", "Fel",
             MB_OK | MB_ICONERROR},
            {"091231", "090101", IDS_LOG_CROSSED_DATES,
             "Fr\xE5n-datum \xE4r h\xF6gre \xE4n Till-datum!\n\nIngenting kan passa!", "Warning", MB_OK},
        };
        for (const Case& c : cases) {
            MessageBoxScript boxes;
            boxes.Expect(c.id);
            // The event goes back to the blank choice while the list still shows the "Larm brand"
            // result. If the refused search ran anyway, the entries would no longer be limited to
            // that title.
            SendMessageA(v.Item(1091), CB_SETCURSEL, 0, 0);
            v.SetText(1106, c.from);
            v.SetText(1107, c.to);
            v.Click(1097);
            // The script is made anew for each case, so the count covers this one click. The
            // assertion also guards the [0] below.
            ASSERT_EQ(1u, boxes.Calls().size());
            EXPECT_STREQ(c.text, boxes.Calls()[0].text);
            EXPECT_STREQ(c.caption, boxes.Calls()[0].caption);
            EXPECT_EQ(c.type, boxes.Calls()[0].type);
            EXPECT_EQ(Titles{"Larm brand"}, v.Titles()) << c.from << "|" << c.to;
            EXPECT_TRUE(v.PrintEnabled());
        }
    });
}

TEST_F(EventLogViewer, ClearEmptiesTheFieldsAndSearchThenShowsEverything)
{
    WriteStandardLog();
    Run([&](ViewerWindow& v) {
        v.SelectEvent("Larm");
        v.SetText(1044, "johann");
        v.SetText(1100, "januari");
        v.SetText(1106, "100101");
        v.SetText(1107, "100131");
        v.Click(1097);
        // "Larm" as a prefix passes three entries; the user and the January dates leave just
        // Johann's alarm.
        ASSERT_EQ(Titles{"Larm"}, v.Titles());
        v.Click(1099);
        for (int id : {1091, 1044, 1100, 1106, 1107}) EXPECT_EQ("", v.Text(id)) << id;
        // The blank entry must be chosen, which is index 0; a combo without a selection would
        // return CB_ERR, -1.
        EXPECT_EQ(0, int(SendMessageA(v.Item(1091), CB_GETCURSEL, 0, 0)));
        // The list keeps the last result until "Sök".
        EXPECT_EQ(Titles{"Larm"}, v.Titles());
        v.Click(1097);
        EXPECT_EQ(all, v.Titles());
    });
}

TEST_F(EventLogViewer, TheCombosOfferTheUsersOfTheOpenFileAndTheEventTitles)
{
    WriteStandardLog();
    Titles titles = {""};
    // The expected titles are read from the shared list instead of written out, so the check holds
    // whatever titles it contains. GetNext returns the title and moves p on; p becomes null after
    // the last one.
    for (POSITION p = EventTitles.GetHeadPosition(); p;) titles.push_back(EventTitles.GetNext(p).str());
    // lstrcmpiA compares by locale and without regard to case, which can differ from the byte
    // order that std::string's own comparison gives.
    std::sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    Run([&](ViewerWindow& v) {
        // Sorted by name and not by slot, which would give Anna, Johann, Bo. The empty slots of
        // the table are not offered.
        EXPECT_EQ((Titles{"Anna", "Bo", "Johann"}), v.ComboItems(1044));
        EXPECT_EQ(titles, v.ComboItems(1091));
        // A user typed (not chosen) filters as well.
        v.SetText(1044, "Jo");
        v.Click(1097);
        EXPECT_EQ(Titles{"Larm"}, v.Titles());
        EXPECT_NE(std::string::npos, v.Row(0).entry->lines[2].str().find("Johann"));
    });
}

TEST_F(EventLogViewer, ALogOfDamagedLinesOpensWithAnEntryForEveryLine)
{
    // The string with NUL bytes needs its length given, since a plain literal would end at the
    // first NUL. The long line and the short ones show that a line of the wrong length still takes
    // its place in the list.
    std::vector<std::string> lines = {
        HexLine(DatedRecord(kFireAlarm, 2009, 12, 29, 3)),
        "", "7", "not hex at all \x01\x02\xFF", std::string("2C\0\0FF", 6), std::string(70000, 'F'), "2c0500",
        HexLine(DatedRecord(kDoorOpen, 2009, 12, 30)) + "with text after it",
    };
    ASSERT_TRUE(WriteLogFile(path, lines));
    Run([&](ViewerWindow& v) {
        ASSERT_EQ(int(lines.size()), v.ItemCount());
        // Text after a complete record does not spoil it: the file's last line is still read as a
        // door entry, and it stands on top.
        EXPECT_EQ("D\xF6rr \xF6ppnad", v.Titles().front());
        EXPECT_EQ("Larm brand", v.Titles().back());
        // The filter has to get through the texts of the damaged entries. What it finds is left
        // unchecked; what counts is that clearing and searching again brings back an entry for
        // each line.
        v.SetText(1100, "x");
        v.Click(1097);
        v.Click(1099);
        v.Click(1097);
        EXPECT_EQ(int(lines.size()), v.ItemCount());
    });
}

TEST_F(EventLogViewer, AMissingFileOpensEmptyWithNothingToPrint)
{
    // No log is written, so the path names no file. The viewer must still open and run.
    Run([&](ViewerWindow& v) {
        EXPECT_EQ(0, v.ItemCount());
        EXPECT_FALSE(v.PrintEnabled());
    });
}

TEST_F(EventLogViewer, AnEntryTallerThanAListItemIsShownWhole)
{
    ASSERT_TRUE(WriteLogFile(path, {HexLine(DatedRecord(kAlarm, 2010, 1, 1, 3)), HexLine(Record{kTall}),
                                    HexLine(DatedRecord(kFireAlarm, 2009, 12, 29, 0))}));
    Run([&](ViewerWindow& v) {
        // Titles gives one title per entry although the tall entry takes several items, so the
        // count of items is checked separately.
        EXPECT_EQ((Titles{"Larm brand", "L\xE5ng post", "Larm"}), v.Titles());
        ASSERT_GT(v.ItemCount(), 3);
        // The tall entry's items follow each other, each within the item limit, all 25 lines in order.
        int next = 0, height = 0;
        // The first and last items belong to the two short entries; those between are the tall
        // one's.
        for (int i = 1; i + 1 < v.ItemCount(); ++i) {
            const LogListRow& row = v.Row(i);
            EXPECT_EQ("L\xE5ng post", row.entry->lines[0].str());
            EXPECT_EQ(next, row.firstLine);
            next += row.lineCount;
            int h = int(SendMessageA(v.Item(1105), LB_GETITEMHEIGHT, WPARAM(i), 0));
            // A list box stores the height of an owner-drawn item up to 255 pixels, which is why a
            // tall entry has to be divided.
            EXPECT_LE(h, 255);
            height += h;
        }
        EXPECT_EQ(25, next);
        // As tall as the entry: the bold title, 24 normal lines and half a line.
        LogLineHeights h = ListHeights(v);
        // The half line after the entry is counted once, in its last item; adding it to each item
        // would make the sum too large.
        EXPECT_EQ(h.bold + 24 * h.normal + h.normal / 2, height);
        EXPECT_GT(height, 255);
        // The continuation items are painted in the entry's colours (white), the next one in its own.
        EXPECT_EQ(RGB(0, 0, 255), v.ItemPixel(v.ItemCount() - 1, 5, 1));
        // Item 2 is a continuation without the title, so the black text found there comes from the
        // entry's ordinary lines.
        EXPECT_TRUE(v.ItemHasColour(2, RGB(0, 0, 0)));
    });
}

TEST_F(EventLogViewer, ALogLongerThanTheViewerTakesShowsItsNewestEntriesAndSaysSo)
{
    // Older fire alarms, then as many alarms as the viewer lists.
    std::vector<std::string> lines(3, HexLine(DatedRecord(kFireAlarm, 2009, 12, 29, 0)));
    // Three fire alarms, kMaxLogViewerEntries - 1 alarms and one service line make three lines
    // more than the viewer lists. The fire alarms come first in the file, so they are the ones
    // left out.
    lines.insert(lines.end(), kMaxLogViewerEntries - 1, HexLine(DatedRecord(kAlarm, 2010, 1, 1, 3)));
    lines.push_back(HexLine(Record{kUndated}));
    ASSERT_TRUE(WriteLogFile(path, lines));
    // Held by pointer so that reset() can end this script before the one for the second run is
    // made.
    auto boxes = std::make_unique<MessageBoxScript>();
    boxes->Expect(IDS_LOG_TOO_MANY_LINES);
    Run([&](ViewerWindow& v) {
        ASSERT_EQ(int(kMaxLogViewerEntries), v.ItemCount());
        EXPECT_EQ("Service", v.Row(0).entry->lines[0].str()) << "the newest first";
        EXPECT_EQ("Larm", v.Row(v.ItemCount() - 1).entry->lines[0].str()) << "the oldest lines are left out";
        // Of the titles in this log only the left-out fire alarms contain "brand", so a hit would
        // mean that they are still searched.
        v.SetText(1100, "brand");
        v.Click(1097);
        EXPECT_EQ(0, v.ItemCount()) << "nor found by a filter";
    });
    std::vector<MessageBoxCall> calls = boxes->Calls();
    // The run held both the opening and a search, so a note repeated by the search would make this
    // two.
    ASSERT_EQ(1u, calls.size()) << "told once, when the viewer opens";
    EXPECT_NE(-1, calls[0].text.Find("100000")) << calls[0].text.c_str();
    EXPECT_NE(-1, calls[0].text.Find("100003")) << calls[0].text.c_str();
    boxes.reset();

    // A log within the limit says nothing.
    lines.erase(lines.begin(), lines.begin() + 3);
    // Without the three fire alarms the log has exactly kMaxLogViewerEntries lines: a log right at
    // the limit is shown whole and without a note.
    ASSERT_TRUE(WriteLogFile(path, lines));
    MessageBoxScript none;
    Run([&](ViewerWindow& v) { EXPECT_EQ(int(kMaxLogViewerEntries), v.ItemCount()); });
    EXPECT_TRUE(none.Calls().empty());
}

namespace {
// A disk whose reads fail once this many bytes have been read.
DWORD gBytesBeforeReadError = 0;

// Stands in for ReadFile when a log is read: it hands out real bytes until the allowance is used
// up, then fails on the next call.
BOOL FailingLogReader(HANDLE file, void* data, DWORD size, DWORD* done)
{
    *done = 0;
    // Success with zero bytes is how ReadFile reports the end of a file, so the failure must be
    // FALSE with an error code or the log would merely look shorter.
    if (gBytesBeforeReadError == 0) {
        ::SetLastError(ERROR_READ_FAULT);
        return FALSE;
    }
    // The request is cut to what is left. With 78 bytes allowed, a request for 4096 returns 78 or
    // fewer, and an allowance of 0 makes the following call fail.
    BOOL ok = ::ReadFile(file, data, std::min(size, gBytesBeforeReadError), done, nullptr);
    gBytesBeforeReadError -= *done;
    return ok;
}
}

TEST_F(EventLogViewer, ALogReadOnlyInPartSaysWhatTheListShows)
{
    // A line's digits plus its CR and LF.
    const DWORD lineBytes = kLogLineDigits + 2;
    struct Case {
        const char* what;
        // A function, so that the file and the reader are set up when the case's turn comes and
        // not when the table is built.
        std::function<void()> makeLog;
        UINT note;
        Titles titles;
    } cases[] = {
        {"a file larger than 1 GB",
         [&] { ASSERT_TRUE(TempDir::MakeSparseFile(path, kMaxLogFileSize + 1)); }, IDS_LOG_TOO_LARGE, {}},
        // The error comes inside the third line: the two before it are listed, the cut one is not.
        {"a read error part-way",
         [&] {
             WriteStandardLog();
             // Two whole lines and ten characters of the third can be read.
             gBytesBeforeReadError = 2 * lineBytes + 10;
             SetLogFileReaderForTests(&FailingLogReader);
         },
         IDS_LOG_READ_PARTIAL, {"Larm", "Larm brand"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside the lambda ends only the lambda; this wrapper carries the failure on
        // and ends the test.
        ASSERT_NO_FATAL_FAILURE(c.makeLog());
        auto boxes = std::make_unique<MessageBoxScript>();
        boxes->Expect(c.note);
        Run([&](ViewerWindow& v) {
            EXPECT_EQ(c.titles, v.Titles());
            EXPECT_EQ(!c.titles.empty(), v.PrintEnabled());
        });
        // The reader is a program-wide setting. Left in place, it would make later log reads fail.
        SetLogFileReaderForTests(nullptr);
        std::vector<MessageBoxCall> calls = boxes->Calls();
        ASSERT_EQ(1u, calls.size()) << "told once, when the viewer opens";
        EXPECT_EQ(c.note, calls[0].id);
        boxes.reset();
        ::DeleteFileA(path);
    }
}
