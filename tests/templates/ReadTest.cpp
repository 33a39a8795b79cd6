// Templates written by the test writer and read back: body tokens, the page tree, controls,
// log definitions and events.
#include <climits>
#include "tests/templates/ReadFixture.h"
#include "forms/Button.h"
#include "forms/Events.h"
#include "forms/Frame.h"
#include "forms/Names.h"
#include "forms/Page.h"
#include "forms/Picture.h"
#include "forms/Text.h"
#include "forms/Visual.h"
#include "tests/common/SampleSystem.h"
#include "tests/conversions/BmpWriter.h"

using namespace TemplateFormat;

namespace {
// The controls come in the order the template wrote them, which is why the tests can index the
// result by position.
std::vector<Visual*> Controls(Form& form, int page)
{
    std::vector<Visual*> out;
    form.GetPageControls(out, page);
    return out;
}

// Dialog units to pixels: a quarter of the base width across, an eighth of the base height down.
// The shift rounds negative values downwards where a division would round towards zero: with a
// base width of 7, x = -1 gives -7 >> 2 = -2, not -1. The expected rectangles with negative
// corners depend on this.
DialogRect Pixels(DialogRect units)
{
    LONG base = GetDialogBaseUnits();
    int bx = LOWORD(base), by = HIWORD(base);
    return {(units.x * bx) >> 2, (units.y * by) >> 3, (units.cx * bx) >> 2, (units.cy * by) >> 3};
}

void ExpectRect(DialogRect units, const Visual* v)
{
    DialogRect px = Pixels(units);
    CRect r = v->GetRect();
    EXPECT_EQ(px.x, r.left);
    EXPECT_EQ(px.y, r.top);
    EXPECT_EQ(px.cx, r.Width());
    EXPECT_EQ(px.cy, r.Height());
}

// One expected entry of the page tree, which is a flat list in pre-order. For a page, index is its
// page number; for the root or a group, it is the list position just past its last descendant.
struct Tree {
    const char* name;
    int page;  // page index, -1 for the root and groups
    int index;
};

void ExpectTree(const std::vector<Tree>& expected, const TemplateRead& r)
{
    // The sizes must agree before the loop indexes r.tree. A failed assertion leaves this helper
    // but not the test that called it.
    ASSERT_EQ(expected.size(), r.tree.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(expected[i].name, r.tree[i].name) << i;
        EXPECT_EQ(expected[i].index, r.tree[i].index) << i;
        if (expected[i].page < 0)
            EXPECT_EQ(nullptr, r.tree[i].page) << i;
        else
            EXPECT_EQ(r.form->GetPage(expected[i].page), r.tree[i].page) << i;
    }
}
}  // namespace

class TemplateRoundTrip : public ReadFixture {
protected:
    // The event table is global and outlives the form, so it is emptied here, after the test body,
    // to keep one test's events out of the next.
    ~TemplateRoundTrip() override { theEvents.RemoveAll(); }
};

TEST_F(TemplateRoundTrip, SmallestTemplate)
{
    TemplateWriter w("S", "R");
    w.EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_STREQ("S", r.form->GetSystemName());
    EXPECT_EQ(0, r.form->GetPageCount());
    // A root without children still ends at 1, the position just after itself.
    ExpectTree({{"R", -1, 1}}, r);
    EXPECT_EQ(-1, r.form->fileIdAddress);
    EXPECT_EQ(-1, r.form->systemBlockAddress);
    EXPECT_FALSE(r.form->HasHelp());
    // The fixture presets the mode to -7, so 0 shows that a successful read stores a mode even
    // when the template names none.
    EXPECT_EQ(0, r.altTransferMode);
    EXPECT_TRUE(r.definitions.empty());
}

