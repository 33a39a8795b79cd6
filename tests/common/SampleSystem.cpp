/*
 * Builds a complete small form template and a bitmap in memory and writes both into a program
 * folder. TemplateBytes runs one TemplateWriter through the pages in order. Creating a control
 * returns its id, and the page functions use these ids in the events they add to a shared list.
 * That list is written after the body, when the controls it names exist. Install puts the results
 * under the forms and pictures folders.
 */
#include "tests/common/SampleSystem.h"
#include "tests/common/TemplateWriter.h"
#include "tests/common/TempDir.h"
#include "forms/Names.h"
#include "forms/DataItem.h"

using namespace TemplateFormat;

namespace SampleSystem {
const char* const TemplateFile = "KD375.FRM";
const char* const SystemName = "KD 375  V1.0";
const char* const RootLabel = "KD 375 Exempelsystem";
const char* const PictureFile = "kd375.bmp";

namespace {
// Field positions in the central's memory (byte address, bit).
int At(int byte, int bit = 0)
{
    // Addresses count bits: At(0x200, 3) is 512 * 8 + 3 = 4099.
    return byte * 8 + bit;
}
// A value kept only in the data file.
int FileOnly(int slot)
{
    // The top bit sets these apart from memory addresses: FileOnly(1) is 0x80000008.
    return int(0x80000000u | UINT(slot * 8));
}

enum Conversion { Dec = 0, Hex = 1, Bin = 4, Txt = 5, Ohm = 6, HexLeftKey = 7, DecMinus = 9 };
enum Pattern { TxtPattern = 0, DecPattern = 1, HexPattern = 2, HexGroupPattern = 4, OhmPattern = 5, NoPattern = 255 };
enum EventCode { ValueIs = 55, LeftClick = 49, Signal = 59 };
enum ActionCode { Show = 60, Hide = 61, Enable = 62, Disable = 63, Focus = 64, SetText = 65, Raise = 72 };

const int R = Registered;
const int Indexed = DataItem::kIndexFlag;  // the value goes into the search index

void SystemPage(TemplateWriter& w)
{
    w.Page("Systemdata");
    w.PrintHeading("Anl\xE4ggning");
    w.Frame("Anl\xE4ggning", {4, 4, 292, 84});
    w.Text("Anl\xE4ggningens namn", {12, 20, 90, 10});
    // The value's braces hold address, size in bits, conversion, flags and default; the last
    // braces hold greatest length, least length, greatest value and least value. Here 160 bits are
    // 20 characters of 8 bits, the same as the length limit.
    w.Editbox("Namn", {110, 18, 110, 12}, R, {At(0x100), 160, Txt, Indexed, ""}, TxtPattern,
              {20, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    w.Text("Kundnummer", {12, 38, 90, 10});
    // 16 bits reach 65535, which gives both the upper limit and the five digits.
    w.Editbox("Kundnummer", {110, 36, 50, 12}, R, {At(0x120), 16, Dec, Indexed, "1"}, DecPattern,
              {5, TemplateFormat::kNoLimit, 65535, 1});
    w.Text("Servicekod", {12, 56, 90, 10});
    // A key field shows empty after every open and read: a minimum length would stop a user who
    // only passes through it.
    w.Editbox("Servicekod", {110, 54, 50, 12}, R | Password, {At(0x124), 16, HexLeftKey, 0, ""}, HexPattern,
              {4, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    w.Picture(PictureFile, {240, 20, 0, 0});
    w.Frame("Anteckningar", {4, 94, 292, 70});
    w.Editbox("Anteckningar", {12, 106, 276, 52}, R | Multiline | NoAutoScroll, {FileOnly(1), 0, Txt, 0, ""},
              NoPattern, {400, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    w.EndPage();
}

struct SectionRow {
    int check, type, exitTime;
};

void SectionsPage(TemplateWriter& w, std::vector<TemplateEvent>& events)
{
    w.Page("Sektioner");
    // One option list, made once, serves the type list boxes of all four sections.
    int types = w.OptionList({{"Inbrott", "0"}, {"Brand", "1"}, {"Sabotage", "2"}, {"Teknisk", "3"}});
    w.PrintHeading("Sektioner");
    w.Text("Sektion", {8, 6, 50, 10});
    w.Text("Aktiv", {70, 6, 30, 10});
    w.Text("Typ", {110, 6, 60, 10});
    w.Text("Utpasseringstid (s)", {190, 6, 90, 10});
    // i runs from 0 while the names run from 1: i = 3 gives "Sektion 4" at y = 22 + 54 = 76.
    for (int i = 0; i < 4; ++i) {
        CString name, active, type, exit;
        name.Format("Sektion %d", i + 1);
        active.Format("Sektion %d aktiv", i + 1);
        type.Format("Typ sektion %d", i + 1);
        exit.Format("Utpasseringstid sektion %d", i + 1);
        int y = 22 + i * 18;
        SectionRow row;
        w.Text(name, {8, y + 2, 50, 10});
        // The four check boxes share the byte 0x200, one bit each, while type and exit time take a
        // whole byte per section (0x210 to 0x213, 0x220 to 0x223).
        row.check = w.Checkbox(active, {70, y, 30, 12}, R, {At(0x200, i), 1, Bin, 0, "1"}, '1', '0');
        row.type = w.Listbox(type, {110, y, 70, 60}, R, {At(0x210 + i), 8, Dec, 0, "0"}, types);
        row.exitTime = w.Editbox(exit, {190, y, 30, 12}, R, {At(0x220 + i), 8, Dec, 0, "30"}, DecPattern,
                                 {3, TemplateFormat::kNoLimit, 255, 0});
        // a section that is not in use cannot be set up
        events.push_back({ValueIs, row.check, 0, "0", {{Disable, row.type}, {Disable, row.exitTime}}});
        // An event acts on one value only, so disabling needs this counterpart to be undone.
        events.push_back({ValueIs, row.check, 0, "1", {{Enable, row.type}, {Enable, row.exitTime}}});
    }
    w.EndPage();
}

void AlarmModePage(TemplateWriter& w, std::vector<TemplateEvent>& events)
{
    w.Page("Larml\xE4ge");
    w.PrintHeading("Larml\xE4ge");
    w.Frame("Larml\xE4ge vid start", {4, 4, 150, 66});
    // The group holds the address and the value; the buttons join it by its id and each stands for
    // one value.
    int mode = w.Radiogroup("Larml\xE4ge", R, {At(0x230), 8, Dec, Indexed, "0"});
    w.Radiobutton("Fr\xE5nkopplat", {12, 18, 120, 12}, 0, "0", mode);
    w.Radiobutton("Skalskydd", {12, 34, 120, 12}, 0, "1", mode);
    w.Radiobutton("Helskydd", {12, 50, 120, 12}, 0, "2", mode);
    // Hidden from the start to agree with the default mode "0", for which the event below hides
    // both delay controls.
    int delayText = w.Text("F\xF6rdr\xF6jning (s)", {170, 20, 70, 10}, R | StartsHidden);
    int delay = w.Editbox("F\xF6rdr\xF6jning", {244, 18, 30, 12}, R | StartsHidden, {At(0x231), 8, Dec, 0, "10"},
                          DecPattern, {3, TemplateFormat::kNoLimit, 120, 0});
    w.Text("Sektionsgrupper", {8, 84, 80, 10});
    // A hexadecimal value is shown without its leading zeros: no minimum length.
    w.Editbox("Sektionsgrupper", {100, 82, 60, 12}, R, {At(0x240), 32, Hex, 0, "FFFFFFFF"}, HexGroupPattern,
              {8, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    w.EndPage();
    events.push_back({ValueIs, mode, 0, "0", {{Hide, delayText}, {Hide, delay}}});
    events.push_back({ValueIs, mode, 0, "1", {{Show, delayText}, {Show, delay}}});
    events.push_back({ValueIs, mode, 0, "2", {{Show, delayText}, {Show, delay}}});
}

void CommunicationPage(TemplateWriter& w, std::vector<TemplateEvent>& events)
{
    w.Page("Kommunikation");
    w.PrintHeading("Kommunikation");
    // The last two arguments are the values for checked and unchecked. The default is "N", so the
    // controls that depend on it start hidden.
    int transfer = w.Checkbox("Larm\xF6verf\xF6ring", {8, 6, 120, 12}, R, {At(0x300), 8, Txt, 0, "N"}, 'J', 'N');
    w.Text("Larm\xF6verf\xF6ring", {24, 8, 100, 10});
    int phoneText = w.Text("Telefonnummer", {8, 26, 80, 10}, R | StartsHidden);
    // 128 bits are 16 characters and fill 0x301 to 0x310; the next field starts right after, at
    // 0x311. A longer number here would need the later addresses moved.
    int phone = w.Editbox("Telefonnummer", {100, 24, 90, 12}, R | StartsHidden,
                          {At(0x301), 128, Txt, Indexed, ""}, DecPattern,
                          {16, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    int senderText = w.Text("S\xE4ndarnummer", {8, 44, 80, 10}, R | StartsHidden);
    // Its default "000000" comes back as "0" from the central: no minimum length.
    int sender = w.Editbox("S\xE4ndarnummer", {100, 42, 50, 12}, R | StartsHidden, {At(0x311), 24, Hex, 0, "000000"},
                           HexPattern, {6, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    w.Text("Linjemotst\xE5nd (ohm)", {8, 62, 90, 10});
    w.Editbox("Linjemotst\xE5nd", {100, 60, 50, 12}, R, {At(0x320), 8, Ohm, 0, "2200"}, OhmPattern,
              {5, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit, TemplateFormat::kNoLimit});
    int more = w.Button("Avancerat...", {8, 84, 70, 14}, R);
    int frame = w.Frame("Avancerat", {4, 104, 292, 34}, R | StartsHidden);
    int triesText = w.Text("Antal uppringningsf\xF6rs\xF6k", {12, 120, 110, 10}, R | StartsHidden);
    int tries = w.Editbox("Antal uppringningsf\xF6rs\xF6k", {130, 118, 30, 12}, R | StartsHidden,
                          {At(0x321), 8, DecMinus, 0, "3"}, DecPattern, {2, TemplateFormat::kNoLimit, 16, 1});
    w.EndPage();
    events.push_back({ValueIs, transfer, 0, "J",
                      {{Show, phoneText}, {Show, phone}, {Show, senderText}, {Show, sender}, {Enable, more}}});
    events.push_back({ValueIs, transfer, 0, "N",
                      {{Hide, phoneText}, {Hide, phone}, {Hide, senderText}, {Hide, sender}, {Disable, more}}});
    // The click does not show the fields itself: it raises the signal "avancerat", and the next
    // event, which waits for the same word, shows them and moves the focus. Both spellings must
    // stay equal.
    events.push_back({LeftClick, more, 0, "", {{Raise, 0, 0, "avancerat"}, {SetText, more, 0, "Avancerat"}}});
    events.push_back({Signal, 0, 0, "avancerat", {{Show, frame}, {Show, triesText}, {Show, tries}, {Focus, tries}}});
}

void LogDefinitions(TemplateWriter& w)
{
    const int Text = 22, Date = 23, Byte = 24, User = 30, Colours = 32;
    // Each row is a log code and the parts its text is put together from, in order; only the two
    // alarms add colours.
    w.LogDefinitions({
        {0x01, {{Text, "Inbrottslarm\n"}, {Date, "1"}, {Text, "\nSektion: "}, {Byte, "8"}, {Colours, "FFFFFF:C00000"}}},
        {0x02, {{Text, "Brandlarm\n"}, {Date, "1"}, {Text, "\nSektion: "}, {Byte, "8"}, {Colours, "000000:FFC000"}}},
        {0x10, {{Text, "Tillkoppling\n"}, {Date, "1"}, {Text, "\nAnv\xE4ndare: "}, {User, "7"}}},
        {0x11, {{Text, "Fr\xE5nkoppling\n"}, {Date, "1"}, {Text, "\nAnv\xE4ndare: "}, {User, "7"}}},
    });
}
}  // namespace

std::string TemplateBytes()
{
    TemplateWriter w(SystemName, RootLabel);
    // Filled by the page functions and written last; a page that takes no events parameter has
    // none.
    std::vector<TemplateEvent> events;
    w.SystemBlockAddress(0x0000).FileIdAddress(0x0010);
    SystemPage(w);
    // Pages made before EndGroup belong to this group.
    w.Group("Larm");
    SectionsPage(w, events);
    AlarmModePage(w, events);
    w.EndGroup();
    CommunicationPage(w, events);
    LogDefinitions(w);
    w.EndBody().Events(events);
    return w.Bytes();
}

std::string BitmapBytes(int width, int height)
{
    // Bitmap rows are padded to a multiple of 4 bytes: width 40 gives 120, width 41 gives 123 and
    // so 124.
    int stride = (width * 3 + 3) & ~3;
    int image = stride * height;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill covers the padding
    // and the header fields not set below, such as compression, where 0 means none.
    std::string bmp(54 + image, '\0');
    // Bitmap numbers are little-endian, low byte first: 0x1234 is stored as 34 12.
    auto put16 = [&](int at, int v) { bmp[at] = char(v); bmp[at + 1] = char(v >> 8); };
    auto put32 = [&](int at, int v) { put16(at, v & 0xFFFF); put16(at + 2, (v >> 16) & 0xFFFF); };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, int(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put16(26, 1);
    put16(28, 24);
    put32(34, image);
    // a white shield on blue, rows bottom-up
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Turns the stored row into one counted from the top: with height 40, y = 0 is row 39.
            int top = height - 1 - y;
            int bottom = height - height / 8, middle = height / 2;
            int left = width / 6, right = width - width / 6;
            if (top > middle) {  // the lower half narrows to a point
                // The inset grows with each row. For 40 by 40, left is 6, middle 20 and bottom 35;
                // in row 34 it is 14 * 14 / 15 = 13, leaving columns 19 and 20.
                int inset = (top - middle) * (width / 2 - left) / (bottom - middle);
                left += inset;
                right -= inset;
            }
            bool shield = top > height / 8 && top < bottom && x >= left && x < right;
            BYTE* p = reinterpret_cast<BYTE*>(&bmp[54 + y * stride + x * 3]);
            p[0] = shield ? 0xFF : 0xA0;  // blue
            p[1] = shield ? 0xFF : 0x40;  // green
            p[2] = shield ? 0xFF : 0x10;  // red
        }
    }
    return bmp;
}

bool Install(const CString& programDir)
{
    // Names are simply appended, so programDir has to end in a backslash.
    CString forms = programDir + Names::FormsDir, pictures = programDir + Names::PicturesDir;
    ::CreateDirectoryA(forms, nullptr);
    ::CreateDirectoryA(pictures, nullptr);
    std::string frm = TemplateBytes(), bmp = BitmapBytes(40, 40);
    // The folders may exist already, so their creation is not checked; success means that both
    // files were written. If the template fails, the picture is not tried.
    return TempDir::WriteFile(forms + TemplateFile, frm.data(), frm.size())
           && TempDir::WriteFile(pictures + PictureFile, bmp.data(), bmp.size());
}
}  // namespace SampleSystem
