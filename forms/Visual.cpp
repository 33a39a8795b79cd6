/*
 * Gives a control its rectangle, caption, flags and optional window, and turns window messages
 * into events. CreateSubclassed makes a window and stores the object in its user data, from which
 * FromWindowData gets it back; HandleWM maps messages to event codes for theEvents. Show, Enable
 * and SetAllowed act on the window when there is one and otherwise invalidate the rectangle in
 * view_, so the page repaints it. CreateControl and DestroyControl wrap the window's life and keep
 * view_ in step. Many virtual methods do nothing here and leave the work to derived classes.
 */
#include "forms/Visual.h"
#include <cstdio>
#include "forms/DebugLog.h"
#include "forms/Events.h"
#include "forms/LayoutPrintItem.h"
#include "forms/PageHost.h"
#include "forms/BlockPool.h"

namespace {
BlockPool& ControlPool()
{
    // Controls live on the window thread only. Never destroyed: a control may still go at
    // static destruction.
    static auto* pool = new BlockPool();
    return *pool;
}
}

void* Visual::operator new(std::size_t size)
{
    return ControlPool().allocate(size, alignof(std::max_align_t));
}

void Visual::operator delete(void* p, std::size_t size) noexcept
{
    // The pool must get a block back with the same size and alignment it was taken with.
    if (p) ControlPool().deallocate(p, size, alignof(std::max_align_t));
}

Visual::Visual(const ControlRect& rect, const CString& caption)
    : x_(rect.x), y_(rect.y), cx_(rect.cx), cy_(rect.cy), caption_(caption)
{
}

Visual::~Visual()
{
    // SyncFromWindow is not called here: the derived part is already gone, and the call would
    // reach only the empty version.
    if (OwnWindowAlive()) {
        // Late messages of the dying window must not reach a half-destroyed control.
        ::SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        ::DestroyWindow(hwnd_);
    }
    hwnd_ = nullptr;
}

void Visual::Initialize()
{
    FireIfEvents(EventInit);
}

BOOL Visual::OnMouse(int, UINT, int, int, int)
{
    return FALSE;
}

BOOL Visual::OnKey(int, UINT, UINT, UINT)
{
    return FALSE;
}

void Visual::NotifyState(int state, int)
{
    // The table follows the order of the states from StateShown to StateFocusLost, because the
    // difference is the index. A state outside that range raises no event.
    static const int codes[] = {EventShown, EventHidden, EventEnabled, EventDisabled, EventFocus, EventFocusLost};
    if (state < StateShown || state > StateFocusLost) return;
    FireIfEvents(codes[state - StateShown]);
}

void Visual::DestroyWindow()
{
    if (OwnWindowAlive()) {
        // The window loses the focus first, as when the user leaves it, so that its own handling
        // of that (an edit box's adjustment and limit message) is done before the value is taken
        // and not while the window is torn down.
        HWND focus = ::GetFocus();
        HWND parent = ::GetParent(hwnd_);
        if (focus && (focus == hwnd_ || ::IsChild(hwnd_, focus)) && parent) ::SetFocus(parent);
    }
    // The value is taken while the window can still be read.
    SyncFromWindow();
    // Asked again, since the focus change and the sync can run handlers that destroy the window.
    if (OwnWindowAlive()) {
        // ::DestroyWindow sends its messages before it returns; HandleWM ignores them while this
        // is set.
        destroying_ = true;
        ::DestroyWindow(hwnd_);
        destroying_ = false;
    }
    hwnd_ = nullptr;
}

void Visual::SetAllowed(BOOL allowed)
{
    if (OwnWindowAlive()) {
        // The window is enabled only when the page's permission and the control's own flag both
        // hold, so a control disabled by itself stays disabled when the page is allowed again.
        BOOL want = allowed && HasFlag(kEnabled);
        // The negations compare truth values, since two BOOLs may both be true and yet differ as
        // numbers.
        if (!WindowEnabled() != !want) ::EnableWindow(hwnd_, want);
    } else {
        InvalidateInView(GetRect(), TRUE);
    }
    SetFlag(kAllowed, allowed);
}

BOOL Visual::Show(BOOL show)
{
    // Without a window the result stays FALSE, whatever the flag was.
    BOOL previous = FALSE;
    if (OwnWindowAlive()) {
        previous = WindowVisible();
        if (!previous != !show) ::ShowWindow(hwnd_, show ? SW_SHOW : SW_HIDE);
    } else {
        InvalidateInView(GetRect(), TRUE);
    }
    SetFlag(kVisible, show);
    return previous;
}

BOOL Visual::Enable(BOOL enable)
{
    BOOL previous = FALSE;
    if (OwnWindowAlive()) {
        previous = WindowEnabled();
        // While the page is not allowed, the wish is only recorded in kEnabled; SetAllowed applies
        // it later.
        BOOL want = enable && HasFlag(kAllowed);
        if (!previous != !want) ::EnableWindow(hwnd_, want);
    } else {
        InvalidateInView(GetRect(), TRUE);
    }
    SetFlag(kEnabled, enable);
    return previous;
}

void Visual::SetFocus()
{
    if (OwnWindowAlive() && WindowVisible()) ::SetFocus(hwnd_);
}

