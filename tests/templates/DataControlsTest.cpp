// Data controls read back: their items, characters, patterns, limits, option lists, radio groups,
// shared items and print-heading positions; and the sample system as a whole.
#include "tests/templates/ReadFixture.h"
#include "forms/CheckboxCH.h"
#include "forms/EditLimits.h"
#include "forms/Editbox.h"
#include "forms/Events.h"
#include "forms/Listbox.h"
#include "forms/Names.h"
#include "forms/Page.h"
#include "forms/Radiobutton.h"
#include "forms/Radiogroup.h"
#include "forms/Button.h"
#include "forms/Text.h"
#include <set>
#include <typeinfo>
#include "tests/common/DebugLogCapture.h"
#include "tests/common/SampleSystem.h"

using namespace TemplateFormat;

namespace {
// Stands in wherever a test doesn't care about position. The four numbers are x, y, width and
// height in dialog units, so controls sharing it simply lie on top of each other.
const DialogRect kRect = {4, 8, 40, 12};

// Pages count from 0. The tests index the result by the order in which the controls were written,
// and radio buttons are missing from it because they are reached through their group. The pointers
// are used only while the TemplateRead holding the form is alive.
std::vector<Visual*> Controls(Form& form, int page)
{
    std::vector<Visual*> out;
    form.GetPageControls(out, page);
    return out;
}

// Type and flags are cut to a byte on the expected side, so a test may pass the wide values it
// wrote. The null check is fatal only to this helper: the calling test carries on after it.
void ExpectItem(const TemplateItem& expected, const DataItem* item)
{
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(expected.address, item->GetAddress().GetValue());
    EXPECT_EQ(expected.size, item->GetSize().GetValue());
    EXPECT_EQ(BYTE(expected.type), item->type);
    EXPECT_EQ(BYTE(expected.flags), item->flags);
    EXPECT_STREQ(expected.text, item->GetText());
}

// A wrong kind is recorded as a failure and comes back as null, since a fatal assertion can't be
// used in a function that returns a value. Callers therefore assert the pointers before using
// them.
template <class T>
T* As(Visual* v)
{
    T* t = dynamic_cast<T*>(v);
    EXPECT_NE(nullptr, t);
    return t;
}
}  // namespace

class DataControls : public ReadFixture {
protected:
    // theEvents is global and outlives the form a test reads, so it is emptied here. A destructor
    // also runs after a fatal assertion has ended the test early.
    ~DataControls() override { theEvents.RemoveAll(); }
};

TEST_F(DataControls, CheckBoxesWithTheirItemsAndCharacters)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    // Item addresses and sizes count bits: 0x200 * 8 + 3 is bit 3 of byte 0x200, and the size of 1
    // takes that single bit.
    w.Checkbox("Aktiv", kRect, StartsDisabled, {0x200 * 8 + 3, 1, 4, 0, "1"}, '1', '0');
    w.Checkbox("Ja/Nej", kRect, 0, {0x201 * 8, 8, 0x7705, 0x0102, "N"}, 'J', 'N');
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(2u, c.size());
    auto* a = As<CheckboxCH>(c[0]);
    auto* b = As<CheckboxCH>(c[1]);
    ASSERT_TRUE(a && b);
    ExpectItem({0x200 * 8 + 3, 1, 4, 0, "1"}, a->GetItem());
    ExpectItem({0x201 * 8, 8, 5, 2, "N"}, b->GetItem());  // only the low bytes of type and flags
    EXPECT_EQ('1', a->GetCheckedChar());
    EXPECT_EQ('0', a->GetUncheckedChar());
    EXPECT_EQ('J', b->GetCheckedChar());
    EXPECT_EQ('N', b->GetUncheckedChar());
    // The template stores the exception and the control stores the normal state, so StartsDisabled
    // shows up as kEnabled being absent.
    EXPECT_FALSE(a->HasFlag(Visual::kEnabled));
    EXPECT_STREQ("Ja/Nej", b->GetCaption());
    EXPECT_EQ(2, r.form->items.GetCount());
}

