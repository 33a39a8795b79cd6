/*
 * Checks how a form finds pictures by name and how Picture controls paint them. Each test writes
 * bitmaps into a temporary PICTURES folder, gets a CDib from the form, hands it to a control and
 * reads back the pixel in the middle of its window. The program folder is overridden for the
 * length of a test, so files have to be written after the fixture is set up and before the form is
 * asked for them.
 */
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include "forms/CDib.h"
#include "forms/Events.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Picture.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"
#include "tests/conversions/BmpWriter.h"

namespace {
struct Pictures : ::testing::Test {
    Pictures()
    {
        ::CreateDirectoryA(dir / "PICTURES", nullptr);
        OverrideProgramDir(dir.Path());
    }
    ~Pictures() override
    {
        // The override is global and must stop naming the temporary folder before dir, a member,
        // is destroyed.
        OverrideProgramDir("");
        theEvents.RemoveAll();
    }
    // Writes a 4 x 4 bitmap with every pixel red. A failed ASSERT_TRUE leaves only this helper, so
    // the calling test carries on with the failure recorded.
    void WriteRed(const CString& path)
    {
        BmpLayout layout;
        layout.width = 4;
        layout.height = 4;
        auto bytes = BmpWriter::Make(layout, nullptr, [](int, int) -> DWORD { return RGB(255, 0, 0); });
        ASSERT_TRUE(TempDir::WriteFile(path, bytes.data(), bytes.size()));
    }
    // The colour in the middle of the control's window, as painted now.
    COLORREF Middle(HWND h)
    {
        ::RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT r;
        ::GetClientRect(h, &r);
        HDC dc = ::GetDC(h);
        COLORREF c = ::GetPixel(dc, r.right / 2, r.bottom / 2);
        ::ReleaseDC(h, dc);
        return c;
    }
    TempDir dir;
    TestPageView view;
};
const COLORREF kRed = RGB(255, 0, 0);
}

TEST_F(Pictures, TheCacheLoadsEachNameOnceAndRetriesFailures)
{
    Form form("S");
    EXPECT_EQ(nullptr, form.GetPicture("logo.bmp"));
    // A miss is not remembered: once the file exists, the same name loads.
    EXPECT_EQ(nullptr, form.GetPicture("logo.bmp"));
    WriteRed(dir / "PICTURES\\logo.bmp");
    CDib* first = form.GetPicture("logo.bmp");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, form.GetPicture("logo.bmp"));
    EXPECT_EQ(CSize(4, 4), first->GetSize());
    // Windows file names ignore case, so the same file is found, but the cache treats the name as
    // new and loads a second CDib.
    EXPECT_NE(first, form.GetPicture("LOGO.BMP")) << "names compare with case";
}

TEST_F(Pictures, NamesLeadingOutsideThePictureFolderAreRefused)
{
    // A readable picture just above the PICTURES folder, so a null result below means the name was
    // refused and not that the file was missing.
    WriteRed(dir / "outside.bmp");
    Form form("S");
    for (const char* name : {"..\\outside.bmp", "../outside.bmp", "", "\\outside.bmp"})
        EXPECT_EQ(nullptr, form.GetPicture(name)) << name;
    CString absolute = dir / "outside.bmp";
    EXPECT_EQ(nullptr, form.GetPicture(absolute));
}