TEST_F(TemplateRoundTrip, PageTreeInPreOrderWithEndPositions)
{
    TemplateWriter w("S", "Root");
    w.Group("A");
    w.Page("P0");
    w.EndPage();
    w.Page("P1");
    w.EndPage();
    w.EndGroup();
    w.Page("P2");
    w.EndPage();
    w.EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    ASSERT_EQ(3, r.form->GetPageCount());
    // The list positions are Root 0, A 1, P0 2, P1 3, P2 4. Group A ends at 4, where P2 stands
    // outside it, and the root ends at 5, the length of the list.
    ExpectTree({{"Root", -1, 5}, {"A", -1, 4}, {"P0", 0, 0}, {"P1", 1, 1}, {"P2", 2, 2}}, r);
    EXPECT_STREQ("P1", r.form->GetPage(1)->GetName());
}

TEST_F(TemplateRoundTrip, NestedAndEmptyGroupsNumberPagesInFileOrder)
{
    TemplateWriter w("S", "Root");
    w.Page("P0");
    w.EndPage();
    w.Group("A").Group("B");
    w.Page("P1");
    w.EndPage();
    w.EndGroup().Group("Empty").EndGroup();
    w.Page("P2");
    w.EndPage();
    w.EndGroup();
    w.EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    // The positions run from Root at 0 to P2 at 6. B at 3 holds just P1 and ends at 5; Empty at 5
    // ends at 6, its own position plus one. A and the root both end at 7, since P2 closes the two
    // of them. Groups take no page number, so the pages count 0, 1, 2 across all levels.
    ExpectTree({{"Root", -1, 7}, {"P0", 0, 0}, {"A", -1, 7}, {"B", -1, 5}, {"P1", 1, 1}, {"Empty", -1, 6},
                {"P2", 2, 2}},
               r);
}

TEST_F(TemplateRoundTrip, BodyTokensRepeatAndTheLastCounts)
{
    TemplateWriter w("S", "R");
    w.FileIdAddress(0x10).SystemBlockAddress(0x20).AltTransferMode(7).HelpFile("old.hlp");
    w.FileIdAddress(0x1234).SystemBlockAddress(-1).HelpFile("KD375.HLP");
    w.EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(0x1234, r.form->fileIdAddress);
    EXPECT_EQ(-1, r.form->systemBlockAddress);  // a later "none" takes the address away
    // The template wrote 7, so a mode other than 0 comes back as 1.
    EXPECT_EQ(1, r.altTransferMode);
    EXPECT_TRUE(r.form->HasHelp());
    EXPECT_STREQ(GetProgramDir() + Names::HelpDir + "KD375.HLP", r.form->GetHelpFile());

    TemplateWriter off("S", "R");
    // An empty help file name written last withdraws the earlier one, just as -1 withdraws an
    // address.
    off.AltTransferMode(1).AltTransferMode(0).HelpFile("x.hlp").HelpFile("");
    off.EndBody().EventsTotal(0);
    r = Read(off);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(0, r.altTransferMode);
    EXPECT_FALSE(r.form->HasHelp());
}

TEST_F(TemplateRoundTrip, FileIdAndSystemBlockReadAnywhereInTheMemoryOrNowhere)
{
    // A negative address means the template has none.
    const struct {
        int fileId, systemBlock;
    } cases[] = {{0, 0}, {-1, -1}, {-2, -5}, {INT_MIN, -1}, {kMemoryBytes - 8, kMemoryBytes - 8}, {0xFFFF0, 0x12345}};
    for (const auto& c : cases) {
        TemplateWriter w("S", "R");
        w.FileIdAddress(c.fileId).SystemBlockAddress(c.systemBlock);
        w.EndBody().EventsTotal(0);
        TemplateRead r = Read(w);
        ASSERT_TRUE(r.form) << c.fileId;
        // Negative values come back as written: -2 and INT_MIN are not turned into -1, so code
        // that uses the address must test for below zero and not compare with -1.
        EXPECT_EQ(c.fileId, r.form->fileIdAddress);
        EXPECT_EQ(c.systemBlock, r.form->systemBlockAddress);
    }
}