TEST_F(DataControls, EditBoxesWithPatternsLimitsAndStyles)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Editbox("Namn", kRect, Registered, {0x100 * 8, 160, 5, 2, "Kalle"}, 0);
    // The limits are written in the order most characters, fewest characters, highest value,
    // lowest value. The pattern 0x301 has a second byte set, and only its low byte, 1, is expected
    // back.
    w.Editbox("Tal", kRect, Multiline | NoAutoScroll, {0x120 * 8, 16, 0, 0, "0"}, 0x301, {5, 1, 65535, -10});
    // Zero and kNoLimit must stay distinct: the two zeros here have to set kMaxChars and
    // kMinValue, while the two kNoLimit entries set nothing.
    w.Editbox("Kod", kRect, Password, {0x124 * 8, 16, 7, 0, ""}, 2, {0, kNoLimit, kNoLimit, 0});
    // The top bit of the address marks a value kept outside the device memory. The remaining 8 is
    // its offset there, and the size may be 0.
    w.Editbox("Fritt", kRect, StartsHidden, {int(0x80000000u | 8), 0, 5, 0, "anteckning"}, 255,
              {kNoLimit, kNoLimit, 7, kNoLimit});
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(4u, c.size());
    auto* name = As<Editbox>(c[0]);
    auto* number = As<Editbox>(c[1]);
    auto* key = As<Editbox>(c[2]);
    auto* free = As<Editbox>(c[3]);
    ASSERT_TRUE(name && number && key && free);

    ExpectItem({0x100 * 8, 160, 5, 2, "Kalle"}, name->GetItem());
    EXPECT_EQ(0, name->GetPatternType());
    EXPECT_EQ(-1, name->GetMaxChars());
    EXPECT_EQ(nullptr, name->GetLimits()) << "no limits at all";
    // This box was written as Registered, which concerns its index for events and leaves no trace
    // in the control's own flags.
    EXPECT_EQ(Visual::kInitialFlags, name->GetFlags());

    EXPECT_EQ(1, number->GetPatternType()) << "the low byte of the pattern int";
    EXPECT_EQ(5, number->GetMaxChars());
    ASSERT_NE(nullptr, number->GetLimits());
    const EditLimits& l = *number->GetLimits();
    EXPECT_EQ(EditLimits::kMaxChars | EditLimits::kMinChars | EditLimits::kMaxValue | EditLimits::kMinValue, l.flags);
    EXPECT_EQ(1, l.minChars);
    EXPECT_EQ(65535, l.maxValue);
    EXPECT_EQ(-10, l.minValue);
    EXPECT_TRUE(number->HasFlag(Visual::kMultiline | Visual::kNoAutoScroll));
    EXPECT_FALSE(number->HasFlag(Visual::kPassword));

    EXPECT_EQ(0, key->GetMaxChars()) << "a limit of 0 is a real limit";
    ASSERT_NE(nullptr, key->GetLimits());
    EXPECT_EQ(EditLimits::kMaxChars | EditLimits::kMinValue, key->GetLimits()->flags);
    EXPECT_TRUE(key->HasFlag(Visual::kPassword));
    EXPECT_FALSE(key->HasFlag(Visual::kMultiline));

    EXPECT_EQ(255, free->GetPatternType());
    // Having a limits object doesn't imply a character limit: only the highest value is set here,
    // so -1 still means none.
    EXPECT_EQ(-1, free->GetMaxChars());
    ASSERT_NE(nullptr, free->GetLimits());
    EXPECT_EQ(EditLimits::kMaxValue, free->GetLimits()->flags);
    EXPECT_FALSE(free->IsVisible());
    EXPECT_TRUE(free->GetItem()->GetAddress().IsVirtual());
    EXPECT_NE(nullptr, r.form->items.Find(int(0x80000000u | 8)));
}

