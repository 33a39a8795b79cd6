// What the user sees after the page changes, and the toolbar's pictures: read back from the
// windows' pixels.
#include "tests/view/ViewFrame.h"
#include "tests/common/RealInput.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/WindowPixels.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <commctrl.h>

namespace {
const UINT kNewFile = 57600, kNextPage = 32776;

class PagePainting : public ViewFrame {
protected:
    void Settle() { WindowPixels::Settle([this] { Pump(); }); }

    // How many pixels of the view change when everything in it is painted again: none when
    // the page on screen was painted whole.
    int StalePixels() { return WindowPixels::Stale(view_->m_hWnd, [this] { Settle(); }); }

    // A click on the page's item in the tree.
    void ClickTree(int page)
    {
        HWND ctrl = tree_->GetTreeCtrl();
        HTREEITEM item = tree_->GetPageItem(page);
        TreeView_EnsureVisible(ctrl, item);  // its group opened
        Pump();
        RECT r = {};
        ASSERT_TRUE(TreeView_GetItemRect(ctrl, item, &r, TRUE));
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // The release waits in the queue: the tree watches for it while it decides on a drag.
        ::PostMessageA(ctrl, WM_LBUTTONUP, 0, at);
        ::SendMessageA(ctrl, WM_LBUTTONDOWN, MK_LBUTTON, at);
    }

    // A key pressed in the view, through the program's keyboard table.
    void Key(UINT vk)
    {
        ::SetFocus(view_->m_hWnd);
        ::PostMessageA(view_->m_hWnd, WM_KEYDOWN, vk, 1);
        ::PostMessageA(view_->m_hWnd, WM_KEYUP, vk, 0xC0000001);
    }
};
}

TEST_F(PagePainting, EveryWayOfChangingThePagePaintsTheWholePage)
{
    LoadSample();
    ASSERT_EQ(0, StalePixels()) << "the first page after the template loaded";
    struct Way {
        const char* what;
        std::function<void()> go;
        int page;
    };
    const std::vector<Way> ways = {
        {"a click in the tree", [&] { ClickTree(1); }, 1},
        {"Page Down", [&] { Key(VK_NEXT); }, 2},
        {"Page Up", [&] { Key(VK_PRIOR); }, 1},
        {"the next-page button", [&] { frame_->ExecuteCommand(kNextPage); }, 2},
        // The read shows its first decoded page through the document.
        {"the document's page change", [&] { doc_->SetPage(3); }, 3},
        {"back to the first page", [&] { doc_->SetPage(0); }, 0},
    };
    for (const Way& way : ways) {
        way.go();
        Settle();
        ASSERT_EQ(way.page, doc_->GetCurrentPage()) << way.what;
        EXPECT_EQ(0, StalePixels()) << way.what;
    }
}

