/*
 * Checks an edit box over a real Edit window, from single keystrokes to the text that ends up in
 * the data item. While the user edits, a change that breaks the pattern or a maximum is undone
 * with a beep; minimum limits and adjustments wait until the box loses the focus, and then at most
 * one message appears. The text passes from window to item on each user change, when it is asked
 * for, and when the window goes. A stored text the box could not have produced is kept and framed
 * in red until the user changes it. Beeps, message boxes and the clipboard are the side effects
 * the tests count, and the beep handler and InsertMode are shared state that the fixture sets and
 * resets.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "forms/CDataMap.h"
#include "forms/Editbox.h"
#include "forms/Events.h"
#include "forms/InsertMode.h"
#include "forms/LayoutPrintItem.h"
#include "forms/Pattern.h"
#include "framework/AfxMessageBeep.h"
#include "framework/ModalLoop.h"
#include "res/controls_ids.h"
#include "tests/common/DebugLogCapture.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestPageView.h"
#include "tests/controls/ControlProbe.h"

namespace {
struct EditboxFixture : ::testing::Test {
    EditboxFixture()
    {
        BitAddress a;
        // The address 40, 0 becomes the data key 40 * 8 + 0 = 320, which a later test looks up in
        // the saved map.
        a.Set(FALSE, 40, 0);
        item = map.GetOrCreate(a);
        SetMessageBeepHandler([this](UINT type) {
            EXPECT_EQ(UINT(MB_ICONEXCLAMATION), type);
            ++beeps;
        });
        ModifiedNotified = FALSE;
        InsertMode = TRUE;
    }
    ~EditboxFixture() override
    {
        // The handler holds this fixture's pointer, so it must be removed before the fixture goes.
        SetMessageBeepHandler(nullptr);
        theEvents.RemoveAll();
        InsertMode = TRUE;
    }
    Editbox* Make(BYTE pattern, const char* text, int maxChars = -1)
    {
        item->SetText(text);
        box = std::make_unique<Editbox>(ControlRect{10, 10, 120, 24}, "caption", item, pattern);
        // -1 means that no limit is given, while 0 is a real limit that lets no character in.
        if (maxChars >= 0) {
            EditLimits l;
            l.flags = EditLimits::kMaxChars;
            l.maxChars = maxChars;
            box->SetLimits(l);
        }
        return box.get();
    }
    void Show()
    {
        box->Initialize();
        // ASSERT_TRUE only leaves this helper, not the test that called it; a test that must stop
        // has to check for that itself.
        ASSERT_TRUE(box->CreateControl(view));
    }
    HWND Hwnd() const { return box->GetHwnd(); }
    std::string WindowText() const
    {
        char buf[256] = {};
        ::GetWindowTextA(Hwnd(), buf, sizeof buf);
        return buf;
    }
    // Equal start and end place the caret without selecting anything.
    void Select(int start, int end) { ::SendMessageA(Hwnd(), EM_SETSEL, WPARAM(start), LPARAM(end)); }
    void Type(const char* chars)
    {
        // The cast keeps letters such as 0xE5 at that value; a signed char would be extended to a
        // large number that is no character code.
        for (const char* p = chars; *p; ++p) ::SendMessageA(Hwnd(), WM_CHAR, WPARAM(static_cast<unsigned char>(*p)), 1);
    }
    // Only the message is sent and the focus does not move, which is enough to run the checks made
    // on leaving.
    void Leave() { ::SendMessageA(Hwnd(), WM_KILLFOCUS, 0, 0); }
    void SetClipboard(const char* text)
    {
        ASSERT_TRUE(::OpenClipboard(view));
        ::EmptyClipboard();
        size_t n = strlen(text) + 1;
        // The clipboard needs movable memory and owns the block once SetClipboardData has taken
        // it, so it is not freed here.
        HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, n);
        memcpy(::GlobalLock(g), text, n);
        ::GlobalUnlock(g);
        ::SetClipboardData(CF_TEXT, g);
        ::CloseClipboard();
    }
    std::string Clipboard()
    {
        std::string s;
        if (!::OpenClipboard(view)) return s;
        if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
            // The block still belongs to the clipboard, so the text is copied before the clipboard
            // is closed.
            s = static_cast<const char*>(::GlobalLock(h));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
        return s;
    }

    CDataMap map;
    DataItem* item;
    TestPageView view;
    std::unique_ptr<Editbox> box;
    int beeps = 0;
};

const BYTE kTxt = Pattern::kTxt, kDec = Pattern::kDec, kHex = Pattern::kHex;
}

TEST_F(EditboxFixture, TypingInInsertAndOverwriteMode)
{
    // Overwriting replaces the character after the caret only when nothing is selected: "hello"
    // with the caret at 2 becomes "hexlo", but with 1 to 3 selected it becomes "hxlo" in either
    // mode. At the end of the text it simply appends. Limits are judged on the resulting text, so
    // "123" with a maximum of 3 still accepts an overwrite. Backspace is accepted even when what
    // remains is too long, as when "12345" under a maximum of 2 becomes "123".
    struct {
        BYTE pattern;
        int maxChars;
        const char* text;
        int start, end;
        BOOL insert;
        const char* typed;
        const char* result;
        int beeps;
    } cases[] = {
        {kTxt, -1, "hello", 2, 2, TRUE, "x", "hexllo", 0},
        {kTxt, -1, "hello", 2, 2, FALSE, "x", "hexlo", 0},
        {kTxt, -1, "hello", 4, 4, FALSE, "x", "hellx", 0},
        {kTxt, -1, "hello", 5, 5, FALSE, "xy", "helloxy", 0},
        {kTxt, -1, "hello", 1, 3, FALSE, "x", "hxlo", 0},
        {kTxt, -1, "hello", 1, 3, TRUE, "x", "hxlo", 0},
        {kTxt, -1, "", 0, 0, TRUE, "\xE5\xE4\xF6", "\xE5\xE4\xF6", 0},
        {kDec, -1, "12", 2, 2, TRUE, "a", "12", 1},
        {kDec, -1, "12", 2, 2, TRUE, "3", "123", 0},
        {kDec, -1, "12", 0, 0, TRUE, "-", "12", 1},
        {kHex, -1, "1", 1, 1, TRUE, "aFg", "1aF", 1},
        {kDec, 3, "123", 3, 3, TRUE, "4", "123", 1},
        {kDec, 3, "123", 1, 1, FALSE, "9", "193", 0},
        {kDec, 3, "123", 0, 3, TRUE, "7", "7", 0},
        {kTxt, 0, "", 0, 0, TRUE, "a", "", 1},
        {kDec, -1, "12a", 3, 3, TRUE, "\b", "12", 0},
        {kDec, 2, "12345", 5, 5, TRUE, "\b\b", "123", 0},
        {Editbox::kNoPattern, -1, "x", 1, 1, TRUE, "!", "x!", 0},
    };
    for (auto& c : cases) {
        Make(c.pattern, c.text, c.maxChars);
        Show();
        Select(c.start, c.end);
        InsertMode = c.insert;
        beeps = 0;
        Type(c.typed);
        EXPECT_EQ(c.result, WindowText()) << c.text << " + " << c.typed;
        // Refusal is by character and not by string: of "aFg" in a hex box the first two stay and
        // only the g beeps.
        EXPECT_EQ(c.beeps, beeps) << c.text << " + " << c.typed;
        box->DestroyControl();
        EXPECT_STREQ(c.result, item->GetText()) << "synchronised when the page is left";
    }
}

TEST_F(EditboxFixture, MaximumValueIsCheckedWhileTyping)
{
    Make(kDec, "");
    EditLimits l;
    l.flags = EditLimits::kMaxValue;
    l.maxValue = 100;
    box->SetLimits(l);
    Show();
    Type("100");
    EXPECT_EQ("100", WindowText());
    EXPECT_EQ(0, beeps);
    // Each step up to 100 is within the maximum; the next digit would make 1000, so it is taken
    // back.
    Type("0");
    EXPECT_EQ("100", WindowText());
    EXPECT_EQ(1, beeps);
    // A maximum value does not imply a maximum length, so the length limit still reads as none.
    EXPECT_EQ(-1, box->GetMaxChars());
    // A number too long for 32 bits is still above the maximum.
    SetClipboard("99999999999");
    Select(0, 3);
    ::SendMessageA(Hwnd(), WM_PASTE, 0, 0);
    EXPECT_EQ("100", WindowText());
    // If the number were cut to 32 bits it could seem to fit, so it must be refused as too large
    // and the selected "100" must come back.
    EXPECT_EQ(2, beeps);
}

TEST_F(EditboxFixture, LeavingAdjustsAndShowsTheFirstBrokenLimit)
{
    // The rows fix the order of the checks: maximum length, maximum value, minimum length, minimum
    // value. "77" with a maximum of 5 and at least 9 characters reports only the value. An empty
    // text has no value to be too small, and "9999999999x" is no number, so neither breaks a value
    // limit.
    struct {
        BYTE pattern;
        BYTE flags;
        int maxChars, minChars, maxValue, minValue;
        const char* text;
        const char* after;
        UINT message;
        const char* shown;
    } cases[] = {
        {kDec, EditLimits::kMinValue, 0, 0, 0, 10, "5", "5", IDS_VALUE_TOO_SMALL,
         "F\xF6r litet v\xE4rde har matats in.\nMinsta till\xE5tna v\xE4rde = 10."},
        {kTxt, EditLimits::kMinChars, 0, 3, 0, 0, "ab", "ab", IDS_TOO_FEW_CHARS,
         "F\xF6r f\xE5 tecken har matats in.\nMin antal tecken = 3."},
        {kTxt, EditLimits::kMinChars | EditLimits::kMinValue, 0, 3, 0, 10, "", "", IDS_TOO_FEW_CHARS, nullptr},
        {kTxt, EditLimits::kMinValue, 0, 0, 0, 10, "", "", 0, nullptr},
        {kTxt, EditLimits::kMaxChars | EditLimits::kMaxValue, 3, 0, 5, 0, "12345", "12345", IDS_TOO_MANY_CHARS,
         "F\xF6r m\xE5nga tecken har matats in.\nMax antal tecken = 3."},
        {kTxt, EditLimits::kMaxValue | EditLimits::kMinChars, 0, 9, 5, 0, "77", "77", IDS_VALUE_TOO_LARGE,
         "F\xF6r stort v\xE4rde har matats in.\nH\xF6gsta till\xE5tna v\xE4rde = 5."},
        {kHex, 0, 0, 0, 0, 0, "1aF", "1AF", 0, nullptr},
        {Pattern::kOhm, 0, 0, 0, 0, 0, "22", "15", 0, nullptr},
        {Pattern::kOhm, EditLimits::kMinChars, 0, 3, 0, 0, "22", "15", IDS_TOO_FEW_CHARS, nullptr},
        // Numbers beyond 32 bits count on their own side of the limits.
        {kTxt, EditLimits::kMaxValue, 0, 0, 100, 0, "99999999999", "99999999999", IDS_VALUE_TOO_LARGE, nullptr},
        {kTxt, EditLimits::kMaxValue, 0, 0, 2147483647, 0, "2147483648", "2147483648", IDS_VALUE_TOO_LARGE, nullptr},
        {kTxt, EditLimits::kMinValue, 0, 0, 0, -5, "-99999999999", "-99999999999", IDS_VALUE_TOO_SMALL, nullptr},
        {kTxt, EditLimits::kMaxValue | EditLimits::kMinValue, 0, 0, 100, -5, "-99999999999", "-99999999999",
         IDS_VALUE_TOO_SMALL, nullptr},
        {kTxt, EditLimits::kMaxValue | EditLimits::kMinValue, 0, 0, 100, -5, "9999999999x", "9999999999x", 0, nullptr},
    };
    for (auto& c : cases) {
        Make(c.pattern, "");
        EditLimits l{c.flags, c.maxChars, c.minChars, c.maxValue, c.minValue};
        box->SetLimits(l);
        // The text is then set straight into the window, since typing would already refuse some of
        // these values, such as "12345" under a maximum length of 3.
        Show();
        ::SetWindowTextA(Hwnd(), c.text);
        MessageBoxScript boxes;
        if (c.message) boxes.Expect(c.message);
        // Adjustment happens even when a limit is broken: the resistance box turns "22" into "15"
        // and still reports that two characters are fewer than three.
        Leave();
        EXPECT_TRUE(boxes.Done()) << c.text;
        // At most one message appears, also in the rows that break two limits at once.
        EXPECT_EQ(c.message ? 1u : 0u, boxes.Calls().size()) << c.text;
        if (c.shown && !boxes.Calls().empty()) {
            EXPECT_STREQ(c.shown, boxes.Calls()[0].text);
            EXPECT_EQ(UINT(MB_OK | MB_ICONSTOP), boxes.Calls()[0].type);
        }
        EXPECT_EQ(c.after, WindowText()) << c.text;
        EXPECT_EQ(0, beeps) << "leaving never beeps";
        box->DestroyControl();
    }
}

TEST_F(EditboxFixture, PasteThatBreaksThePatternIsUndone)
{
    Make(kDec, "12", 5);
    Show();
    struct { const char* clip; UINT how; const char* result; int beeps; } cases[] = {
        {"ab", WM_PASTE, "12", 1}, {"34", WM_PASTE, "1234", 0}, {"x", 0x16, "1234", 1}, {"5", 0x16, "12345", 0},
        // The window itself cuts a paste to its maximum length.
        {"999", WM_PASTE, "12345", 0},
    };
    for (auto& c : cases) {
        SetClipboard(c.clip);
        // The caret goes to the end, so an accepted paste is appended and the rows build on each
        // other: "12", "1234", "12345".
        Select(int(WindowText().size()), int(WindowText().size()));
        beeps = 0;
        if (c.how == WM_PASTE)
            ::SendMessageA(Hwnd(), WM_PASTE, 0, 0);
        else
            ::SendMessageA(Hwnd(), WM_CHAR, c.how, 1);  // Ctrl+V
        EXPECT_EQ(c.result, WindowText()) << c.clip;
        // "999" gives no beep because the box is already full at 5 characters: the window inserts
        // nothing, so there is no broken text to undo.
        EXPECT_EQ(c.beeps, beeps) << c.clip;
    }
    // Cutting and clearing are checked the same way and count as changes.
    Select(0, 2);
    ::SendMessageA(Hwnd(), WM_CUT, 0, 0);
    EXPECT_EQ("345", WindowText());
    EXPECT_EQ("12", Clipboard());
    Select(0, 1);
    ::SendMessageA(Hwnd(), WM_CLEAR, 0, 0);
    EXPECT_EQ("45", WindowText());
    // The pastes, the cut and the clear are several changes, but ModifiedNotified lets only the
    // first one tell the view.
    EXPECT_EQ(1, view.ModifiedCount());
}

TEST_F(EditboxFixture, UndoIsCheckedAndCountsAsAChange)
{
    ControlProbe probe;
    Make(kDec, "");
    ReportEvents(box.get(), &probe, {51});
    Show();
    Type("12");
    ModifiedNotified = FALSE;  // as a save leaves it
    probe.texts.clear();
    // Ctrl+Z, the context menu's Undo and EM_UNDO; each undo takes the one before back.
    struct { UINT msg; WPARAM wp; const char* result; } undos[] = {
        {WM_CHAR, 0x1A, ""}, {WM_UNDO, 0, "12"}, {EM_UNDO, 0, ""},
    };
    // The window keeps a single undo step. The two typed characters form one step, so the first
    // undo empties the box, the second brings "12" back and the third empties it again.
    for (auto& u : undos) {
        ::SendMessageA(Hwnd(), u.msg, u.wp, 1);
        EXPECT_EQ(u.result, WindowText()) << u.msg;
        EXPECT_STREQ(u.result, item->GetText()) << u.msg;
    }
    EXPECT_EQ("51 51 51", probe.Joined());
    EXPECT_EQ(2, view.ModifiedCount()) << "the typing, then the first undo after the save";
    EXPECT_EQ(0, beeps);

    // Undoing back to a stored text that breaks the pattern is refused like any other edit.
    box->Compare("abc12", "abc12");
    // Showing the stored text has already beeped, so the count starts again before the user's
    // edit.
    beeps = 0;
    Select(0, 5);
    Type("5");
    ::SendMessageA(Hwnd(), WM_CHAR, 0x1A, 1);
    // Typing over the selection leaves "5". Undo would bring back "abc12", which a decimal box
    // refuses as a user edit, so the undo is itself undone with one beep.
    EXPECT_EQ("5", WindowText());
    EXPECT_EQ(1, beeps);
    EXPECT_STREQ("5", item->GetText());
}

TEST_F(EditboxFixture, ClipboardKeysAreCheckedLikeTheClipboardMessages)
{
    // The window carries out Shift+Insert, Ctrl+Insert and Shift+Delete itself.
    auto key = [&](UINT vk, bool shift, bool control) {
        // A sent WM_KEYDOWN does not say whether Shift or Control is held, and the window looks
        // that up in the thread's key state. The high bit, 0x80, marks a key as down.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        keys[VK_CONTROL] = control ? 0x80 : 0;
        ::SetKeyboardState(keys);
        ::SendMessageA(Hwnd(), WM_KEYDOWN, vk, 0x01520001);
        ::SendMessageA(Hwnd(), WM_KEYUP, vk, 0xC1520001);
        // Both keys are released again, or later messages in the test would be taken as key
        // combinations.
        keys[VK_SHIFT] = keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
    };
    Make(kDec, "12", 5);
    Show();
    struct { const char* clip; const char* result; int beeps; } pastes[] = {
        {"ab", "12", 1}, {"34", "1234", 0}, {"99", "12349", 0},
    };
    for (auto& p : pastes) {
        SetClipboard(p.clip);
        Select(int(WindowText().size()), int(WindowText().size()));
        beeps = 0;
        key(VK_INSERT, true, false);
        // Pasting "99" after "1234" leaves room for one character, so the window keeps one 9 and
        // the result "12349" is valid.
        EXPECT_EQ(p.result, WindowText()) << p.clip;
        EXPECT_EQ(p.beeps, beeps) << p.clip;
    }
    EXPECT_EQ(1, view.ModifiedCount());
    Select(0, 2);
    key(VK_INSERT, false, true);
    EXPECT_EQ("12", Clipboard()) << "an ordinary box copies";
    // A window hands its text to the item when it goes, and both boxes share the item, so the
    // first window must be gone before Make stores "secret".
    box->DestroyControl();

    Make(kTxt, "secret");
    box->SetPassword(TRUE);
    Show();
    SetClipboard("before");
    Select(0, 3);
    key(VK_INSERT, false, true);
    EXPECT_EQ("before", Clipboard()) << "Ctrl+Insert";
    key(VK_DELETE, true, false);
    EXPECT_EQ("before", Clipboard()) << "Shift+Delete";
    // Shift+Delete normally cuts. For a password the copy is left out, but the three selected
    // characters are still removed, which leaves "ret".
    EXPECT_EQ("ret", WindowText()) << "but the selection is deleted";
}

TEST_F(EditboxFixture, CopyingChangesNothingAndMarksNothing)
{
    Make(kDec, "12");
    Show();
    Select(0, 2);
    ::SendMessageA(Hwnd(), WM_CHAR, 0x03, 1);  // Ctrl+C
    // Ctrl+C arrives as character 3, which is no digit, yet it must pass the pattern check without
    // a beep for the copy to happen.
    EXPECT_EQ("12", Clipboard());
    EXPECT_EQ(0, beeps);
    EXPECT_EQ(0, view.ModifiedCount());
    EXPECT_EQ("12", WindowText());
}

TEST_F(EditboxFixture, DeleteAndBackspaceAreNeverRefusedAndCountAsChanges)
{
    ControlProbe probe;
    Make(kDec, "123");
    EditLimits l;
    l.flags = EditLimits::kMinChars;
    // The minimum of three characters is broken by the first deletion already, but it is judged
    // only on leaving, so editing down to one character gives no beep.
    l.minChars = 3;
    box->SetLimits(l);
    ReportEvents(box.get(), &probe, {51});
    // Event 55 carries the argument "2" and is expected only when the box's value equals it.
    theEvents.AddEvent(box.get(), 55, EventArgument{"2"}, OneAction(ActionSetText, &probe, "saw 2"));
    Show();
    probe.texts.clear();
    Select(0, 0);
    ::SendMessageA(Hwnd(), WM_KEYDOWN, VK_DELETE, 0x01530001);
    ::SendMessageA(Hwnd(), WM_KEYUP, VK_DELETE, 0xC1530001);
    EXPECT_EQ("23", WindowText());
    Select(2, 2);
    Type("\b");
    EXPECT_EQ("2", WindowText());
    EXPECT_EQ(0, beeps);
    EXPECT_EQ(1, view.ModifiedCount());
    // After Delete the value is "23", so only 51 fires; after Backspace it is "2", so 51 is
    // followed by 55's text. The item must hold the new value before the events are judged.
    EXPECT_EQ("51 51 saw 2", probe.Joined()) << "event 51 with the value taken from the window";
    EXPECT_STREQ("2", item->GetText());
}

TEST_F(EditboxFixture, WindowStylesFollowTheFlags)
{
    struct { BYTE flags; LONG_PTR on, off; } cases[] = {
        {0, ES_AUTOHSCROLL, ES_MULTILINE | ES_PASSWORD | ES_AUTOVSCROLL},
        {Visual::kNoAutoScroll, 0, ES_AUTOHSCROLL | ES_MULTILINE},
        {Visual::kMultiline, ES_MULTILINE | ES_AUTOVSCROLL, ES_AUTOHSCROLL},
        {Visual::kPassword, ES_PASSWORD | ES_AUTOHSCROLL, ES_MULTILINE},
    };
    for (auto& c : cases) {
        Make(kTxt, "x");
        box->SetMultiline(c.flags & Visual::kMultiline);
        box->SetNoAutoScroll(c.flags & Visual::kNoAutoScroll);
        box->SetPassword(c.flags & Visual::kPassword);
        Show();
        char cls[16] = {};
        ::GetClassNameA(Hwnd(), cls, sizeof cls);
        EXPECT_STREQ("Edit", cls);
        LONG_PTR style = ::GetWindowLongPtrA(Hwnd(), GWL_STYLE);
        // All bits in on must be set and none of those in off. A multiline box scrolls down
        // instead of sideways, so its lines wrap at the edge.
        EXPECT_EQ(c.on, style & c.on) << int(c.flags);
        EXPECT_EQ(0, style & c.off) << int(c.flags);
        EXPECT_TRUE(::GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
        EXPECT_FALSE(style & WS_TABSTOP);
        box->DestroyControl();
    }
}

TEST_F(EditboxFixture, SetTextChangesOnlyTheCaption)
{
    Make(kTxt, "value");
    Show();
    // SetText is about the caption only; a new value has to come through SetValue or Compare.
    box->SetText("other caption");
    EXPECT_STREQ("other caption", box->GetCaption());
    EXPECT_EQ("value", WindowText());
}

TEST_F(EditboxFixture, AnActionValueThatBreaksThePatternIsRefused)
{
    ControlProbe probe;
    Make(kDec, "12");
    ReportEvents(box.get(), &probe, {51});
    Show();
    probe.texts.clear();
    box->SetValue("1x", FALSE);
    EXPECT_EQ("12", WindowText());
    EXPECT_STREQ("12", item->GetText());
    // A refused action value beeps like refused typing, but it changes neither window nor item and
    // fires no event. The valid "34" then counts as a user change.
    EXPECT_EQ(1, beeps);
    EXPECT_EQ("", probe.Joined());
    EXPECT_EQ(0, view.ModifiedCount());
    box->SetValue("34", FALSE);
    EXPECT_EQ("34", WindowText());
    EXPECT_EQ("51", probe.Joined());
    EXPECT_EQ(1, view.ModifiedCount());
}

TEST_F(EditboxFixture, AStoredTextTheBoxCannotOfferIsKeptAndFramedInRed)
{
    Make(Pattern::kOhm, "100", 4);
    Show();
    // The frame is outside the client area, so it is repainted with RDW_FRAME and read through a
    // window DC. The point (0, 5) lies on the window's left edge.
    auto frameColour = [&] {
        ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = ::GetWindowDC(Hwnd());
        COLORREF c = ::GetPixel(dc, 0, 5);
        ::ReleaseDC(Hwnd(), dc);
        return c;
    };
    EXPECT_NE(RGB(255, 0, 0), frameColour());
    // A file value that breaks the pattern and the maximum: beeped, but neither lost nor hidden.
    box->Compare("abc12", "abc12");
    // "abc12" breaks both the pattern and the maximum of 4 characters.
    EXPECT_TRUE(box->ShowsUnofferedValue());
    EXPECT_EQ("abc12", WindowText());
    EXPECT_STREQ("abc12", item->GetText());
    EXPECT_EQ(RGB(255, 0, 0), frameColour());
    // Passing through the box changes nothing: no adjustment, no message.
    MessageBoxScript none;
    // Without the exception for kept texts, leaving would adjust the value to the pattern. The
    // script expects no message box either.
    Leave();
    EXPECT_EQ("abc12", WindowText());
    CDataMap saved;
    box->StoreValue(&saved, TRUE);
    EXPECT_STREQ("abc12", saved.Find(320)->GetText());
    // The user's own change ends it.
    Select(0, 5);
    Type("5");
    EXPECT_FALSE(box->ShowsUnofferedValue());
    EXPECT_NE(RGB(255, 0, 0), frameColour());
    EXPECT_STREQ("5", box->GetValueText(FALSE));
    // Also kept while the page is not shown, and shown when it is again.
    box->DestroyControl();
    box->Compare("x", "x");
    // With no window to show it, the item alone carries the text, and CreateControl below has to
    // find out again that the box cannot offer it.
    EXPECT_STREQ("x", item->GetText());
    ASSERT_TRUE(box->CreateControl(view));
    EXPECT_EQ("x", WindowText());
    EXPECT_EQ(RGB(255, 0, 0), frameColour());
}

TEST_F(EditboxFixture, PasswordValuesStayOutOfTheLogTheClipboardAndThePrintout)
{
    Make(kTxt, "");
    box->SetPassword(TRUE);
    Show();
    DebugLogCapture log;
    // Values can reach the log from typing, from a compare and from the window's end, so all three
    // happen while the log is captured.
    Type("secret1");
    box->Compare("hemligt", "hemligt2");
    box->DestroyControl();
    EXPECT_EQ(std::string::npos, log.Lines().find("hemligt")) << log.Lines();
    EXPECT_EQ(std::string::npos, log.Lines().find("secret")) << log.Lines();
    ASSERT_TRUE(box->CreateControl(view));
    SetClipboard("before");
    Select(0, 3);
    ::SendMessageA(Hwnd(), WM_COPY, 0, 0);
    ::SendMessageA(Hwnd(), WM_CUT, 0, 0);
    EXPECT_EQ("before", Clipboard());
    // WM_CUT on a password box does nothing at all, unlike Shift+Delete, which still removes the
    // selection.
    EXPECT_EQ("hemligt2", WindowText());

    CPtrList items;
    box->AddLayoutPrintItem(&items);
    ASSERT_EQ(1, items.GetCount());
    auto* printed = static_cast<LayoutPrintItem*>(items.GetHead());
    // The printout gets eight asterisks and not the stored "hemligt2".
    EXPECT_STREQ("********", printed->text);
    EXPECT_EQ(KindEditbox, printed->kind);
    delete printed;
}

TEST_F(EditboxFixture, TheValueIsTakenFromTheWindowWhenAskedFor)
{
    Make(kTxt, "old");
    Show();
    ::SetWindowTextA(Hwnd(), "new");
    // The argument chooses the source: TRUE gives what the item holds, FALSE reads the window
    // first and stores that text in the item. Swapping these two checks would make the first one
    // fail.
    EXPECT_STREQ("old", box->GetValueText(TRUE));
    EXPECT_STREQ("new", box->GetValueText(FALSE));
    EXPECT_STREQ("new", item->GetText());
}

TEST_F(EditboxFixture, AWindowDestroyedWithItsViewHandsOverItsText)
{
    Make(kTxt, "start");
    box->Initialize();
    {
        TestPageView other;
        ASSERT_TRUE(box->CreateControl(other));
        ::SetWindowTextA(box->GetHwnd(), "typed");
    }
    // The inner view takes its child window with it when it is destroyed, while the box itself
    // lives on. The box has to save the text at that moment and forget the handle, so that the
    // later DestroyControl finds nothing left to do.
    EXPECT_FALSE(box->HasWindow());
    EXPECT_STREQ("typed", item->GetText());
    box->DestroyControl();
    EXPECT_STREQ("typed", item->GetText());
}

TEST_F(EditboxFixture, LeavingThePageWithTheFocusInTheBoxLeavesTheBoxFirst)
{
    struct { BYTE pattern; BYTE minChars; const char* typed; const char* stored; UINT message; } cases[] = {
        {Pattern::kOhm, 0, "22", "15", 0},
        {Pattern::kOhm, 0, "", "0", 0},
        {kHex, 0, "1af", "1AF", 0},
        {kTxt, 3, "ab", "ab", IDS_TOO_FEW_CHARS},
    };
    for (auto& c : cases) {
        ControlProbe probe;
        Make(c.pattern, "");
        if (c.minChars) box->SetLimits(EditLimits{EditLimits::kMinChars, 0, c.minChars, 0, 0});
        // Both codes are reported so that the check below can prove that 46, the hide event, does
        // not come with 44.
        ReportEvents(box.get(), &probe, {44, 46});
        Show();
        box->SetFocus();
        // The real focus is needed here: DestroyControl runs the leaving steps only for the box
        // that has it.
        ASSERT_EQ(Hwnd(), ::GetFocus());
        ::SetWindowTextA(Hwnd(), c.typed);
        HWND h = Hwnd();
        std::vector<UINT> shown;
        bool onScreen = true;
        SetMessageBoxHandler([&](const MessageBoxCall& call) {
            shown.push_back(call.id);
            // The window is looked at while the message box would be open; a window already hidden
            // or destroyed would leave the user with a message about nothing.
            onScreen = onScreen && ::IsWindowVisible(h);
            return IDOK;
        });
        box->DestroyControl();  // as the page's windows go when another page is shown
        // The handler refers to this pass's local variables, so it is replaced before they go out
        // of scope.
        InstallFailingMessageBoxHandler();
        // The adjusted text must reach the item before the window is gone: "22" is stored as "15",
        // an empty resistance as "0" and "1af" as "1AF".
        EXPECT_STREQ(c.stored, item->GetText()) << c.typed;
        EXPECT_EQ(c.message ? std::vector<UINT>{c.message} : std::vector<UINT>{}, shown) << c.typed;
        EXPECT_TRUE(onScreen) << c.typed << ": the message comes while the box is still there";
        EXPECT_EQ("44", probe.Joined()) << c.typed << ": the box lost the focus, and it is not hidden";
        // The probe lives for one pass only, and the event actions still point at it.
        theEvents.RemoveAll();
    }
    // A box without the focus fires nothing when its page is left.
    ControlProbe probe;
    Make(kTxt, "x");
    ReportAllEvents(box.get(), &probe);
    Show();
    probe.texts.clear();
    box->DestroyControl();
    EXPECT_EQ("", probe.Joined());
}

TEST_F(EditboxFixture, LimitsRecordIsKeptOnlyWhenMoreThanTheMaximumLengthIsGiven)
{
    Make(kTxt, "");
    EditLimits l;
    l.flags = EditLimits::kMaxChars;
    l.maxChars = 7;
    box->SetLimits(l);
    EXPECT_EQ(7, box->GetMaxChars());
    // A maximum length alone is held by the box itself, so no separate limits record exists and
    // callers must accept a null pointer.
    EXPECT_EQ(nullptr, box->GetLimits());
    l.flags = EditLimits::kMinChars;
    box->SetLimits(l);
    EXPECT_EQ(-1, box->GetMaxChars());
    ASSERT_NE(nullptr, box->GetLimits());
    // The flags decide which limits apply: 7 is still in the record, but without kMaxChars the box
    // reports -1.
    EXPECT_EQ(7, box->GetLimits()->maxChars);
    Show();
    EXPECT_GE(UINT(::SendMessageA(Hwnd(), EM_GETLIMITTEXT, 0, 0)), 30000u) << "no platform limit";
}

namespace {
// A timer procedure gets no pointer from the caller, so its findings go through these variables.
bool gMenuSeen = false, gLoopOpen = false;

// Runs in the menu's loop: looks once the menu is up, then closes it.
void CALLBACK CloseContextMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND menu = ::FindWindowA("#32768", nullptr);
    // The menu may not be up at the first tick; returning leaves the timer running, so it looks
    // again 20 ms later.
    if (!menu || !::IsWindowVisible(menu)) return;
    ::KillTimer(nullptr, timer);
    gMenuSeen = true;
    // This has to be read before EndMenu, since the modal loop ends with the menu.
    gLoopOpen = ModalLoop::IsOpen();
    ::EndMenu();
}
}

// The box's own context menu dispatches the program's messages while it is open: it counts as a
// modal loop, so that nothing frees the box under it.
TEST_F(EditboxFixture, TheContextMenuCountsAsAModalLoop)
{
    Make(0, "12");
    // Show's own assertion cannot stop this test, and without a window the rest would wait for a
    // menu that never comes.
    ASSERT_NO_FATAL_FAILURE(Show());
    gMenuSeen = gLoopOpen = false;
    // The message below returns only when the menu has closed. A timer without a window is
    // dispatched by whatever loop the thread runs, so it still fires inside the menu's loop.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CloseContextMenu);
    ::SendMessageA(Hwnd(), WM_CONTEXTMENU, WPARAM(Hwnd()), MAKELPARAM(-1, -1));
    ::KillTimer(nullptr, timer);
    // gLoopOpen means something only if the callback found the menu, so that is settled first.
    ASSERT_TRUE(gMenuSeen);
    EXPECT_TRUE(gLoopOpen);
    EXPECT_FALSE(ModalLoop::IsOpen());
}