TEST_F(DataControls, ListBoxesShowTheirOptionList)
{
    TemplateWriter w("S", "R");
    w.Page("P0");
    // The number returned is how a list box refers to its list. This list is written on page 0 and
    // used on page 1, so option lists belong to the form and not to a page.
    int types = w.OptionList({{"Inbrott", "0"}, {"Brand", "1"}, {"Sabotage", "2"}});
    w.EndPage();
    w.Page("P1");
    int empty = w.OptionList({});
    w.Listbox("Typ", kRect, 0, {0x210 * 8, 8, 0, 0, "1"}, types);
    w.Listbox("Tom", kRect, 0, {0x211 * 8, 8, 0, 0, ""}, empty);
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 1);
    ASSERT_EQ(2u, c.size());
    auto* type = As<Listbox>(c[0]);
    auto* none = As<Listbox>(c[1]);
    ASSERT_TRUE(type && none);
    ASSERT_EQ(3, type->GetOptionCount());
    EXPECT_STREQ("Brand", type->GetOptions()->GetAt(1).text);
    EXPECT_STREQ("2", type->GetOptions()->GetAt(2).value);
    // The item's default "1" is looked up among the option values, where it belongs to "Brand" at
    // index 1.
    EXPECT_EQ(1, type->GetSelection());
    EXPECT_EQ(0, none->GetOptionCount());
    // The empty list counts too; otherwise the numbers of lists written after it would shift.
    EXPECT_EQ(2, r.form->GetItemListCount());
}

TEST_F(DataControls, RadioButtonsJoinTheirGroupAndStayOutOfThePageOrder)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Editbox("e", kRect, 0, {0x10 * 8, 8, 0, 0, ""}, 1);
    // The group has to be written first, because each button names it by the number returned here.
    int group = w.Radiogroup("L\xE4ge", Registered | StartsDisabled, {0x230 * 8, 8, 0, 2, "1"});
    w.Radiobutton("Av", {8, 10, 40, 12}, 0, "0", group);
    w.Radiobutton("Skal", {8, 30, 40, 12}, Registered, "1", group);
    w.Radiobutton("Hel", {60, 50, 40, 12}, StartsHidden, "2", group);
    w.Button("b", kRect);
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto c = Controls(*r.form, 0);
    ASSERT_EQ(3u, c.size()) << "edit box, group, button";
    auto* g = As<Radiogroup>(c[1]);
    ASSERT_TRUE(g);
    EXPECT_NE(nullptr, dynamic_cast<Button*>(c[2]));
    ExpectItem({0x230 * 8, 8, 0, 2, "1"}, g->GetItem());
    EXPECT_STREQ("L\xE4ge", g->GetCaption());
    ASSERT_EQ(3u, g->GetButtons().size());
    EXPECT_STREQ("Av", g->GetButtons()[0]->GetCaption());
    EXPECT_STREQ("2", g->GetButtons()[2]->GetButtonValue());
    EXPECT_EQ(g, g->GetButtons()[1]->GetGroup());
    EXPECT_EQ(g->GetButtons()[1], g->GetSelected()) << "the button of the default value";
    EXPECT_FALSE(g->GetButtons()[2]->IsVisible());
    // the group spans its buttons from the page origin
    DialogRect last = DialogUnitsToPixels({60, 50, 40, 12});
    // Right and bottom come from the third button, which reaches furthest both ways: 60 + 40
    // across and 50 + 12 down in dialog units. It counts although it starts hidden. Each part is
    // converted to pixels before adding, so rounding matches.
    EXPECT_EQ(CRect(0, 0, last.x + last.cx, last.y + last.cy), g->GetRect());
}

TEST_F(DataControls, RecordsOfOneAddressShareTheItemAndTheLastWins)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Editbox("a", kRect, 0, {0x40 * 8, 8, 0, 0, "first"}, 1);
    w.Checkbox("b", kRect, 0, {0x40 * 8, 16, 1, 2, "second"});
    w.EndPage();
    w.Page("Q");
    // The third record sits on another page and in another kind of control, yet it still replaces
    // size, type, flags and text of the one item at bit 512.
    w.Radiogroup("c", 0, {0x40 * 8, 24, 9, 0, "third"});
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(1, r.form->items.GetCount());
    auto* a = As<Editbox>(Controls(*r.form, 0)[0]);
    auto* b = As<CheckboxCH>(Controls(*r.form, 0)[1]);
    auto* c = As<Radiogroup>(Controls(*r.form, 1)[0]);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetItem(), b->GetItem());
    EXPECT_EQ(a->GetItem(), c->GetItem());
    ExpectItem({0x40 * 8, 24, 9, 0, "third"}, a->GetItem());
}