TEST_F(TemplateRoundTrip, PlainControlsWithRectanglesCaptionsAndFlags)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Text("Text \xE5\xE4\xF6", {4, 8, 40, 12});
    w.Frame("Ram", {-1, -3, 101, 55}, StartsDisabled);
    // Registered leaves no trace in the control's flags either: the check below expects the
    // initial flags without kVisible and nothing more.
    w.Button("Knapp", {7, 9, 33, 14}, StartsHidden | Registered | NoAutoScroll | Multiline | Password);
    w.Text("", {0, 0, 0, 0}, StartsDisabled | StartsHidden);
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(4u, c.size());
    EXPECT_TRUE(dynamic_cast<Text*>(c[0]));
    EXPECT_TRUE(dynamic_cast<Frame*>(c[1]));
    EXPECT_TRUE(dynamic_cast<Button*>(c[2]));
    EXPECT_STREQ("Text \xE5\xE4\xF6", c[0]->GetCaption());
    EXPECT_STREQ("Ram", c[1]->GetCaption());
    EXPECT_STREQ("", c[3]->GetCaption());
    ExpectRect({4, 8, 40, 12}, c[0]);
    ExpectRect({-1, -3, 101, 55}, c[1]);
    ExpectRect({7, 9, 33, 14}, c[2]);
    EXPECT_EQ(Visual::kInitialFlags, c[0]->GetFlags());
    EXPECT_EQ(Visual::kInitialFlags & ~Visual::kEnabled, c[1]->GetFlags());
    // the edit-box flags mean nothing on a button
    EXPECT_EQ(Visual::kInitialFlags & ~Visual::kVisible, c[2]->GetFlags());
    // StartsDisabled and StartsHidden each clear their own bit, and with both gone kAllowed is
    // what remains of the initial flags.
    EXPECT_EQ(Visual::kAllowed, c[3]->GetFlags());
}

TEST_F(TemplateRoundTrip, OptionListsAndPrintHeadingsBelongToTheForm)
{
    TemplateWriter w("S", "R");
    w.Page("P0");
    w.PrintHeading("F\xF6rsta");
    EXPECT_EQ(0, w.OptionList({{"Av", "0"}, {"P\xE5", "1"}}));
    w.EndPage();
    w.Page("P1");
    // An empty list still takes an index, so lists that follow it keep the numbers the writer gave
    // them.
    EXPECT_EQ(1, w.OptionList({}));
    // A third list written by hand with a count of 0, which brings the form's total to 3 although
    // one list alone has entries.
    w.Byte(TemplateFormat::OptionList).Int(0);
    w.PrintHeading("");
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(3, r.form->GetItemListCount());
    auto& headings = r.form->GetPrintHeadings();
    ASSERT_EQ(2u, headings.size());
    EXPECT_STREQ("F\xF6rsta", headings[0].text);
    EXPECT_EQ(0, headings[0].position);
    EXPECT_STREQ("", headings[1].text);
    // Option lists and headings stand inside the page in the file but do not become controls of
    // it.
    EXPECT_TRUE(Controls(*r.form, 0).empty());
}

