// Valid templates changed at random: every read gives a form or the reader's messages, never a
// crash or a hang, and leaves nothing behind: no allocation, no event of the failed template, and
// the events of the form on screen still run.
#include <chrono>
#include <random>
#include "tests/templates/LiveAllocations.h"
#include "tests/templates/ReadFixture.h"
#include "forms/Events.h"
#include "forms/Names.h"
#include "forms/Visual.h"
#include "res/resource.h"
#include "tests/common/SampleSystem.h"

using namespace TemplateFormat;

namespace {
const int kCases = 3000;
const int kWarmUp = 10;
const unsigned kSeed = 20261217;

// A template of plain controls, pictures, groups, option lists, log definitions and events.
std::string PlainTemplate()
{
    TemplateWriter w("PLAIN  V1.0", "Enkel");
    w.FileIdAddress(0x10).SystemBlockAddress(0).AltTransferMode(1);
    w.Group("G");
    int p0 = w.Page("P0");
    w.PrintHeading("Rubrik");
    int text = w.Text("Etikett", {4, 4, 60, 10}, Registered);
    int button = w.Button("Knapp", {4, 20, 40, 14}, Registered);
    w.Frame("Ram", {0, 0, 100, 60}, Registered | StartsHidden);
    w.Picture("logo.bmp", {70, 4, 0, 0}, Registered);
    w.OptionList({{"Av", "0"}, {"P\xE5", "1"}});
    w.EndPage();
    w.EndGroup();
    w.Page("P1");
    w.Picture("saknas.bmp", {0, 0, 20, 20});
    w.EndPage();
    w.LogDefinitions({{1, {{22, "Larm\n"}, {23, "1"}}}, {2, {{22, "Fel"}}}});
    w.EndBody().Events({
        {49, button, 0, "", {{61, text}, {65, text, 0, "klick"}, {72, 0, 0, "s"}}},
        {59, 0, 0, "s", {{73, 0, 0, "", p0}, {67, text, button}}},
        {58, text, 0, "x", {{60, text}}},
    });
    return w.Bytes();
}

void FixChecksum(std::string& b)
{
    if (b.size() < size_t(kHeaderSize) + 4) return;
    UINT sum = TemplateWriter::Sum(b, kHeaderSize, b.size() - 4);
    for (int i = 0; i < 4; ++i) b[b.size() - 4 + i] = char(BYTE(sum >> (24 - 8 * i)));
}

std::string Mutate(std::string b, std::mt19937& rng)
{
    auto at = [&](size_t size) { return size ? size_t(rng() % size) : 0; };
    static const int kInts[] = {0, 1, -1, 2, 255, 0x7FFFFFFF, INT_MIN, 1 << 20, -2, 4096};
    int changes = 1 + int(rng() % 3);
    for (int n = 0; n < changes && !b.empty(); ++n) {
        size_t i = at(b.size());
        switch (rng() % 7) {
        case 0:  // one bit
            b[i] = char(b[i] ^ (1 << (rng() % 8)));
            break;
        case 1:  // a token-like byte
            b[i] = char(rng() % 34);
            break;
        case 2:  // an extreme int
            if (i + 4 <= b.size()) {
                int v = kInts[rng() % (sizeof kInts / sizeof kInts[0])];
                for (int k = 0; k < 4; ++k) b[i + k] = char(BYTE(UINT(v) >> (24 - 8 * k)));
            }
            break;
        case 3:  // cut
            b.resize(i);
            break;
        case 4:  // a slice left out
            b.erase(i, at(std::min<size_t>(64, b.size() - i)) + 1);
            break;
        case 5:  // a slice repeated
            b.insert(i, b.substr(i, at(std::min<size_t>(64, b.size() - i)) + 1));
            break;
        default:  // a NUL dropped or added
            b[i] = b[i] ? '\0' : 'x';
            break;
        }
    }
    // Most changes are caught by the checksum; with it mended the structure is tested.
    if (rng() % 4 != 0) FixChecksum(b);
    return b;
}

const std::vector<std::vector<UINT>> kSequences = {
    {IDS_NOT_A_TEMPLATE}, {IDS_WRONG_TEMPLATE_VERSION}, {IDS_TEMPLATE_UNREADABLE},
    {IDS_BAD_CHECKSUM, IDS_TEMPLATE_UNREADABLE}, {IDS_WRONG_TEMPLATE_VERSION, IDS_TEMPLATE_UNREADABLE}};

bool Allowed(const std::vector<UINT>& boxes, bool formRead)
{
    if (formRead) return boxes.empty();
    for (auto& s : kSequences)
        if (boxes == s) return true;
    return false;
}
}  // namespace