TEST_F(DataControls, FieldsReachingTheEndOfTheMemoryAndFileOnlyValuesRead)
{
    const int kFileOnly = int(0x80000000u);
    // The first three end exactly at the memory's last bit: (kMemoryBytes - 1) * 8 + 7 + 1 equals
    // kMemoryBytes * 8. In the fourth, address plus size would make no sense as a place in memory,
    // so a range check must leave it out.
    const TemplateItem items[] = {
        {(kMemoryBytes - 1) * 8, 8, 0, 0, "1"},         // the last byte
        {(kMemoryBytes - 1) * 8 + 7, 1, 4, 0, "1"},     // the last bit
        {0, kMemoryBytes * 8, 5, 0, ""},                // the whole memory
        {kFileOnly | 0x7FFFFFFF, 0x7FFFFFFF, 5, 0, "x"},  // file-only values have no place there
    };
    TemplateWriter w("S", "R");
    w.Page("P");
    for (const TemplateItem& item : items) w.Editbox("e", kRect, 0, item, 0);
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    for (const TemplateItem& item : items) ExpectItem(item, r.form->items.Find(item.address));
}

TEST_F(DataControls, DeviceFieldsMayCoverTheMemoryAFewTimesOver)
{
    TemplateWriter w("S", "R");
    w.Page("P");
    // Records of one item count once, with the size read last.
    for (int i = 0; i < 10; ++i) w.Radiogroup("g", 0, {0, kMemoryBytes * 8, 5, 0, ""});
    // Shrinks the item at address 0 from the whole memory to 8 bits. Were each record counted, the
    // ten before it would already add up to ten times the memory.
    w.Radiogroup("g", 0, {0, 8, 5, 0, ""});
    // Three separate items that overlap. The furthest ends at (3 + kMemoryBytes - 4) * 8, still
    // inside the memory, and together they cover it nearly three times.
    for (int i = 1; i < 4; ++i) w.Radiogroup("g", 0, {i * 8, (kMemoryBytes - 4) * 8, 5, 0, ""});
    // File-only values take no room in the memory.
    for (int i = 0; i < 10; ++i) w.Radiogroup("g", 0, {int(0x80000000u) + i * 8, kMemoryBytes * 8, 5, 0, ""});
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    EXPECT_EQ(8, r.form->items.Find(0)->GetSize().GetValue());
}

TEST_F(DataControls, APasswordBoxDefaultStaysOutOfTheDebugLog)
{
    // Capturing must start before the read, which is when the replaced defaults are logged.
    DebugLogCapture log;
    TemplateWriter w("S", "R");
    w.Page("P");
    w.Editbox("kod", kRect, Password, {0x50 * 8, 16, 2, 0, "4711"}, 2);
    // An ordinary box on the password box's item. Replacing the default would log the old text, so
    // the secrecy has to follow the item and not the box being read.
    w.Editbox("kod igen", kRect, 0, {0x50 * 8, 16, 2, 0, "0815"}, 2);
    // The same replacement without a password box must be logged. Without this pair the test would
    // also pass if nothing were logged at all.
    w.Editbox("open", kRect, 0, {0x60 * 8, 16, 2, 0, "1111"}, 2);
    w.Editbox("open igen", kRect, 0, {0x60 * 8, 16, 2, 0, "2222"}, 2);
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    std::string lines = log.Lines();
    EXPECT_EQ(std::string::npos, lines.find("4711")) << lines;
    EXPECT_NE(std::string::npos, lines.find("1111 => 2222")) << lines;
}