TEST_F(TemplateRoundTrip, LogDefinitionsAndEventTitles)
{
    TemplateWriter w("S", "R");
    w.LogDefinitions({{0x01, {{22, "Inbrott\n"}, {23, "1"}}}, {0x10, {{22, "Tillkoppling"}}}});
    // Code 1 occurs in both sections, so its entries are appended to those read before. Code 0x20
    // has no entries but must still get a definition, and -3 shows that a code may be negative.
    w.LogDefinitions({{0x01, {{22, "Igen\n\n"}, {24, "8"}}}, {0x20, {}}, {-3, {{0, "noll"}, {255, "max"}}}});
    w.Byte(LogDefinitionsStart).Byte(kLogSectionEnd);  // an empty section
    w.Byte(LogDefinitionsStart).Byte(7);               // a section may end on any other byte
    w.EndBody().EventsTotal(0);
    CStringList before = EventTitles;
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    // The codes are 1, 0x10, 0x20 and -3, with the repeated 1 counted once. The count is checked
    // before the definitions are indexed.
    ASSERT_EQ(4u, r.definitions.size());
    auto& one = r.definitions[0x01];
    // Two entries from each section, in file order: kinds 22 and 23, then 22 and 24.
    ASSERT_EQ(4u, one.size());
    EXPECT_EQ(22, one[0].kind);
    EXPECT_STREQ("Inbrott\n", one[0].text);
    EXPECT_EQ(23, one[1].kind);
    EXPECT_STREQ("Igen\n\n", one[2].text);
    EXPECT_EQ(24, one[3].kind);
    EXPECT_TRUE(r.definitions[0x20].empty());
    ASSERT_EQ(2u, r.definitions[-3].size());
    EXPECT_EQ(0, r.definitions[-3][0].kind);
    EXPECT_EQ(255, r.definitions[-3][1].kind);

    std::vector<CString> added;
    // The old count is the index of the first title this read added. If none was added the
    // position is null and the loop does not run.
    POSITION pos = EventTitles.FindIndex(before.GetCount());
    while (pos) added.push_back(EventTitles.GetNext(pos));
    // The texts of kinds 22 and 0 here, each the first of its definition, become titles, while
    // those of kinds 23, 24 and 255 do not. One newline is taken off the end, so "Igen" with two
    // keeps one. The order is that of the file, with code -3 last.
    std::vector<CString> expected = {"Inbrott", "Tillkoppling", "Igen\n", "noll"};
    EXPECT_EQ(expected, added);
    Read(w);  // a second read adds them again
    // Titles gather across reads with no check for duplicates: four from each of the two reads
    // make 8.
    EXPECT_EQ(before.GetCount() + 8, EventTitles.GetCount());
}

TEST_F(TemplateRoundTrip, EventsAreStoredWithTheirActionsAndMarkTheirSources)
{
    TemplateWriter w("S", "R");
    int p0 = w.Page("P0");
    int label = w.Text("label", {0, 0, 10, 10}, Registered);
    int button = w.Button("go", {0, 20, 10, 10}, Registered);
    int quiet = w.Text("quiet", {0, 40, 10, 10}, Registered);
    w.Text("unregistered", {0, 60, 10, 10});
    w.EndPage();
    // Each event gives its code, its source, a second control, a text and then its actions. The
    // actions use the same layout, with a page index as the last field where one is needed.
    w.EndBody().Events({
        {49, button, 0, "", {{61, label}, {65, label, 0, "clicked"}, {72, 0, 0, "sig"}}},
        {59, 0, 0, "sig", {{74, 0, 0, "", p0}, {67, quiet, button}}},
        {43, quiet, 0, "", {}},  // no actions: stores nothing, still marks its source
        {53, label, quiet, "", {{60, label}}},
        {58, label, 0, "lit", {{63, button}}},
    });
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    // Five events are written, but the one without actions is not stored.
    EXPECT_EQ(4, theEvents.GetEventCount());
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(4u, c.size());
    EXPECT_TRUE(c[0]->HasFlag(Visual::kHasEvents));
    EXPECT_TRUE(c[1]->HasFlag(Visual::kHasEvents));
    EXPECT_TRUE(c[2]->HasFlag(Visual::kHasEvents));
    EXPECT_FALSE(c[3]->HasFlag(Visual::kHasEvents));

    // Event 49 on the button hides the label (61), sets its caption (65) and raises the signal
    // "sig" (72). The signal matches event 59, which disallows page P0 (74) and copies the
    // button's caption to "quiet" (67). All of this has run by the time Fire returns.
    theEvents.Fire(c[1], 49, nullptr);
    EXPECT_FALSE(c[0]->IsVisible());
    EXPECT_STREQ("clicked", c[0]->GetCaption());
    EXPECT_FALSE(c[0]->HasFlag(Visual::kAllowed)) << "the signal disallowed the page";
    EXPECT_STREQ("go", c[2]->GetCaption()) << "the signal set the button's caption";
    CString lit = "lit";
    // The new text equals the "lit" of event 58, whose action 63 disables the button. The label is
    // hidden and disallowed by now, and its event still runs.
    c[0]->SetText(lit);
    EXPECT_FALSE(c[1]->HasFlag(Visual::kEnabled));
}