// The bar between the page tree and the page moved with the real pointer, either way, and set
// back by a template load: both panes are painted whole, with nothing left of where they were.
TEST_F(PagePainting, EveryMoveOfTheSplitterBarPaintsBothPanesWhole)
{
    LoadSample();
    CSplitterWnd& splitter = frame_->GetSplitter();
    auto treeWidth = [&] {
        int current = 0, min = 0;
        splitter.GetColumnInfo(0, current, min);
        return current;
    };
    // A point on the bar, on the screen: the bar lies right of the tree's column. Each drag takes
    // it at another height, since the pointer is where the last one left it.
    int drags = 0;
    auto onBar = [&] {
        RECT r = {};
        ::GetClientRect(splitter.m_hWnd, &r);
        POINT p = {treeWidth() + CSplitterWnd::kBarWidth / 2, r.bottom / 4 + r.bottom * (drags++ % 4) / 8};
        ::ClientToScreen(splitter.m_hWnd, &p);
        return p;
    };
    auto drag = [&](int dx) {
        POINT from = onBar(), to = {from.x + dx, from.y};
        CString error;
        ASSERT_TRUE(RealInput::Run(RealInput::DragFromTo(from, to), [this] { Pump(); }, &error)) << error.c_str();
    };
    // F6 and Shift+F6 move the keys to the other pane.
    auto key = [&](const char* name, HWND pane) {
        CString error;
        ASSERT_TRUE(RealInput::Run(RealInput::Key(name), [this] { Pump(); }, &error)) << error.c_str();
        EXPECT_EQ(pane, ::GetFocus());
    };
    Settle();
    // The keys go to the main window.
    CString error;
    ASSERT_TRUE(RealInput::Run(RealInput::ClickAt(RealInput::MiddleOf(tree_->m_hWnd)), [this] { Pump(); }, &error))
        << error.c_str();
    const struct Move {
        const char* what;
        std::function<void()> run;
        int width;
    } moves[] = {
        {"widened", [&] { drag(180); }, 280},
        {"widened a little", [&] { drag(15); }, 295},
        {"narrowed", [&] { drag(-120); }, 175},
        {"narrowed a little", [&] { drag(-10); }, 165},
        {"F6 to the other pane", [&] { key("F6", view_->m_hWnd); }, 165},
        {"Shift+F6 back", [&] { key("shift+F6", tree_->m_hWnd); }, 165},
        {"set back by a template load",
         [&] { ASSERT_TRUE(doc_->LoadForm(SampleSystem::SystemName, TRUE, SampleSystem::TemplateFile, FALSE)); },
         100},
    };
    for (const Move& m : moves) {
        ASSERT_NO_FATAL_FAILURE(m.run()) << m.what;
        EXPECT_EQ(m.width, treeWidth()) << m.what;
        EXPECT_EQ(0, WindowPixels::Stale(splitter.m_hWnd, [this] { Settle(); })) << m.what;
    }
}

// The pictures lie on the button face, and a disabled button shows its own picture greyed, not
// an empty square.
TEST_F(ViewFrame, ToolbarPicturesLieOnTheButtonFaceAndDisabledOnesAreGreyedFromTheirShape)
{
    CToolBar& bar = frame_->GetToolBar();
    frame_->OnIdleUpdateCmdUI();
    Pump();
    ASSERT_TRUE(bar.IsButtonEnabled(kNewFile));
    ASSERT_FALSE(bar.IsButtonEnabled(kNextPage)) << "no template loaded";
    ::RedrawWindow(bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(RGB(192, 192, 192), face) << "the test cannot tell the picture's grey from the face";

    int w = 0, h = 0;
    std::vector<COLORREF> pixels = WindowPixels::Read(bar.m_hWnd, w, h);
    ASSERT_FALSE(pixels.empty());
    auto count = [&](UINT id, const std::function<bool(COLORREF)>& which) {
        int index = int(bar.SendMessage(TB_COMMANDTOINDEX, id, 0));
        RECT r = {};
        bar.SendMessage(TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        int n = 0;
        for (int y = std::max<LONG>(0, r.top); y < std::min<LONG>(h, r.bottom); ++y)
            for (int x = std::max<LONG>(0, r.left); x < std::min<LONG>(w, r.right); ++x) {
                // 32-bit DIB pixels are BGR; COLORREF is RGB.
                DWORD p = pixels[size_t(y) * size_t(w) + size_t(x)];
                n += which(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
            }
        return n;
    };
    const int area = 18 * 18;
    for (UINT id : bar.GetButtonIds()) {
        if (!id) continue;
        EXPECT_EQ(0, count(id, [](COLORREF c) { return c == RGB(192, 192, 192); })) << "grey tile on " << id;
    }
    // The new-file picture: a white sheet with a black border on the face.
    EXPECT_GT(count(kNewFile, [](COLORREF c) { return c == RGB(0, 0, 0); }), 20);
    // The disabled next-page button: the arrow's shape in the greying colours, the rest face.
    const int shape = count(kNextPage, [&](COLORREF c) { return c != face; });
    EXPECT_GT(shape, 10);
    EXPECT_LT(shape, area / 2) << "a disabled button shows an empty grey square";
}
