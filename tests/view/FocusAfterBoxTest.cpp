// A box shown while the focus leaves a field (an edit box's limit message, a template's message
// on leaving) is answered, and then the field the user moved to has the focus and the next key,
// with the real keys and pointer.
#include "tests/view/ViewFrame.h"
#include "forms/Events.h"
#include "forms/Visual.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/RealInput.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/SystemBoxes.h"
#include "tests/common/TemplateWriter.h"
#include "tests/common/WindowPixels.h"
#include <string>

namespace {
const char* const kOwnTemplate = "LEAVING.FRM";

// What the box showed: found in its own loop and answered there with "OK".
struct BoxSeen {
    int shown = 0;
    CString text;
} gBox;

void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = SystemBoxes::Shown();
    if (!box || ::GetPropA(box, "answered")) return;
    ::SetPropA(box, "answered", reinterpret_cast<HANDLE>(1));
    ++gBox.shown;
    char text[512] = {};
    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    gBox.text = text;
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
}

// Real boxes, answered by the timer, while it lives; afterwards any box fails the test again.
class RealBoxes {
public:
    RealBoxes()
    {
        gBox = BoxSeen();
        SetMessageBoxHandler(nullptr);
        timer_ = ::SetTimer(nullptr, 0, 50, AnswerBox);
    }
    ~RealBoxes()
    {
        ::KillTimer(nullptr, timer_);
        InstallFailingMessageBoxHandler();
    }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;

private:
    UINT_PTR timer_;
};

// A page of four fields; leaving the second shows a message. The last one, when left, shows a
// message and takes the focus back.
bool WriteOwnTemplate(const CString& programDir)
{
    using TemplateFormat::Registered;
    TemplateWriter w("LEAVING 1.0", "L\xE4mna f\xE4lt");
    w.Page("F\xE4lt");
    w.Editbox("F\xF6rst", {10, 10, 80, 12}, Registered, {8 * 0x10, 64, 5, 0, ""}, 0);
    const int middle = w.Editbox("Mitten", {10, 30, 80, 12}, Registered, {8 * 0x20, 64, 5, 0, ""}, 0);
    w.Editbox("Sist", {10, 50, 80, 12}, Registered, {8 * 0x30, 64, 5, 0, ""}, 0);
    const int back = w.Editbox("Tillbaka", {10, 70, 80, 12}, Registered, {8 * 0x40, 64, 5, 0, ""}, 0);
    w.EndPage();
    w.EndBody().Events({
        {EventFocusLost, middle, 0, "", {{ActionMessageBox, 0, 0, "Kontrollera f\xE4ltet."}}},
        {EventFocusLost, back, 0, "", {{ActionMessageBox, 0, 0, "F\xE4ltet m\xE5ste fyllas i."}, {ActionFocus, back}}},
    });
    return w.Save(programDir + "FORMS\\" + kOwnTemplate);
}

class FocusAfterBox : public ViewFrame {
protected:
    void Input(const RealInput::Input& steps)
    {
        CString error;
        ASSERT_TRUE(RealInput::Run(steps, [this] { Pump(); }, &error)) << error.c_str();
        WindowPixels::Settle([this] { Pump(); });
    }
    HWND Field(const char* caption) const
    {
        // A field's label may carry its caption too.
        for (Visual* c : Controls())
            if (c->GetCaption() == caption && c->HasWindow()) return c->GetHwnd();
        return nullptr;
    }
    // A click into a window: the pointer is brought there first (it may be there already), then
    // pressed and released. Each click lands a little to the side of the last, so that two in a
    // row are never taken for a double-click.
    void ClickInto(HWND wnd)
    {
        RECT r = {};
        ::GetWindowRect(wnd, &r);
        POINT at = {r.left + (r.right - r.left) * (1 + clicks_++ % 3) / 4, (r.top + r.bottom) / 2};
        CString error;
        ASSERT_EQ(wnd, RealInput::WindowReachedAt(at, [this] { Pump(); }, &error)) << error.c_str();
        Input(RealInput::Click());
    }
    // The field given a text, and clicked into unless it has the focus, as the user leaves it next.
    void EnterField(HWND field, const char* text)
    {
        ::SetWindowTextA(field, text);
        if (::GetFocus() != field) ClickInto(field);
        ASSERT_EQ(field, ::GetFocus()) << "the click into the field";
    }
    // How the user moves on: the key, or a click into the field that gets the focus.
    void Move(int move, HWND target)
    {
        if (move == kClick)
            ClickInto(target);
        else
            Input(RealInput::Key(move == kTab ? "Tab" : "shift+Tab"));
    }

    enum { kTab, kShiftTab, kClick };
    int clicks_ = 0;
    const char* const moveNames[3] = {"Tab", "Shift+Tab", "a click"};
};
}

