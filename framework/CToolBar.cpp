/*
 * Creates a toolbar window, fills it from a resource and answers the frame's questions about its
 * size and its buttons' states. CreateEx comes first, because LoadToolBar works by sending
 * messages to the window. Loading leaves the command ids in m_ids and the measured extents in
 * m_itemsRow and m_itemsColumn; the layout methods read those extents instead of measuring again.
 * Presses beside the buttons go from WindowProc to the frame as drags, and OnUpdateCmdUI carries
 * command states from the frame to the buttons.
 */
#include <windows.h>
#include <commctrl.h>
#include <algorithm>
#include "framework/CToolBar.h"
#include "framework/CFrameWnd.h"
#include <windowsx.h>

CToolBar::~CToolBar()
{
    // m_images is destroyed after this body, so the window must stop referring to its list first.
    if (m_hWnd && ::IsWindow(m_hWnd)) SendMessage(TB_SETIMAGELIST, 0, 0);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    m_barStyle = style & 0xFFFF;
    m_frame = dynamic_cast<CFrameWnd*>(parent);
    // CCS_NOPARENTALIGN and CCS_NORESIZE keep the control from placing and sizing itself.
    DWORD ws = WS_CHILD | (style & WS_VISIBLE) | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_TOOLTIPS |
               TBSTYLE_FLAT | ctrlStyle;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, "", ws, CRect(0, 0, 100, 30), parent->m_hWnd, id)) return FALSE;
    // The control needs the structure's size before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // A floating toolbar lies in a tool window that is never the active one: its tips must not
    // wait for its window to be activated.
    if (HWND tip = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS, 0, 0)))
        ::SetWindowLongPtrA(tip, GWL_STYLE, ::GetWindowLongPtrA(tip, GWL_STYLE) | TTS_ALWAYSTIP);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    HINSTANCE inst = ::GetModuleHandleA(nullptr);
    HRSRC res = ::FindResourceA(inst, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(241));
    HGLOBAL mem = res ? ::LoadResource(inst, res) : nullptr;
    const WORD* data = mem ? static_cast<const WORD*>(::LockResource(mem)) : nullptr;
    DWORD size = res ? ::SizeofResource(inst, res) : 0;
    if (!data || size < 8 || data[0] != 1) return FALSE;
    int w = data[1], h = data[2], count = data[3];
    // Four WORDs of header, then one WORD per id: 20 entries need 8 + 40 = 48 bytes.
    if (size < DWORD(8 + 2 * count)) return FALSE;
    m_ids.assign(data + 4, data + 4 + count);

    int images = 0;
    // Separators have no picture: ids 101, 0, 102 need two images and get image indexes 0 and,
    // after the separator, 1.
    for (UINT cmd : m_ids) images += cmd != 0;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(w, h));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(w + 7, h + 6));
    if (!m_images.CreateMasked(id, w, kBackground) || m_images.GetImageCount() < images) return FALSE;
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_images.GetSafeHandle()));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (UINT cmd : m_ids) {
        TBBUTTON b = {};
        if (cmd == 0) {
            b.fsStyle = TBSTYLE_SEP;
            // For a separator iBitmap is its width in pixels, not an image index.
            b.iBitmap = 6;
        } else {
            b.iBitmap = image++;
            b.idCommand = int(cmd);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
        buttons.push_back(b);
    }
    SendMessage(TB_ADDBUTTONS, WPARAM(buttons.size()), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessage(TB_AUTOSIZE, 0, 0);
    // Column first, row last: the second call also leaves the new bar laid out as a row.
    SetVertical(true);
    m_itemsColumn = MeasureItems();
    SetVertical(false);
    m_itemsRow = MeasureItems();
    return TRUE;
}

CSize CToolBar::MeasureItems() const
{
    int n = int(SendMessage(TB_BUTTONCOUNT, 0, 0));
    RECT all = {};
    for (int i = 0; i < n; ++i) {
        RECT r = {};
        // UnionRect passes over an empty rectangle, so the first item replaces the zero one. The
        // result's right and bottom edges count from the client origin and so include any margin
        // before the items.
        if (SendMessage(TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) ::UnionRect(&all, &all, &r);
    }
    return CSize(all.right, all.bottom);
}

void CToolBar::SetVertical(bool vertical)
{
    m_vertical = vertical;
    int n = int(SendMessage(TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b = {};
        if (!SendMessage(TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b))) continue;
        // Only the wrap bit changes; enabled and checked states stay.
        BYTE state = vertical ? BYTE(b.fsState | TBSTATE_WRAP) : BYTE(b.fsState & ~TBSTATE_WRAP);
        // A separator has no command to name it by: its state is set through the index.
        TBBUTTONINFOA info = {};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_STATE | TBIF_BYINDEX;
        info.fsState = state;
        SendMessage(TB_SETBUTTONINFOA, WPARAM(i), reinterpret_cast<LPARAM>(&info));
    }
    SendMessage(TB_AUTOSIZE, 0, 0);
    Invalidate();
}

CSize CToolBar::CalcFixedLayout(bool horizontal)
{
    DWORD button = DWORD(SendMessage(TB_GETBUTTONSIZE, 0, 0));
    // With buttons 21 high, the row is 25 high at m_height 0 and 30 at m_height 30.
    if (horizontal) return CSize(m_itemsRow.cx + 2, std::max<int>(m_height, HIWORD(button) + 4));
    return CSize(LOWORD(button) + 4, m_itemsColumn.cy + 2);
}

CSize CToolBar::CalcFloatingLayout()
{
    DWORD button = DWORD(SendMessage(TB_GETBUTTONSIZE, 0, 0));
    return CSize(m_itemsRow.cx + 2, HIWORD(button) + 4);
}

void CToolBar::SetHeight(int height)
{
    m_height = height;
}

int CToolBar::GetBarHeight() const
{
    if (!m_hWnd || !IsWindowVisible()) return 0;
    DWORD size = DWORD(SendMessage(TB_GETBUTTONSIZE, 0, 0));
    int h = HIWORD(size) + 4;
    return m_height > h ? m_height : h;
}

bool CToolBar::IsOnButton(POINT client) const
{
    int n = int(SendMessage(TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        TBBUTTON b = {};
        RECT r = {};
        // A disabled button still counts as a button, so a press on it starts no drag.
        if (!SendMessage(TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&b)) || (b.fsStyle & TBSTYLE_SEP) ||
            (b.fsState & TBSTATE_HIDDEN))
            continue;
        if (SendMessage(TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r)) && ::PtInRect(&r, client)) return true;
    }
    return false;
}

LRESULT CToolBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    // The pointer has left the buttons: no fly-by text stays behind in the status bar.
    if (msg == WM_MOUSELEAVE && m_frame && m_frame->m_hWnd) m_frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    // A press on the bar beside its buttons (a separator, the border) drags it, as its gripper
    // or its floating caption does.
    if (msg == WM_LBUTTONDOWN && m_frame && GetDockingAlign() && (GetDockBar() || IsFloating())) {
        POINT p = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (!IsOnButton(p)) {
            ::ClientToScreen(m_hWnd, &p);
            // The hit test needed client coordinates; the drag gets screen ones. Returning 0 keeps
            // the press from the control.
            m_frame->StartDrag(this, p);
            return 0;
        }
    }
    return CControlBar::WindowProc(msg, wp, lp);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* frame)
{
    for (UINT cmd : m_ids) {
        if (!cmd) continue;
        CCmdUI ui = frame->QueryCommand(cmd);
        SendMessage(TB_ENABLEBUTTON, cmd, MAKELONG(ui.m_enabled ? TRUE : FALSE, 0));
        SendMessage(TB_CHECKBUTTON, cmd, MAKELONG(ui.m_check ? TRUE : FALSE, 0));
    }
}
