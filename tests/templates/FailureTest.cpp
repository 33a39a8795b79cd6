// Templates that must not read: each gives no form and exactly the reader's messages.
#include <climits>
#include <functional>
#include "tests/templates/ReadFixture.h"
#include "forms/Events.h"
#include "res/resource.h"

using namespace TemplateFormat;

namespace {
const DialogRect kRect = {4, 4, 40, 12};
// The first two numbers are a bit offset and a size in bits: one byte at byte 0x100, which fits
// the memory, so a case that uses it fails for some other reason.
const TemplateItem kItem = {0x100 * 8, 8, 0, 0, "1"};
// Built with an explicit size because the tag holds a zero byte, at which a plain C string would
// stop.
const std::string kTagBytes(TemplateFormat::kTag, TemplateFormat::kTagSize);

// A page with one control of every kind that others can refer to; returns the writer ready
// for the end of the body.
TemplateWriter Base()
{
    TemplateWriter w("SYS", "Root");
    w.Page("P0");
    // Registered controls take numbers in the order written, so events may name 0 and 1, and 2 is
    // the first index beyond the table. The only page is 0, which makes 1 the first bad page.
    w.Text("text", kRect, Registered);     // control 0
    w.Button("button", kRect, Registered);  // control 1
    w.EndPage();
    return w;
}

// Everything but the events is valid here, so the outcome of a case depends on the events alone.
std::string WithEvents(const std::vector<TemplateEvent>& events)
{
    TemplateWriter w = Base();
    w.EndBody().Events(events);
    return w.Bytes();
}

// The callback writes all that follows the root label, including the end of the body and the
// events total; a case refused earlier may leave those out. The frame sets the tag, the version,
// whether a checksum is written and how much is added to it, so {kTagBytes, 1, true, -1} gives a
// checksum one too low.
std::string Body(std::function<void(TemplateWriter&)> body, TemplateFrame frame = TemplateFrame())
{
    TemplateWriter w("SYS", "Root");
    body(w);
    return w.Bytes(frame);
}

// The callback writes only the records inside the page; closing the page and the body is done
// here. The writer is new for each call, so the first control registered by the callback is number
// 0.
std::string OnPage(std::function<void(TemplateWriter&)> page)
{
    return Body([&](TemplateWriter& w) {
        w.Page("P");
        page(w);
        w.EndPage().EndBody().EventsTotal(0);
    });
}

std::string Cut(const std::string& bytes, size_t keep)
{
    return bytes.substr(0, keep);
}

// The bytes come from a function, so a template is built only when the loop reaches its case. The
// boxes are the expected message IDs in the order shown, compared as a whole: a missing, extra or
// swapped message fails the case.
struct FailureCase {
    const char* what;
    std::function<std::string()> bytes;
    std::vector<UINT> boxes;
};

const UINT kNotTemplate = IDS_NOT_A_TEMPLATE, kUnreadable = IDS_TEMPLATE_UNREADABLE,
           kChecksum = IDS_BAD_CHECKSUM, kWrongVersion = IDS_WRONG_TEMPLATE_VERSION;

// Event 49 on control 0 with one action, 60, on control 1. Many event cases differ from it in a
// single field, so it has to stay readable; CutAnywhereAfterTheHeaderIsUnreadable asserts that it
// does.
std::string Valid()
{
    return WithEvents({{49, 0, 0, "", {{60, 1}}}});
}
}  // namespace

class TemplateFailures : public ReadFixture {};