TEST_F(Pictures, APictureWindowShowsItsBitmapOnlyWhileEnabled)
{
    WriteRed(dir / "PICTURES\\red.bmp");
    Form form("S");
    CDib* red = form.GetPicture("red.bmp");
    ASSERT_NE(nullptr, red);
    Picture shown(ControlRect{10, 10, 40, 40}, "red.bmp", red);
    Picture missing(ControlRect{60, 10, 40, 40}, "none.bmp", nullptr);
    Picture disabled(ControlRect{110, 10, 40, 40}, "red.bmp", red);
    disabled.Enable(FALSE);
    // The return value says whether the control wants a place in the Tab order.
    EXPECT_FALSE(shown.CreateControl(view)) << "a picture is not in the Tab order";
    missing.CreateControl(view);
    // Both flags change while there is no window yet; the window must then be created in the state
    // they end in, which the WS_DISABLED check below confirms.
    disabled.SetAllowed(FALSE);
    disabled.Enable(TRUE);
    disabled.Enable(FALSE);
    disabled.CreateControl(view);

    HWND h = shown.GetHwnd();
    ASSERT_TRUE(::IsWindow(h));
    LONG_PTR style = ::GetWindowLongPtrA(h, GWL_STYLE);
    // The static type is a number in the low bits, not a flag, so it is compared after masking.
    EXPECT_EQ(SS_BLACKRECT, style & SS_TYPEMASK);
    // Without SS_NOTIFY a static control lets mouse clicks pass through to its parent.
    EXPECT_TRUE(style & SS_NOTIFY);
    EXPECT_TRUE(::GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(::GetWindowLongPtrA(disabled.GetHwnd(), GWL_STYLE) & WS_DISABLED);

    EXPECT_EQ(kRed, Middle(h));
    EXPECT_NE(kRed, Middle(missing.GetHwnd()));
    EXPECT_NE(kRed, Middle(disabled.GetHwnd()));
    // Enable returns the previous state: TRUE here, then FALSE when the picture is enabled again.
    EXPECT_TRUE(shown.Enable(FALSE));
    EXPECT_NE(kRed, Middle(h));
    EXPECT_FALSE(shown.Enable(TRUE));
    EXPECT_EQ(kRed, Middle(h));
    // Only the picture's own flag counts: a disallowed page still shows an enabled picture.
    shown.SetAllowed(FALSE);
    EXPECT_EQ(kRed, Middle(h));
}

TEST_F(Pictures, CompressedAndBitFieldPicturesAreShownWithoutAMessage)
{
    // Red pictures 4 x 4: run-length 8 and 4 bits (a run of colour 0 on every row), 16-bit
    // bit fields 5-6-5.
    BmpLayout rle8;
    rle8.width = 4;
    rle8.height = 4;
    rle8.bitCount = 8;
    rle8.colorsUsed = 1;
    rle8.compression = BI_RLE8;
    // Each row is the pair 4, 0, a run of four pixels of colour 0, followed by 0, 0 for end of
    // line; the last row ends with 0, 1 for end of bitmap.
    rle8.pixels = {4, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 1};
    // The same bytes work for 4 bits, as the run length still counts pixels and both halves of the
    // colour byte are 0.
    BmpLayout rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = BI_RLE4;
    BmpLayout fields;
    fields.width = 4;
    fields.height = 4;
    fields.bitCount = 16;
    fields.compression = BI_BITFIELDS;
    fields.masks = {0xF800, 0x07E0, 0x001F};
    // Red in 5-6-5 is 0xF800, stored low byte first. A row is 4 * 2 = 8 bytes, already a multiple
    // of four, so it needs no padding.
    for (int i = 0; i < 16; ++i) fields.pixels.insert(fields.pixels.end(), {0x00, 0xF8});
    const std::pair<const char*, BmpLayout> pictures[] = {{"rle8.bmp", rle8}, {"rle4.bmp", rle4}, {"fields.bmp", fields}};

    MessageBoxScript boxes;
    Form form("S");
    std::vector<std::unique_ptr<Picture>> shown;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.first);
        auto bytes = BmpWriter::Make(p.second, [](int) -> COLORREF { return RGB(255, 0, 0); });
        ASSERT_TRUE(TempDir::WriteFile(dir / "PICTURES\\" + p.first, bytes.data(), bytes.size()));
        CDib* dib = form.GetPicture(p.first);
        ASSERT_NE(nullptr, dib);
        EXPECT_EQ(CSize(4, 4), dib->GetSize());
        int x = 10 + 50 * int(shown.size());
        shown.push_back(std::make_unique<Picture>(ControlRect{x, 10, 40, 40}, p.first, dib));
        shown.back()->CreateControl(view);
        EXPECT_EQ(kRed, Middle(shown.back()->GetHwnd()));
    }
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(Pictures, ClicksOnAPictureWithEventsFireThem)
{
    ControlProbe probe;
    // A picture without a bitmap still gets a window and its events.
    Picture p(ControlRect{10, 10, 40, 40}, "x", nullptr);
    ReportEvents(&p, &probe, {45, 49, 50});
    p.CreateControl(view);
    ::SendMessageA(p.GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(p.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::SendMessageA(p.GetHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ("45 49 50", probe.Joined());
    RectList rects;
    p.AddRect(rects);
    ASSERT_EQ(1u, rects.size());
    // The rectangle is in page coordinates and reaches to 10 + 40 = 50 on both axes.
    EXPECT_EQ(CRect(10, 10, 50, 50), rects[0]);
}
