// The main window's help commands on the application's help file. The test takes WinHelp's
// place: the real one waits for its viewer.
#include "tests/shell/ShellFixture.h"
#include <commctrl.h>
#include <vector>
#include "framework/AfxIds.h"
#include "framework/WinHelp.h"
#include "shell/TulkView.h"

namespace {
// Puts a recorder in WinHelp's place and checks what the frame asks of it for the menu commands,
// F1, help mode and the closing of the window. SetUp installs a handler that stores each call and
// its path and answers TRUE; the tests drive the frame with messages and then read the two lists.
// Help mode runs inside the SendMessage of ID_CONTEXT_HELP, so the input that ends it has to be in
// the queue before that command is sent.
struct HelpFixture : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        SetWinHelpHandler([this](const WinHelpCall& call) {
            calls.push_back(call);
            paths.push_back(call.path);
            return TRUE;
        });
    }
    void TearDown() override
    {
        // The handler holds this fixture's address, so it goes first: a help call made while the
        // base tears down must not reach it.
        SetWinHelpHandler(nullptr);
        ShellFixture::TearDown();
    }
    // A point of a child window's client area in the frame's client coordinates.
    POINT InFrame(HWND child, POINT p) const
    {
        ::MapWindowPoints(child, frame->m_hWnd, &p, 1);
        return p;
    }
    std::vector<WinHelpCall> calls;
    // paths[i] belongs to calls[i] only while both are cleared together; the F1 part clears calls
    // alone and reads no path afterwards.
    std::vector<CString> paths;
};
}

TEST_F(HelpFixture, TheHelpCommandsAreAlwaysThereAndOpenTheApplicationsHelpFile)
{
    // Submenus count from zero, so 7 is the eighth. The popup message lets the frame bring the
    // items' state up to date before it is read.
    HMENU help = GetSubMenu(GetMenu(frame->m_hWnd), 7);
    frame->SendMessage(WM_INITMENUPOPUP, WPARAM(help), 7);
    EXPECT_FALSE(GetMenuState(help, ID_HELP_FINDER, MF_BYCOMMAND) & MF_GRAYED) << "\"&Hj\xE4lpavsnitt\"";

    struct {
        const char* what;
        UINT id;
        UINT command;
        ULONG_PTR data;
    } cases[] = {
        {"Hjalpavsnitt", ID_HELP_FINDER, HELP_FINDER, 0},
        {"default help", ID_DEFAULT_HELP, HELP_FINDER, 0},
        {"F1", ID_HELP, HELP_CONTEXT, HID_BASE_RESOURCE + 128},
    };
    for (auto& c : cases) {
        calls.clear();
        paths.clear();
        EXPECT_TRUE(frame->QueryCommand(c.id).m_enabled) << c.what;
        frame->SendMessage(WM_COMMAND, c.id, 0);
        ASSERT_EQ(1u, calls.size()) << c.what;
        EXPECT_EQ(c.command, calls[0].command) << c.what;
        EXPECT_EQ(c.data, calls[0].data) << c.what;
        EXPECT_EQ(frame->m_hWnd, calls[0].owner) << c.what;
        EXPECT_STREQ(app.m_pszHelpFilePath, paths[0]) << c.what;
    }
    // Fifteen characters: the backslash, ten of the name and four of the extension.
    EXPECT_STREQ("\\test_shell.HLP", paths[0].Right(15));

    // The F1 key reaches the command through the accelerators.
    calls.clear();
    // Aimed at the view, where the focus would be, not at the frame. A matched accelerator sends
    // its command at once, so the call is recorded without pumping messages.
    MSG key = {frame->GetFormView()->m_hWnd, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    EXPECT_TRUE(app.PreTranslateMessage(&key));
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(HID_BASE_RESOURCE + 128, calls[0].data);
}

TEST_F(HelpFixture, InHelpModeTheNextClickChoosesTheTopic)
{
    HWND bar = frame->GetToolBar().m_hWnd;
    RECT save = {};
    ASSERT_TRUE(SendMessageA(bar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&save)));
    POINT onSave = InFrame(bar, {(save.left + save.right) / 2, (save.top + save.bottom) / 2});
    RECT client;
    GetClientRect(frame->GetFormView()->m_hWnd, &client);
    POINT onView = InFrame(frame->GetFormView()->m_hWnd, {client.right / 2, client.bottom / 2});
    struct {
        const char* what;
        UINT msg;
        WPARAM wp;
        POINT at;  // frame client coordinates
        ULONG_PTR topic;  // 0: no help
    } cases[] = {
        {"a toolbar button", WM_LBUTTONDOWN, MK_LBUTTON, onSave, HID_BASE_COMMAND + ID_FILE_SAVE},
        {"the page view", WM_LBUTTONDOWN, MK_LBUTTON, onView, HID_BASE_RESOURCE + 128},
        {"outside the window", WM_LBUTTONDOWN, MK_LBUTTON, {-400, -400}, 0},
        {"the right button", WM_RBUTTONDOWN, MK_RBUTTON, onView, 0},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, {0, 0}, 0},
    };
    for (auto& c : cases) {
        calls.clear();
        // Shift still held from Shift+F1 ends nothing.
        PostMessageA(frame->m_hWnd, WM_KEYDOWN, VK_SHIFT, 0x40000001);
        // Posted messages come out in order, so Shift is met first and this one must be what ends
        // the mode.
        PostMessageA(frame->m_hWnd, c.msg, c.wp, MAKELPARAM(c.at.x, c.at.y));
        frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
        EXPECT_EQ(nullptr, GetCapture()) << c.what;
        if (!c.topic) {
            EXPECT_TRUE(calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(1u, calls.size()) << c.what;
        EXPECT_EQ(UINT(HELP_CONTEXT), calls[0].command) << c.what;
        EXPECT_EQ(c.topic, calls[0].data) << c.what;
    }
}

TEST_F(HelpFixture, InHelpModeAFloatingToolbarsButtonChoosesItsCommand)
{
    CToolBar& bar = frame->GetToolBar();
    frame->FloatControlBar(&bar, {500, 400});
    ASSERT_TRUE(bar.IsFloating());
    Pump();
    RECT save = {};
    ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&save)));
    // The floating bar has a window of its own, yet the click is posted to the main frame, so the
    // point is converted to that window's coordinates.
    POINT on = InFrame(bar.m_hWnd, {(save.left + save.right) / 2, (save.top + save.bottom) / 2});
    PostMessageA(frame->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
    frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP, 0);
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(HID_BASE_COMMAND + ID_FILE_SAVE, calls[0].data);
}

TEST_F(HelpFixture, TheHelpOpenedIsClosedWithTheMainWindow)
{
    frame->SendMessage(WM_COMMAND, ID_HELP_FINDER, 0);
    frame->DestroyWindow();
    doc = nullptr;  // the document closes with its window
    MSG quit;
    // Takes the quit message out of the queue too, so that it cannot end a message loop in a later
    // test.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(UINT(HELP_QUIT), calls[1].command);
    EXPECT_STREQ(paths[0], paths[1]);
}