TEST_F(TemplateFailures, EachGivesNoFormAndItsMessages)
{
    const std::vector<UINT> unreadable = {kUnreadable};
    FailureCase cases[] = {
        // header
        {"empty file", [] { return std::string(); }, {kNotTemplate}},
        {"ten bytes", [] { return kTagBytes; }, {kNotTemplate}},
        {"wrong first tag byte", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); },
                                                  {"[ZT_FORM>" + std::string(1, '\0'), 1}); },
         {kNotTemplate}},
        {"version 2", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); }, {kTagBytes, 2}); },
         {kWrongVersion}},
        {"version 0", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); }, {kTagBytes, 0}); },
         {kWrongVersion}},
        {"version 2, header cut", [] { return kTagBytes + "\x02SY"; }, {kWrongVersion}},
        {"cut in the system name", [] { return kTagBytes + "\x01SY"; }, unreadable},
        {"cut in the root label", [] { return kTagBytes + std::string("\x01SYS\0Ro", 8); }, unreadable},
        // checksum
        {"checksum one more", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); },
                                               {kTagBytes, 1, true, 1}); },
         {kChecksum, kUnreadable}},
        {"checksum one less", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); },
                                               {kTagBytes, 1, true, -1}); },
         {kChecksum, kUnreadable}},
        {"no checksum", [] { return Body([](TemplateWriter& w) { w.EndBody().EventsTotal(0); },
                                         {kTagBytes, 1, false}); },
         unreadable},
        {"checksum cut", [] { std::string b = Valid(); return Cut(b, b.size() - 1); }, unreadable},
        // body tokens
        {"body token 0", [] { return Body([](TemplateWriter& w) { w.Byte(0).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 5", [] { return Body([](TemplateWriter& w) { w.Byte(5).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 16", [] { return Body([](TemplateWriter& w) { w.Byte(16).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 21", [] { return Body([](TemplateWriter& w) { w.Byte(21).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 30", [] { return Body([](TemplateWriter& w) { w.Byte(30).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 32", [] { return Body([](TemplateWriter& w) { w.Byte(32).EndBody().EventsTotal(0); }); },
         unreadable},
        {"body token 255", [] { return Body([](TemplateWriter& w) { w.Byte(255).EndBody().EventsTotal(0); }); },
         unreadable},
        {"group end at the root", [] { return Body([](TemplateWriter& w) { w.EndGroup().EndBody().EventsTotal(0); }); },
         unreadable},
        {"group never closed", [] { return Body([](TemplateWriter& w) {
             // The page is closed but the group is not, so the end of the body arrives while the
             // group is still open.
             w.Group("G").Page("P");
             w.EndPage().EndBody().EventsTotal(0);
         }); },
         unreadable},
        {"text of 4096 bytes", [] { return Body([](TemplateWriter& w) {
             // One byte too many: a string of 4095 bytes still reads, as
             // StringsEndWithinTheSharedBuffer shows.
             w.HelpFile(std::string(4096, 'h').c_str()).EndBody().EventsTotal(0);
         }); },
         unreadable},
        // addresses outside the central's memory
        {"file ID reaching past the memory", [] { return Body([](TemplateWriter& w) {
             w.FileIdAddress(0xFFFF9).EndBody().EventsTotal(0);
         }); },
         unreadable},
        {"file-ID address INT_MAX", [] { return Body([](TemplateWriter& w) {
             // Adding any length to INT_MAX overflows an int, so a check on address plus length
             // must not be computed in int.
             w.FileIdAddress(INT_MAX).EndBody().EventsTotal(0);
         }); },
         unreadable},
        {"system block reaching past the memory", [] { return Body([](TemplateWriter& w) {
             w.SystemBlockAddress(0x100000).EndBody().EventsTotal(0);
         }); },
         unreadable},
        {"device field one bit past the memory", [] { return OnPage([](TemplateWriter& w) {
             // The field starts one bit into the last byte, so its 8 bits end at kMemoryBytes * 8
             // + 1.
             w.Editbox("e", kRect, 0, {(kMemoryBytes - 1) * 8 + 1, 8, 0, 0, "1"}, 1);
         }); },
         unreadable},
        {"device field of a whole memory, not at 0", [] { return OnPage([](TemplateWriter& w) {
             // This size fits only at bit 0; starting at bit 8 it ends one byte past the memory.
             w.Radiogroup("g", 0, {8, kMemoryBytes * 8, 5, 0, ""});
         }); },
         unreadable},
        {"device field at the highest byte index", [] { return OnPage([](TemplateWriter& w) {
             // 0x7FFFFFF8 / 8 is 0x0FFFFFFF, the highest byte index that a bit offset held in an
             // int can reach.
             w.Checkbox("c", kRect, 0, {0x7FFFFFF8, 1, 4, 0, "0"});
         }); },
         unreadable},
        {"device field of the largest size", [] { return OnPage([](TemplateWriter& w) {
             // Offset plus size still fits an int here, but adding 7 to round the bits up to whole
             // bytes would overflow.
             w.Editbox("e", kRect, 0, {0, 0x7FFFFFFF, 5, 0, ""}, 0);
         }); },
         unreadable},
        {"later record moving a field past the memory", [] { return OnPage([](TemplateWriter& w) {
             w.Editbox("e", kRect, 0, {0x100 * 8, 8, 0, 0, "1"}, 1);
             // Same start as the field before, which fits; with this size the end lies 0x100 bytes
             // past the memory.
             w.Editbox("f", kRect, 0, {0x100 * 8, kMemoryBytes * 8, 5, 0, ""}, 0);
         }); },
         unreadable},
        {"device fields covering the memory more than four times", [] { return OnPage([](TemplateWriter& w) {
             // Each field fits by itself: the last starts at byte 4 and ends at byte kMemoryBytes
             // - 1. Only the sum is too large, 5 * (kMemoryBytes - 5) bytes against a limit of
             // four memories, so the refusal must come from a running total and not from the range
             // check.
             for (int i = 0; i < 5; ++i) w.Radiogroup("g", 0, {i * 8, (kMemoryBytes - 5) * 8, 5, 0, ""});
         }); },
         unreadable},
        // page tokens
        {"page token 0", [] { return OnPage([](TemplateWriter& w) { w.Byte(0); }); }, unreadable},
        {"page token 1", [] { return OnPage([](TemplateWriter& w) { w.Byte(1); }); }, unreadable},
        {"page token 4", [] { return OnPage([](TemplateWriter& w) { w.Byte(4); }); }, unreadable},
        {"page token 17", [] { return OnPage([](TemplateWriter& w) { w.Byte(17); }); }, unreadable},
        {"page never ended", [] { return Body([](TemplateWriter& w) {
             // Without EndPage the end-of-body byte is read as a page token. That byte is 1, which
             // the case "page token 1" shows to be refused.
             w.Page("P");
             w.EndBody().EventsTotal(0);
         }); },
         unreadable},
        // control records
        {"check box with an empty first character", [] { return OnPage([](TemplateWriter& w) {
             w.Checkbox("c", kRect, 0, kItem, '\0', '0');
         }); },
         unreadable},
        {"check box with an empty second character", [] { return OnPage([](TemplateWriter& w) {
             w.Checkbox("c", kRect, 0, kItem, '1', '\0');
         }); },
         unreadable},
        {"check box character not terminated", [] { return OnPage([](TemplateWriter& w) {
             // Written byte by byte to put an 'x' where the zero that ends the first character
             // belongs.
             w.Byte(CheckboxControl).String("c").Rect(kRect).Int(0).Item(kItem).Byte('1').Byte('x').Byte('0').Byte(0);
         }); },
         unreadable},
        {"radio button naming a later control", [] { return OnPage([](TemplateWriter& w) {
             // The group would become control 0, but it is not yet in the table when the button is
             // read: references may only point backwards.
             w.Radiobutton("b", kRect, 0, "1", 0);
             w.Radiogroup("g", Registered, kItem);
         }); },
         unreadable},
        {"radio button naming a text", [] { return OnPage([](TemplateWriter& w) {
             int text = w.Text("t", kRect, Registered);
             w.Radiobutton("b", kRect, 0, "1", text);
         }); },
         unreadable},
        {"radio button naming an unregistered group", [] { return OnPage([](TemplateWriter& w) {
             // Without Registered the group gets no number, so index 0 names nothing although the
             // group comes first.
             w.Radiogroup("g", 0, kItem);
             w.Radiobutton("b", kRect, 0, "1", 0);
         }); },
         unreadable},
        {"radio button with a negative index", [] { return OnPage([](TemplateWriter& w) {
             w.Radiogroup("g", Registered, kItem);
             w.Radiobutton("b", kRect, 0, "1", -1);
         }); },
         unreadable},
        {"list box before its option list", [] { return OnPage([](TemplateWriter& w) {
             w.Listbox("l", kRect, 0, kItem, 0);
             w.OptionList({{"a", "1"}});
         }); },
         unreadable},
        {"list box with a negative list index", [] { return OnPage([](TemplateWriter& w) {
             w.OptionList({{"a", "1"}});
             w.Listbox("l", kRect, 0, kItem, -1);
         }); },
         unreadable},
        {"option count beyond the file", [] { return OnPage([](TemplateWriter& w) {
             w.Byte(OptionList).Int(0x7FFFFFFF).String("a").String("1");
         }); },
         unreadable},
        // log definitions
        {"log definition cut", [] { return Body([](TemplateWriter& w) {
             // The body is not ended, so after "x" only the four checksum bytes remain.
             w.Byte(LogDefinitionsStart).Byte(kLogDefinition).Int(1).Byte(22).String("x");
         }); },
         unreadable},
        // events
        {"event code 41", [] { return WithEvents({{41, 0, 0, "", {{60, 1}}}}); }, {kWrongVersion, kUnreadable}},
        {"event code 60", [] { return WithEvents({{60, 0, 0, "", {{60, 1}}}}); }, {kWrongVersion, kUnreadable}},
        {"action code 59", [] { return WithEvents({{49, 0, 0, "", {{59, 1}}}}); }, {kWrongVersion, kUnreadable}},
        {"action code 75", [] { return WithEvents({{49, 0, 0, "", {{75, 1}}}}); }, {kWrongVersion, kUnreadable}},
        {"event source beyond the table", [] { return WithEvents({{49, 2, 0, "", {{60, 1}}}}); }, unreadable},
        {"event source negative", [] { return WithEvents({{49, -1, 0, "", {{60, 1}}}}); }, unreadable},
        {"event other control beyond the table", [] { return WithEvents({{53, 0, 9, "", {{60, 1}}}}); },
         unreadable},
        {"action target beyond the table", [] { return WithEvents({{49, 0, 0, "", {{60, 2}}}}); }, unreadable},
        {"action other control beyond the table", [] { return WithEvents({{49, 0, 0, "", {{66, 0, 5}}}}); },
         unreadable},
        {"page beyond the table", [] { return WithEvents({{49, 0, 0, "", {{73, 0, 0, "", 1}}}}); }, unreadable},
        {"negative page", [] { return WithEvents({{49, 0, 0, "", {{74, 0, 0, "", -1}}}}); }, unreadable},
        {"events total beyond the file", [] {
             TemplateWriter w = Base();
             w.EndBody().EventsTotal(1000000);
             return w.Bytes();
         },
         unreadable},
        {"action count beyond the file", [] {
             TemplateWriter w = Base();
             // Written as single ints so that the action count can disagree with what follows:
             // event code, source, action count, then one action with its code and target.
             w.EndBody().EventsTotal(2).Int(49).Int(0).Int(1000000).Int(60).Int(1);
             return w.Bytes();
         },
         unreadable},
        {"negative action counts that never reach the total", [] {
             // Counts of -1 and INT_MIN leave the total of 1 unreached, so the reader goes on
             // after the second event. What it finds there is no known event code, hence the
             // version message before the unreadable one, as for code 41.
             TemplateWriter w = Base();
             w.EndBody().EventsTotal(1).Int(49).Int(0).Int(-1).Int(49).Int(1).Int(INT_MIN);
             return w.Bytes();
         },
         {kWrongVersion, kUnreadable}},  // the checksum read as a third event's code
        {"more events than written", [] {
             TemplateWriter w = Base();
             // One event with one action falls short of a total of 3, so the reader asks for
             // another event.
             w.EndBody().EventsTotal(3).Event({49, 0, 0, "", {{60, 1}}});
             return w.Bytes();
         },
         {kWrongVersion, kUnreadable}},  // the checksum read as an event code
    };
    // A failed read must hand out nothing: no form, an empty tree, no definitions, and
    // altTransferMode still at -7. The checks are EXPECTs labelled with c.what, so one failing
    // case does not hide the rest.
    for (auto& c : cases) {
        TemplateRead r = ReadBytes(c.bytes());
        EXPECT_FALSE(r.form) << c.what;
        EXPECT_EQ(c.boxes, r.boxes) << c.what;
        EXPECT_TRUE(r.tree.empty()) << c.what;
        EXPECT_TRUE(r.definitions.empty()) << c.what;
        EXPECT_EQ(-7, r.altTransferMode) << c.what;
    }
}

TEST_F(TemplateFailures, MessagesNameThePath)
{
    std::vector<MessageBoxCall> calls;
    SetMessageBoxHandler([&](const MessageBoxCall& c) {
        calls.push_back(c);
        return IDOK;
    });
    ASSERT_TRUE(TempDir::WriteFile(Path("X.FRM"), "junk", 4));
    // With all three output pointers null, the messages must come without any place to store
    // results.
    Parser().Read(Path("X.FRM"), nullptr, nullptr, nullptr);
    std::string body = Body([](TemplateWriter& w) { w.Byte(0); });
    ASSERT_TRUE(TempDir::WriteFile(Path("Y.FRM"), body.data(), body.size()));
    Parser().Read(Path("Y.FRM"), nullptr, nullptr, nullptr);
    // The recording handler refers to the local vector, so it is replaced before the ASSERT below
    // can leave the test.
    InstallFailingMessageBoxHandler();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(kNotTemplate, calls[0].id);
    // CString::Find returns -1 when the text is absent, so this requires the full path in the
    // message.
    EXPECT_NE(-1, calls[0].text.Find(Path("X.FRM")));
    EXPECT_EQ(kUnreadable, calls[1].id);
    EXPECT_NE(-1, calls[1].text.Find(Path("Y.FRM")));
}

TEST_F(TemplateFailures, MissingFileShowsTheSystemTextThenNotATemplate)
{
    TemplateRead r = ReadFile(Path("MISSING.FRM"));
    EXPECT_FALSE(r.form);
    EXPECT_EQ((std::vector<UINT>{IDS_CANNOT_OPEN_FILE, kNotTemplate}), r.boxes);
}

TEST_F(TemplateFailures, CutAnywhereAfterTheHeaderIsUnreadable)
{
    std::string whole = Valid();
    // If the whole file did not read, the failures in the loop would prove nothing about the cuts.
    ASSERT_TRUE(ReadBytes(whole).form);
    // Ten tag bytes and the version make 11; a shorter file gives kNotTemplate instead. The last
    // round drops just the final checksum byte.
    for (size_t keep = 11; keep < whole.size(); ++keep) {
        TemplateRead r = ReadBytes(Cut(whole, keep));
        EXPECT_FALSE(r.form) << keep;
        EXPECT_EQ(std::vector<UINT>{kUnreadable}, r.boxes) << keep;
    }
}

TEST_F(TemplateFailures, TheFileIsClosedOnEveryWayOut)
{
    // One file for each outcome: not a template, wrong version, unreadable body and a successful
    // read. The second needs no body because the version is refused first.
    std::vector<std::string> files = {std::string("junk"), Body([](TemplateWriter& w) {}, {kTagBytes, 2}),
                                      Body([](TemplateWriter& w) { w.Byte(0); }), Valid()};
    for (auto& bytes : files) {
        ReadBytes(bytes);
        // A share mode of 0 makes the open fail while another handle to the file exists, so
        // success shows that the reader has closed it.
        HANDLE h = CreateFileA(Path(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, h);
        CloseHandle(h);
    }
}