void Visual::SetText(const CString& text)
{
    caption_ = text;
    if (OwnWindowAlive()) ::SetWindowTextA(hwnd_, text);
    FireIfEvents(EventTextChanged, &text);
}

void Visual::Draw(CDC*, BOOL)
{
}

void Visual::AddLayoutPrintItem(CPtrList*)
{
}

BOOL Visual::GetDataKey(int*)
{
    return FALSE;
}

void Visual::StoreValue(CDataMap*, BOOL)
{
}

CString Visual::GetValueText(BOOL)
{
    return CString();
}

void Visual::SetValue(const CString&, BOOL)
{
}

void Visual::ResetToOriginal()
{
}

void Visual::SwapCompared()
{
}

BOOL Visual::Compare(const CString&, const CString&)
{
    return FALSE;
}

void Visual::HandleWM(UINT message, WPARAM wParam, LPARAM)
{
    // A window destroyed with its page is hidden on the way: that is no event of the control.
    if (destroying_) return;
    // Only the handle and the event: never a value of the control.
    char line[64];
    unsigned handle = unsigned(reinterpret_cast<UINT_PTR>(hwnd_));
    std::snprintf(line, sizeof line, "Visual::HandleWM %08X\n", handle);
    DebugLog.Write(line);

    int code;
    switch (message) {
    case WM_SETFOCUS:
        code = EventFocus;
        break;
    case WM_KILLFOCUS:
        code = EventFocusLost;
        break;
    case WM_ENABLE:
        code = wParam ? EventEnabled : EventDisabled;
        break;
    case WM_SHOWWINDOW:
        code = wParam ? EventShown : EventHidden;
        break;
    case WM_LBUTTONUP:
        code = EventLeftClick;
        break;
    case WM_RBUTTONUP:
        code = EventRightClick;
        break;
    default:
        // Other messages leave the first log line but raise no event.
        return;
    }
    std::snprintf(line, sizeof line, "Visual::HandleWM %08X -> %d\n", handle, code);
    DebugLog.Write(line);
    Fire(code);
}

void Visual::SyncFromWindow()
{
}

BOOL Visual::CreateControl(HWND view)
{
    // Set before Create, so that a control can already invalidate its rectangle while it is
    // created. It stays set when Create returns FALSE, as windowless controls do.
    view_ = view;
    return Create(view);
}

void Visual::DestroyControl()
{
    // Cleared first, so that nothing set off by the destruction is invalidated through the old
    // view.
    view_ = nullptr;
    DestroyWindow();
}

CRect Visual::GetCheckRect() const
{
    // Centres a box of 13 by 13 vertically: with y_ 10 and cy_ 20 it runs from 13 to 26.
    int top = y_ + (cy_ - 14) / 2;
    return CRect(x_, top, x_ + 13, top + 13);
}

void Visual::Fire(int code, const CString* text)
{
    theEvents.Fire(this, code, text);
}

void Visual::FireShownAtCreation()
{
    if (HasFlag(kVisible)) FireIfEvents(EventShown);
}

DWORD Visual::BaseStyle(BOOL consultAllowed) const
{
    DWORD style = WS_CHILD;
    if (HasFlag(kVisible)) style |= WS_VISIBLE;
    BYTE needed = consultAllowed ? BYTE(kEnabled | kAllowed) : BYTE(kEnabled);
    if (!HasFlag(needed)) style |= WS_DISABLED;
    return style;
}

BOOL Visual::CreateSubclassed(HWND view, DWORD exStyle, const char* windowClass, const char* text, DWORD style,
                              WNDPROC procedure, WNDPROC& previous)
{
    // Messages sent during creation still reach the class's own procedure, so a window created
    // visible raises no event by itself; FireShownAtCreation can report it.
    HWND h = ::CreateWindowExA(exStyle, windowClass, text, style, x_, y_, cx_, cy_, view, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
    if (!h) return FALSE;
    // The class's procedure is saved once, before it is replaced, so previous may be shared only
    // by controls of one window class. The user data is set before the new procedure, which could
    // otherwise run for a window without its control.
    if (!previous) previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(h, GWLP_WNDPROC));
    ::SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    hwnd_ = h;
    return TRUE;
}

void Visual::InvalidateInView(const CRect& pageRect, BOOL erase) const
{
    PageHost::InvalidatePageRect(view_, pageRect, erase);
}

BOOL Visual::WindowVisible() const
{
    // Reads the window's own style bit. IsWindowVisible would ask the parents too and call a shown
    // control on a hidden page hidden.
    return (::GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

Visual* Visual::FromWindowData(HWND hwnd)
{
    // Null when the user data was never set or the destructor has cleared it.
    return reinterpret_cast<Visual*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

void Visual::AddPrintItem(CPtrList* items, const CRect& rect, int kind, const CString& text, int checked)
{
    if (!items) return;
    // The list receives a bare pointer, so whoever empties it has to delete the item.
    auto* item = new LayoutPrintItem;
    item->rect = rect;
    item->checked = checked;
    item->kind = kind;
    item->text = text;
    items->AddTail(item);
}
