/*
 * Checks what controls do with real window messages and without a window at all. Buttons become
 * child windows whose messages are turned into numbered events, while texts and frames are painted
 * and hit-tested by the view. ReportEvents makes a control write its event codes to the probe, so
 * that the joined codes show both what fired and in which order. The visible, enabled and allowed
 * flags are kept by the control, with or without a window, and decide how a window is created and
 * how it changes later. Painted pages are read back to check what texts and frames draw.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <string>
#include "forms/Button.h"
#include "forms/Events.h"
#include "forms/Frame.h"
#include "forms/Text.h"
#include "tests/common/DebugLogCapture.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"
#include "tests/controls/PaintedPage.h"

namespace {
struct ControlWindow : ::testing::Test {
    // theEvents is shared by the tests and its actions point at probe, so they are removed while
    // probe still exists.
    ~ControlWindow() override { theEvents.RemoveAll(); }
    TestPageView view;
    ControlProbe probe;
};

LONG_PTR Style(HWND h) { return ::GetWindowLongPtrA(h, GWL_STYLE); }
CString ClassOf(HWND h)
{
    char name[64] = {};
    ::GetClassNameA(h, name, sizeof name);
    // The returned CString copies the characters, so the local buffer may go.
    return name;
}
}

TEST_F(ControlWindow, ButtonIsAPlainSubclassedChildOfTheView)
{
    Button button(ControlRect{10, 20, 80, 24}, "Knapp");
    ASSERT_TRUE(button.CreateControl(view));
    HWND h = button.GetHwnd();
    ASSERT_TRUE(::IsWindow(h));
    EXPECT_STREQ("Button", ClassOf(h).c_str());
    EXPECT_EQ(HWND(view), ::GetParent(h));
    // All buttons made here share the id 0, so a parent cannot tell them apart by id, only by
    // window handle.
    EXPECT_EQ(0, ::GetDlgCtrlID(h));
    LONG_PTR style = Style(h);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & WS_DISABLED);
    EXPECT_FALSE(style & WS_TABSTOP);
    // A type of 0 is BS_PUSHBUTTON, an ordinary button that the system draws.
    EXPECT_EQ(0, style & BS_TYPEMASK);
    RECT r;
    ::GetWindowRect(h, &r);
    ::MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&r), 2);
    // ControlRect takes left, top, width and height while CRect takes edges: 10 + 80 = 90 and 20 +
    // 24 = 44.
    EXPECT_EQ(CRect(10, 20, 90, 44), CRect(r));
    char text[32];
    ::GetWindowTextA(h, text, sizeof text);
    EXPECT_STREQ("Knapp", text);
    button.DestroyControl();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_FALSE(button.HasWindow());
}

TEST_F(ControlWindow, HiddenOrDisabledControlsAreCreatedThatWay)
{
    Button hidden(ControlRect{10, 10, 50, 20}, "a");
    ReportEvents(&hidden, &probe, {45, 46});
    // The flags are set before the windows exist, so CreateControl has to turn them into window
    // styles.
    hidden.Show(FALSE);
    Button disabled(ControlRect{10, 40, 50, 20}, "b");
    disabled.Enable(FALSE);
    Button disallowed(ControlRect{10, 70, 50, 20}, "c");
    disallowed.SetAllowed(FALSE);

    ASSERT_TRUE(hidden.CreateControl(view));
    ASSERT_TRUE(disabled.CreateControl(view));
    ASSERT_TRUE(disallowed.CreateControl(view));
    EXPECT_FALSE(Style(hidden.GetHwnd()) & WS_VISIBLE);
    EXPECT_EQ("", probe.Joined()) << "a hidden control fires no event 45 at creation";
    EXPECT_TRUE(Style(disabled.GetHwnd()) & WS_DISABLED);
    // Being disabled and being disallowed are separate flags, but either one is enough to create
    // the window disabled.
    EXPECT_TRUE(Style(disallowed.GetHwnd()) & WS_DISABLED);

    // Show(TRUE) shows the window, whose WM_SHOWWINDOW fires 45.
    EXPECT_FALSE(hidden.Show(TRUE));
    EXPECT_TRUE(Style(hidden.GetHwnd()) & WS_VISIBLE);
    EXPECT_TRUE(hidden.IsVisible());
    EXPECT_EQ("45", probe.Joined());
    EXPECT_TRUE(hidden.Show(TRUE)) << "returns the window's previous visibility";
    EXPECT_EQ("45", probe.Joined()) << "an unchanged state sends nothing";
    EXPECT_TRUE(hidden.Show(FALSE));
    EXPECT_EQ("45 46", probe.Joined());
}

TEST_F(ControlWindow, EnableAndAllowedTogetherDecideTheWindowState)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    ASSERT_TRUE(b.CreateControl(view));
    HWND h = b.GetHwnd();

    b.SetAllowed(FALSE);
    EXPECT_FALSE(::IsWindowEnabled(h));
    EXPECT_FALSE(b.HasFlag(Visual::kAllowed));
    EXPECT_TRUE(b.HasFlag(Visual::kEnabled));
    // Enable on a disallowed page sets flag 2 but leaves the window disabled.
    b.Enable(FALSE);
    // FALSE is the window's earlier state. The enabled flag is now set, but the window waits until
    // SetAllowed(TRUE), because it is enabled only when both flags are.
    EXPECT_FALSE(b.Enable(TRUE));
    EXPECT_TRUE(b.HasFlag(Visual::kEnabled));
    EXPECT_FALSE(::IsWindowEnabled(h));
    EXPECT_FALSE(b.IsEnabled());
    b.SetAllowed(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(h));
    EXPECT_TRUE(b.IsEnabled());
    EXPECT_TRUE(b.Enable(FALSE)) << "returns the window's previous enabled state";
    EXPECT_FALSE(::IsWindowEnabled(h));
    b.SetAllowed(FALSE);
    b.SetAllowed(TRUE);
    // SetAllowed must not simply enable the window: the enabled flag was cleared by Enable(FALSE)
    // above, and a page that becomes allowed again must not undo that.
    EXPECT_FALSE(::IsWindowEnabled(h)) << "allowing again keeps the control's own disable";
}

TEST_F(ControlWindow, WithoutAWindowShowAndEnableOnlyChangeFlags)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    // Without a window there is no earlier window state to report, so Show and Enable return FALSE
    // whatever the flags were; the flags themselves still change.
    EXPECT_FALSE(b.Show(FALSE));
    EXPECT_FALSE(b.IsVisible());
    EXPECT_FALSE(b.Enable(FALSE));
    EXPECT_FALSE(b.HasFlag(Visual::kEnabled));
    EXPECT_FALSE(b.Show(TRUE));
    EXPECT_FALSE(b.Enable(TRUE));
    EXPECT_EQ(Visual::kInitialFlags, b.GetFlags());
    // 131 is 128 + 2 + 1, and the 2 is the enabled flag that the calls above cleared and set
    // again.
    EXPECT_EQ(131, Visual::kInitialFlags);
    b.SetFocus();  // no window: nothing
}

TEST_F(ControlWindow, TranslatedMessagesFireEventsAndTraceTheHandleOnly)
{
    // WM_ENABLE and WM_SHOWWINDOW stand here twice because wParam chooses the event: 1 gives 47 or
    // 45, 0 gives 48 or 46.
    struct { UINT msg; WPARAM wp; int event; } cases[] = {
        {WM_SETFOCUS, 0, 43}, {WM_KILLFOCUS, 0, 44}, {WM_ENABLE, 1, 47}, {WM_ENABLE, 0, 48},
        {WM_SHOWWINDOW, 1, 45}, {WM_SHOWWINDOW, 0, 46}, {WM_LBUTTONUP, 0, 49}, {WM_RBUTTONUP, 0, 50},
    };
    Button b(ControlRect{10, 10, 50, 20}, "b");
    ReportAllEvents(&b, &probe);
    ASSERT_TRUE(b.CreateControl(view));
    // Creating a visible window has already fired events, which would otherwise stand first in the
    // probe.
    probe.texts.clear();
    char handle[16];
    // The trace writes the handle as eight hex digits, so the expected text keeps only the low 32
    // bits of a 64-bit handle.
    std::snprintf(handle, sizeof handle, "%08X", unsigned(reinterpret_cast<UINT_PTR>(b.GetHwnd())));
    for (auto& c : cases) {
        DebugLogCapture log;
        probe.texts.clear();
        ::SendMessageA(b.GetHwnd(), c.msg, c.wp, 0);
        std::string h = handle;
        std::string expected = "Visual::HandleWM " + h + "\nVisual::HandleWM " + h + " -> " + std::to_string(c.event) + "\n";
        std::string lines = log.Lines();
        // The expected lines only have to come first: handling a message can make the button
        // receive others, which write lines of their own. The probe's first text is checked for
        // the same reason.
        EXPECT_EQ(0u, lines.find(expected)) << c.msg << ":\n" << lines;
        EXPECT_EQ(std::to_string(c.event), probe.texts.empty() ? "" : probe.texts.front()) << c.msg;
    }
    DebugLogCapture log;
    ::SendMessageA(b.GetHwnd(), WM_NULL, 0, 0);
    // A message without an event gives the handle line alone, without the arrow line.
    EXPECT_EQ("Visual::HandleWM " + std::string(handle) + "\n", log.Lines()) << "one line for any other message";
}

TEST_F(ControlWindow, ControlWithoutEventsWritesNothingAndFiresNothing)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    // ReportEvents was not called, so EnableEvents was not either; even messages that normally
    // mean an event must then leave no trace.
    ASSERT_TRUE(b.CreateControl(view));
    DebugLogCapture log;
    for (UINT m : {WM_SETFOCUS, WM_KILLFOCUS, WM_LBUTTONUP, WM_RBUTTONUP, WM_NULL}) ::SendMessageA(b.GetHwnd(), m, 0, 0);
    ::SendMessageA(b.GetHwnd(), WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ("", log.Lines());
}

TEST_F(ControlWindow, SpaceBarOnAButtonFiresOneClick)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    ReportEvents(&b, &probe, {49});
    // The key messages carry scan code 0x39 and a repeat count of 1. The release also sets the two
    // top bits, which mark a key that was down and is now let go.
    ASSERT_TRUE(b.CreateControl(view));
    ::SendMessageA(b.GetHwnd(), WM_KEYDOWN, VK_SPACE, 0x00390001);
    ::SendMessageA(b.GetHwnd(), WM_KEYUP, VK_SPACE, 0xC0390001);
    EXPECT_EQ("49", probe.Joined());
}

TEST_F(ControlWindow, ChildNotificationsAreNeverTakenForMenuCommands)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    ReportEvents(&b, &probe, {49});
    ASSERT_TRUE(b.CreateControl(view));
    ::SendMessageA(b.GetHwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ("49", probe.Joined());
    EXPECT_GE(view.Notifications(), 1);
    // A click notification has code 0 and this button has id 0, so its wParam is 0, just like a
    // menu command with id 0. Only the window handle in lParam tells the two apart.
    EXPECT_TRUE(view.Commands().empty());
}

TEST_F(ControlWindow, SetTextChangesCaptionWindowAndFires52)
{
    Button b(ControlRect{10, 10, 50, 20}, "b");
    Text t(ControlRect{10, 40, 50, 20}, "t");
    ReportEvents(&b, &probe, {52});
    ReportEvents(&t, &probe, {52});
    ASSERT_TRUE(b.CreateControl(view));
    t.CreateControl(view);
    b.SetText("Ny");
    t.SetText("Text");
    EXPECT_STREQ("Ny", b.GetCaption());
    char text[16];
    ::GetWindowTextA(b.GetHwnd(), text, sizeof text);
    EXPECT_STREQ("Ny", text);
    EXPECT_STREQ("Text", t.GetCaption());
    // SetText fires 52 with or without a window. SetCaption changes the same caption but fires
    // nothing, as the unchanged list below shows.
    EXPECT_EQ("52 52", probe.Joined());
    t.SetCaption("quiet");
    EXPECT_EQ("52 52", probe.Joined());
}

TEST_F(ControlWindow, WindowlessControlsReportCreationAndViewStates)
{
    Text t(ControlRect{10, 10, 50, 20}, "t");
    Frame f(ControlRect{10, 40, 50, 50}, "f");
    ReportAllEvents(&t, &probe);
    ReportAllEvents(&f, &probe);
    EXPECT_FALSE(t.CreateControl(view));
    EXPECT_FALSE(f.CreateControl(view));
    EXPECT_FALSE(t.HasWindow());
    // A windowless control reports event 45 from CreateControl itself, since it gets no
    // WM_SHOWWINDOW. The FALSE results above mean that no window was made, not that creation
    // failed.
    EXPECT_EQ("45 45", probe.Joined());
    probe.texts.clear();
    for (int state = 0; state <= 7; ++state) t.NotifyState(state, 0);
    // Eight states are sent but six events come back, so two of the states fire nothing.
    EXPECT_EQ("45 46 47 48 43 44", probe.Joined());
    probe.texts.clear();
    // Mouse and key releases do nothing for texts and frames.
    EXPECT_FALSE(t.OnMouse(Visual::kMouseReleased, 0, 15, 15, 0));
    EXPECT_FALSE(f.OnKey(Visual::kKeyReleased, VK_SPACE, 1, 0));
    EXPECT_EQ("", probe.Joined());
}

TEST_F(ControlWindow, ShowEnableAndAllowOfAWindowlessControlRepaintItsRectangle)
{
    Text t(ControlRect{30, 40, 50, 20}, "t");
    t.CreateControl(view);
    view.SetScrollPosition(CPoint(5, 7));
    struct { const char* what; std::function<void()> act; } cases[] = {
        {"Show", [&] { t.Show(FALSE); }}, {"Enable", [&] { t.Enable(FALSE); }}, {"SetAllowed", [&] { t.SetAllowed(FALSE); }},
    };
    for (auto& c : cases) {
        view.Validate();
        c.act();
        // The rectangle from (30, 40) to (80, 60) less the scroll position (5, 7) gives (25, 33)
        // to (75, 53). Enable and SetAllowed must repaint it although Show(FALSE) has already
        // hidden the text.
        EXPECT_EQ(CRect(25, 33, 75, 53), view.UpdateRect()) << c.what;
    }
    view.Validate();
    t.DestroyControl();
    t.Show(TRUE);
    // Show(TRUE) really changes the flag here, but after DestroyControl the text has no view to
    // repaint.
    EXPECT_TRUE(view.UpdateRect().IsRectEmpty()) << "no view window: nothing is invalidated";
}

TEST_F(ControlWindow, HiddenTextsAndFramesAreNeitherPaintedNorHit)
{
    Text t(ControlRect{10, 10, 60, 16}, "XXXXXXXX");
    Frame f(ControlRect{10, 40, 80, 40}, "Ram");
    ReportEvents(&t, &probe, {43});
    ReportEvents(&f, &probe, {43});
    view.SetControls({&t, &f});
    t.CreateControl(view);
    f.CreateControl(view);

    auto inkIn = [&](const CRect& area) { return PaintedPage(view).Ink(area); };
    // Ink is checked first with both controls visible, so that the zeros after hiding mean
    // something.
    EXPECT_GT(inkIn(t.GetRect()), 0);
    EXPECT_GT(inkIn(f.GetRect()), 0);
    view.ClickAt(20, 15);
    // The frame is clicked at x 12, close to its left edge at 10.
    view.ClickAt(12, 60);
    EXPECT_EQ("43 43", probe.Joined());

    t.Show(FALSE);
    f.Show(FALSE);
    EXPECT_EQ(0, inkIn(t.GetRect()));
    EXPECT_EQ(0, inkIn(f.GetRect()));
    probe.texts.clear();
    view.SetControls({&t, &f});
    view.ClickAt(20, 15);
    view.ClickAt(12, 60);
    EXPECT_EQ("", probe.Joined());
    RectList rects;
    t.AddRect(rects);
    f.AddRect(rects);
    // A hidden control offers no hit rectangles, so a click cannot find it.
    EXPECT_TRUE(rects.empty());
}

TEST_F(ControlWindow, AFrameIsAnEtchedRectangleEightPixelsBelowItsTop)
{
    Frame plain(ControlRect{10, 10, 100, 60}, "");
    Frame titled(ControlRect{130, 10, 100, 60}, "Titel");
    view.SetControls({&plain, &titled});
    PaintedPage page(view);
    // The line starts at 10 + 8 = 18, so the rows from 10 to 17 must be untouched.
    EXPECT_EQ(0, page.Ink(CRect(10, 10, 110, 18))) << "nothing above the frame line";
    EXPECT_GT(page.Ink(CRect(10, 18, 110, 20)), 90) << "the top line";
    // The bottom edge is 10 + 60 = 70 and the line is two pixels thick, so it fills rows 68 and
    // 69.
    EXPECT_GT(page.Ink(CRect(10, 68, 110, 70)), 90) << "the bottom line";
    EXPECT_EQ(0, page.Ink(CRect(14, 22, 106, 66))) << "the inside is left alone";
    int red = 0;
    // The scan runs from 9 pixels right of the titled frame's left edge, across the rows around
    // its line at y 18. Counting pure red tells the caption from the line.
    for (int y = 10; y < 30; ++y)
        for (int x = 139; x < 200; ++x) red += page.Pixel(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 10) << "the caption in red on the top line";
}