TEST_F(FocusAfterBox, TheFieldMovedToHasTheFocusAndTheNextKeyAfterTheBox)
{
    ASSERT_TRUE(WriteOwnTemplate(dir_.Path()));
    struct Leaving {
        const char* what;
        const char* system;
        const char* templateFile;
        const char* field;
        const char* text;        // left in the field
        const char* message;     // a part of the box's text
        const char* targets[3];  // by Tab, by Shift+Tab, by a click
        const char* typed[3];    // a key each target takes
    } const cases[] = {
        {"a value below the minimum", SampleSystem::SystemName, SampleSystem::TemplateFile, "Kundnummer", "0",
         "Minsta till\xE5tna v\xE4rde = 1",
         {"Servicekod", "Namn", "Anteckningar"},
         {"7", "x", "x"}},
        {"a template's message on leaving", "LEAVING 1.0", kOwnTemplate, "Mitten", "abc", "Kontrollera f\xE4ltet.",
         {"Sist", "F\xF6rst", "Sist"},
         {"x", "x", "x"}},
    };
    for (const Leaving& c : cases) {
        ASSERT_TRUE(doc_->LoadForm(c.system, TRUE, c.templateFile, FALSE)) << c.what;
        Pump();
        for (int m = kTab; m <= kClick; ++m) {
            const std::string what = std::string(c.what) + ", " + moveNames[m];
            HWND field = Field(c.field), target = Field(c.targets[m]);
            ASSERT_NE(nullptr, field) << what;
            ASSERT_NE(nullptr, target) << what;
            ASSERT_NO_FATAL_FAILURE(EnterField(field, c.text)) << what;
            {
                RealBoxes boxes;
                ASSERT_NO_FATAL_FAILURE(Move(m, target)) << what;
            }
            EXPECT_EQ(1, gBox.shown) << what;
            EXPECT_NE(-1, gBox.text.Find(c.message)) << what << ": " << gBox.text.c_str();
            EXPECT_EQ(target, ::GetFocus()) << what;
            EXPECT_STREQ(c.text, TextOf(field)) << what << ": the text stays as it was";
            const CString before = TextOf(target);
            ASSERT_NO_FATAL_FAILURE(Input(RealInput::Key(c.typed[m]))) << what;
            EXPECT_EQ(before.GetLength() + 1, TextOf(target).GetLength()) << what << ": the key went elsewhere";
            EXPECT_NE(-1, TextOf(target).Find(c.typed[m])) << what;
        }
    }
}

// A template that takes the focus back after its message keeps it there.
TEST_F(FocusAfterBox, AFocusTheTemplateGivesAfterItsMessageStays)
{
    ASSERT_TRUE(WriteOwnTemplate(dir_.Path()));
    ASSERT_TRUE(doc_->LoadForm("LEAVING 1.0", TRUE, kOwnTemplate, FALSE));
    Pump();
    for (int m = kTab; m <= kClick; ++m) {
        HWND back = Field("Tillbaka"), first = Field("F\xF6rst");
        ASSERT_NO_FATAL_FAILURE(EnterField(back, ""));
        {
            RealBoxes boxes;
            ASSERT_NO_FATAL_FAILURE(Move(m, first)) << moveNames[m];
        }
        EXPECT_EQ(1, gBox.shown) << moveNames[m];
        EXPECT_EQ(back, ::GetFocus()) << moveNames[m];
        ASSERT_NO_FATAL_FAILURE(Input(RealInput::Key("x"))) << moveNames[m];
        EXPECT_STREQ("x", TextOf(back)) << moveNames[m];
        ::SetWindowTextA(back, "");
    }
}

// The field moved to shows nothing for a leave it never had: the box of the field left takes
// the focus on its way, before the field moved to has had it.
TEST_F(FocusAfterBox, TheFieldMovedToSpeaksOnlyWhenTheUserLeavesIt)
{
    ASSERT_TRUE(WriteOwnTemplate(dir_.Path()));
    ASSERT_TRUE(doc_->LoadForm("LEAVING 1.0", TRUE, kOwnTemplate, FALSE));
    Pump();
    HWND middle = Field("Mitten"), back = Field("Tillbaka");
    ASSERT_NO_FATAL_FAILURE(EnterField(middle, "abc"));
    {
        RealBoxes boxes;
        ASSERT_NO_FATAL_FAILURE(Move(kClick, back));
    }
    EXPECT_EQ(1, gBox.shown);
    EXPECT_NE(-1, gBox.text.Find("Kontrollera")) << gBox.text.c_str();
    EXPECT_EQ(back, ::GetFocus());
    // Leaving it now is the user's: its message comes, and it keeps the focus as it says.
    {
        RealBoxes boxes;
        ASSERT_NO_FATAL_FAILURE(Move(kClick, middle));
    }
    EXPECT_EQ(1, gBox.shown);
    EXPECT_NE(-1, gBox.text.Find("fyllas i")) << gBox.text.c_str();
    EXPECT_EQ(back, ::GetFocus());
}