TEST_F(TemplateRoundTrip, CountsOfZeroOrLessStandForNoEntries)
{
    TemplateWriter w("S", "R");
    w.Page("P0");
    int label = w.Text("label", {0, 0, 10, 10}, Registered);
    int button = w.Button("go", {0, 20, 10, 10}, Registered);
    int quiet = w.Text("quiet", {0, 40, 10, 10}, Registered);
    // A negative count is read as an empty list and not as an error, and the list keeps its place:
    // the two written by hand and the real one make the 3 checked below.
    w.Byte(OptionList).Int(-1);
    w.Byte(OptionList).Int(INT_MIN);
    int list = w.OptionList({{"Av", "0"}});
    w.Listbox("l", {0, 60, 10, 10}, 0, {0x100 * 8, 8}, list);
    w.EndPage().EndBody();
    // Each event adds 1 and its action count to what is read: 1, -3, -1, 0, and the last one
    // reaches the total at 3.
    w.EventsTotal(2);
    w.Int(43).Int(quiet).Int(0);
    // The fields are written one by one because Event takes the actions themselves and could not
    // state a count of -5.
    w.Int(44).Int(label).Int(-5);
    w.Event({49, button, 0, "", {{61, label}}});
    w.Event({50, quiet, 0, "", {}});
    // The sum goes from 0 straight to 3 and never equals the total of 2, so the reader has to stop
    // at or above the total.
    w.Event({51, label, 0, "", {{63, button}, {61, quiet}}});
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form) << ::testing::PrintToString(r.boxes);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(3, r.form->GetItemListCount());
    // These are events 49 and 51. The ones with a count of 0 or -5 are read and dropped.
    EXPECT_EQ(2, theEvents.GetEventCount());  // those with actions
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(4u, c.size());
    // "quiet" is a source just in events 43 and 50, which have no actions, so its mark shows that
    // marking does not depend on the event being stored.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c[size_t(i)]->HasFlag(Visual::kHasEvents)) << i;
    theEvents.Fire(c[1], 49, nullptr);
    EXPECT_FALSE(c[0]->IsVisible());

    // A negative total reads no events at all.
    TemplateWriter none("S", "R");
    none.EndBody().EventsTotal(-3);
    TemplateRead n = Read(none);
    ASSERT_TRUE(n.form);
    // The two events of the form read before are gone as well, so a total below zero still
    // replaces the table.
    EXPECT_EQ(0, theEvents.GetEventCount());
}

TEST_F(TemplateRoundTrip, ANewTemplateReplacesTheEventsOfTheLast)
{
    TemplateWriter a("A", "R");
    a.Page("P");
    int t = a.Text("t", {0, 0, 1, 1}, Registered);
    a.EndPage().EndBody().Events({{49, t, 0, "", {{61, t}}}, {50, t, 0, "", {{61, t}}}});
    TemplateRead first = Read(a);
    ASSERT_TRUE(first.form);
    EXPECT_EQ(2, theEvents.GetEventCount());
    TemplateWriter b("B", "R");
    b.EndBody().EventsTotal(0);
    // The first form is still alive here, so it is the second read that empties the table and not
    // the destruction of the form.
    TemplateRead second = Read(b);
    ASSERT_TRUE(second.form);
    EXPECT_EQ(0, theEvents.GetEventCount());
}