class TemplateMutations : public ReadFixture {
protected:
    void SetUp() override
    {
        ReadFixture::SetUp();
        CreateDirectoryA(dir_ / "PICTURES", nullptr);
        std::string bmp = SampleSystem::BitmapBytes(16, 16);
        TempDir::WriteFile(dir_.Path() + Names::PicturesDir + "logo.bmp", bmp.data(), bmp.size());
        bmp = SampleSystem::BitmapBytes(40, 40);
        TempDir::WriteFile(dir_.Path() + Names::PicturesDir + SampleSystem::PictureFile, bmp.data(), bmp.size());
    }
    void TearDown() override
    {
        shown_.form.reset();
        theEvents.RemoveAll();
        ReadFixture::TearDown();
    }
    // The form on screen, read from base.
    void Show(const std::string& base)
    {
        shown_ = ReadBytes(base, "SHOWN.FRM");
        ASSERT_TRUE(shown_.form);
        shownEvents_ = theEvents.GetEventCount();
    }

    TemplateRead shown_;
    int shownEvents_ = 0;
};

TEST_F(TemplateMutations, AnyBytesGiveAFormOrTheReadersMessages)
{
    std::vector<std::string> seeds = {PlainTemplate(), SampleSystem::TemplateBytes()};
    for (auto& s : seeds) ASSERT_TRUE(ReadBytes(s).form);
    Show(seeds[0]);
    int titles = EventTitles.GetCount();
    long long live = 0;

    std::mt19937 rng(kSeed);
    int read = 0, refused = 0;
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kCases; ++n) {
        std::string bytes = Mutate(seeds[rng() % seeds.size()], rng);
        TemplateRead r = ReadBytes(bytes);
        ASSERT_TRUE(Allowed(r.boxes, r.form != nullptr)) << "case " << n;
        if (r.form) {
            ++read;
            r.form.reset();
            // the read replaced the engine's events: show the base form again
            Show(seeds[0]);
        } else {
            ++refused;
            ASSERT_EQ(shownEvents_, theEvents.GetEventCount()) << "case " << n;
            ASSERT_TRUE(r.tree.empty() && r.definitions.empty() && r.altTransferMode == -7) << "case " << n;
        }
        r = TemplateRead();
        while (EventTitles.GetCount() > titles) EventTitles.RemoveTail();
        if (n == kWarmUp) live = LiveAllocations();  // once what is made on first use exists
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d mutated templates: %d read, %d refused, %.2f s\n", kCases, read, refused, seconds);

    // The shown form still reacts to its events.
    std::vector<Visual*> controls;
    shown_.form->GetPageControls(controls, 0);
    ASSERT_GE(controls.size(), 2u);
    theEvents.Fire(controls[1], 49, nullptr);
    EXPECT_FALSE(controls[0]->IsVisible());
    EXPECT_STREQ("Knapp", controls[0]->GetCaption()) << "set by the signal after the click";

    // Nothing was left behind but the titles of the templates that read.
    shown_.form.reset();
    Show(seeds[0]);
    while (EventTitles.GetCount() > titles) EventTitles.RemoveTail();
    EXPECT_EQ(live, LiveAllocations());
}