TEST_F(DataControls, PrintHeadingsCountTheDataControlsBeforeThem)
{
    TemplateWriter w("S", "R");
    w.Page("P0");
    w.PrintHeading("A");
    w.Checkbox("c", kRect, 0, {8, 1, 4, 0, "1"});
    w.Text("t", kRect);
    int g = w.Radiogroup("g", Registered, {16, 8, 0, 0, "0"});
    w.Radiobutton("r", kRect, 0, "0", g);
    w.PrintHeading("B");
    w.EndPage();
    w.Page("P1");
    int list = w.OptionList({{"x", "1"}});
    w.Listbox("l", kRect, 0, {24, 8, 0, 0, "1"}, list);
    w.Editbox("e", kRect, 0, {32, 8, 0, 0, ""}, 1);
    w.PrintHeading("C");
    w.EndPage().EndBody().EventsTotal(0);
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    auto& h = r.form->GetPrintHeadings();
    ASSERT_EQ(3u, h.size());
    EXPECT_EQ(0, h[0].position);
    // The check box and the group count; the text and the radio button don't.
    EXPECT_EQ(2, h[1].position);
    // The count runs on across pages: 2 from P0, then the list box and the edit box. The option
    // list itself is no control.
    EXPECT_EQ(4, h[2].position);
}

TEST_F(DataControls, OnlyRegisteredControlsTakeAnIndex)
{
    TemplateWriter w("S", "R");
    w.Page("P0");
    w.Text("a", kRect, Registered);  // 0
    w.Text("b", kRect);
    w.Editbox("c", kRect, Registered, {8, 8, 0, 0, ""}, 1);  // 1
    w.EndPage();
    w.Page("P1");
    w.Button("d", kRect);
    int third = w.Checkbox("e", kRect, Registered, {16, 1, 4, 0, "0"});  // 2
    w.EndPage();
    ASSERT_EQ(2, third);
    // The event names its control by index 2. If unregistered controls took numbers as well, 2
    // would be the edit box "c" on the first page and the check box would be 4.
    w.EndBody().Events({{51, third, 0, "", {{61, 0}}}});
    TemplateRead r = Read(w);
    ASSERT_TRUE(r.form);
    Visual* check = Controls(*r.form, 1)[1];
    EXPECT_TRUE(check->HasFlag(Visual::kHasEvents));
    EXPECT_FALSE(Controls(*r.form, 1)[0]->HasFlag(Visual::kHasEvents));
}

TEST_F(DataControls, TheSampleSystemReads)
{
    // The picture has to be in place before the template is read. The result isn't checked here
    // because a missing folder makes the write below fail.
    CreateDirectoryA(dir_ / "PICTURES", nullptr);
    std::string bmp = SampleSystem::BitmapBytes(40, 40);
    ASSERT_TRUE(
        TempDir::WriteFile(dir_.Path() + Names::PicturesDir + SampleSystem::PictureFile, bmp.data(), bmp.size()));
    TemplateRead r = ReadBytes(SampleSystem::TemplateBytes());
    ASSERT_TRUE(r.form);
    EXPECT_STREQ(SampleSystem::SystemName, r.form->GetSystemName());
    ASSERT_EQ(4, r.form->GetPageCount());
    ASSERT_EQ(6u, r.tree.size());
    EXPECT_STREQ(SampleSystem::RootLabel, r.tree[0].name);
    EXPECT_STREQ("Larm", r.tree[2].name);
    EXPECT_EQ(5, r.tree[2].index);
    EXPECT_EQ(4u, r.definitions.size());
    EXPECT_GT(theEvents.GetEventCount(), 10);
    EXPECT_EQ(0x10, r.form->fileIdAddress);
    EXPECT_EQ(0, r.form->systemBlockAddress);
    // every control kind is there
    std::set<std::string> kinds;
    // The set keeps one entry per class, however many controls share it. typeid on the
    // dereferenced pointer gives the actual class, and the groups are opened up because the page
    // list leaves their buttons out.
    for (int p = 0; p < r.form->GetPageCount(); ++p)
        for (Visual* v : Controls(*r.form, p)) {
            kinds.insert(typeid(*v).name());
            if (auto* g = dynamic_cast<Radiogroup*>(v))
                for (Visual* b : g->GetButtons()) kinds.insert(typeid(*b).name());
        }
    EXPECT_EQ(9u, kinds.size());
}