TEST_F(TemplateRoundTrip, AFailedReadLeavesTheShownFormWorking)
{
    TemplateWriter a("A", "R");
    a.Page("P");
    int t = a.Text("t", {0, 0, 1, 1}, Registered);
    a.EndPage();
    a.LogDefinitions({{1, {{22, "Titel"}}}});
    a.AltTransferMode(1);
    // This template hides its control with action 61 and the failing one uses 60, so the check at
    // the end can tell whose event ran.
    a.EndBody().Events({{49, t, 0, "", {{61, t}}}});
    TemplateRead shown = Read(a);
    ASSERT_TRUE(shown.form);
    int titles = EventTitles.GetCount();

    // A template that fails deep inside: after its own events, at the checksum.
    TemplateWriter b("B", "R");
    b.Page("Q");
    int u = b.Text("u", {0, 0, 1, 1}, Registered);
    b.EndPage();
    b.LogDefinitions({{2, {{22, "Annan"}}}});
    b.AltTransferMode(0);
    b.EndBody().Events({{49, u, 0, "", {{60, u}}}});
    TemplateRead failed = Read(b, TemplateFrame{std::string(kTag, kTagSize), 1, true, 1});
    EXPECT_FALSE(failed.form);
    EXPECT_TRUE(failed.tree.empty());
    EXPECT_TRUE(failed.definitions.empty());
    // The failing template had set the mode to 0, yet the caller keeps its -7: the results are
    // handed over only when the whole read succeeds.
    EXPECT_EQ(-7, failed.altTransferMode);
    // "Annan" was read before the checksum failed, so its title must not stay in the global list.
    EXPECT_EQ(titles, EventTitles.GetCount());

    EXPECT_EQ(1, theEvents.GetEventCount());
    Visual* control = Controls(*shown.form, 0)[0];
    theEvents.Fire(control, 49, nullptr);
    EXPECT_FALSE(control->IsVisible()) << "the shown form's events still run";
}

TEST_F(TemplateRoundTrip, PicturesTakeTheirSizeFromTheBitmapOrTheTemplate)
{
    CreateDirectoryA(dir_ / "PICTURES", nullptr);
    std::string bmp = SampleSystem::BitmapBytes(37, 21);
    ASSERT_TRUE(TempDir::WriteFile(dir_.Path() + Names::PicturesDir + "logo.bmp", bmp.data(), bmp.size()));
    TemplateWriter w("S", "R");
    w.Page("P");
    // A width of 0 asks for the bitmap's own size. The height of 50 is then ignored: the control
    // is 37 by 21 plus its edges.
    w.Picture("logo.bmp", {4, 8, 0, 50});
    w.Picture("logo.bmp", {4, 8, 40, 12}, StartsDisabled);
    // With no bitmap to be found, the control becomes 30 by 30 pixels plus edges, whatever size
    // the template gives. It stays on the page with the file name as its caption.
    w.Picture("missing.bmp", {-4, 16, 40, 12});
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(3u, c.size());
    // A control is larger than its picture by an edge on both sides, hence twice the system's edge
    // width and height.
    int ex = 2 * GetSystemMetrics(SM_CXEDGE), ey = 2 * GetSystemMetrics(SM_CYEDGE);
    DialogRect at = Pixels({4, 8, 40, 12});
    EXPECT_EQ(CRect(at.x, at.y, at.x + 37 + ex, at.y + 21 + ey), c[0]->GetRect());
    EXPECT_EQ(CRect(at.x, at.y, at.x + at.cx + ex, at.y + at.cy + ey), c[1]->GetRect());
    DialogRect missing = Pixels({-4, 16, 40, 12});
    EXPECT_EQ(CRect(missing.x, missing.y, missing.x + 30 + ex, missing.y + 30 + ey), c[2]->GetRect());
    auto* a = dynamic_cast<Picture*>(c[0]);
    auto* b = dynamic_cast<Picture*>(c[1]);
    auto* none = dynamic_cast<Picture*>(c[2]);
    ASSERT_TRUE(a && b && none);
    // Checked first, since two null pictures would also pass the comparison that follows.
    EXPECT_NE(nullptr, a->GetPicture());
    EXPECT_EQ(a->GetPicture(), b->GetPicture()) << "one bitmap for one name";
    EXPECT_EQ(nullptr, none->GetPicture());
    EXPECT_STREQ("missing.bmp", none->GetCaption());
    EXPECT_FALSE(b->HasFlag(Visual::kEnabled));
}

TEST_F(TemplateRoundTrip, ACompressedPictureReadsWithoutAMessageAndSizesItsControl)
{
    CreateDirectoryA(dir_ / "PICTURES", nullptr);
    BmpLayout rle;
    rle.width = 5;
    rle.height = 3;
    rle.bitCount = 8;
    rle.colorsUsed = 2;
    rle.compression = BI_RLE8;
    rle.pixels = {5, 1, 0, 0, 5, 0, 0, 0, 5, 1, 0, 1};
    std::vector<BYTE> bmp = BmpWriter::Make(rle);
    ASSERT_TRUE(TempDir::WriteFile(dir_.Path() + Names::PicturesDir + "rle.bmp", bmp.data(), bmp.size()));
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Picture("rle.bmp", {4, 8, 0, 0});
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_TRUE(r.boxes.empty());
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(1u, c.size());
    int ex = 2 * GetSystemMetrics(SM_CXEDGE), ey = 2 * GetSystemMetrics(SM_CYEDGE);
    // The size is the bitmap's 5 by 3 plus edges. A picture that could not be loaded would have
    // given 30 by 30 instead.
    EXPECT_EQ(5 + ex, c[0]->GetRect().Width());
    EXPECT_EQ(3 + ey, c[0]->GetRect().Height());
}

TEST_F(TemplateRoundTrip, EveryEventAndActionCodeWithItsPayload)
{
    // Payloads as the format lays them out: c a control index, p a page index, s a text.
    struct Code {
        int code;
        const char* payload;
    };
    const Code events[] = {{42, "c"},  {43, "c"},  {44, "c"},  {45, "c"},  {46, "c"}, {47, "c"},
                           {48, "c"},  {49, "c"},  {50, "c"},  {51, "c"},  {52, "c"}, {53, "cc"},
                           {54, "cc"}, {55, "cs"}, {56, "cc"}, {57, "cc"}, {58, "cs"}, {59, "s"}};
    const Code actions[] = {{60, "c"},  {61, "c"},  {62, "c"},  {63, "c"}, {64, "c"}, {65, "cs"}, {66, "cc"},
                            {67, "cc"}, {68, "cs"}, {69, "cc"}, {70, "cc"}, {71, "s"}, {72, "s"}, {73, "p"},
                            {74, "p"}};
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Text("a", {0, 0, 1, 1}, Registered);
    w.Text("b", {0, 0, 1, 1}, Registered);
    w.EndPage().EndBody();
    // Writes one field for each letter. Every control index is 1, the text "b", and every page
    // index is 0, the single page, so control 0 must end up without a mark.
    auto payload = [&](const char* p) {
        for (; *p; ++p) {
            if (*p == 's')
                w.String("text");
            else
                w.Int(*p == 'c' ? 1 : 0);
        }
    };
    int n = int(sizeof actions / sizeof actions[0]);
    // Each event counts as itself plus its actions: 18 events of 1 + 15 make a total of 288.
    w.EventsTotal(int(sizeof events / sizeof events[0]) * (1 + n));
    for (const Code& e : events) {
        w.Int(e.code);
        payload(e.payload);
        w.Int(n);
        for (const Code& a : actions) {
            w.Int(a.code);
            payload(a.payload);
        }
    }
    TemplateRead r = Read(w);
    // The fields follow each other without separators, so a payload read too long or too short
    // would make the reader take the next code from the wrong place.
    ASSERT_TRUE(r.form);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(18, theEvents.GetEventCount());
    EXPECT_TRUE(Controls(*r.form, 0)[1]->HasFlag(Visual::kHasEvents));
    EXPECT_FALSE(Controls(*r.form, 0)[0]->HasFlag(Visual::kHasEvents)) << "only sources are marked";
}
