// The base of every form control: its rectangle on the page, caption, own window, the page view's
// window and its flags. Windowed controls create a system child window of the view and subclass
// it (one static previous procedure per control class, the object in the window's user data);
// windowless ones are painted by the view and get its mouse and key releases.
#pragma once
#include <cstddef>
#include <windows.h>
#include "framework/CString.h"
#include "framework/CRect.h"
#include "framework/CPtrList.h"
#include "forms/ControlKind.h"
#include "forms/FocusAfterLeaving.h"
#include "forms/PaintList.h"

class CDC;
class CDataMap;

// A control's rectangle as the template gives it: left, top, width, height in page pixels.
struct ControlRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

class Visual {
public:
    enum Flag : BYTE {
        kVisible = 1,
        kEnabled = 2,
        kHasEvents = 4,
        kMarked = 8,
        kMultiline = 16,
        kNoAutoScroll = 32,
        kPassword = 64,
        kAllowed = 128,
    };
    static constexpr BYTE kInitialFlags = kVisible | kEnabled | kAllowed;

    // What the view reports to a windowless control.
    enum State { StateShown = 1, StateHidden, StateEnabled, StateDisabled, StateFocus, StateFocusLost };
    static constexpr int kMouseReleased = 2;  // OnMouse code: left button released over the control
    static constexpr int kKeyReleased = 4;    // OnKey code

    Visual(const ControlRect& rect, const CString& caption);
    Visual(const Visual&) = delete;
    Visual& operator=(const Visual&) = delete;
    virtual ~Visual();

    // A template makes tens of thousands of controls: they come from a pool of their own
    // rather than a heap block each.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    virtual void Initialize();
    virtual BOOL OnMouse(int code, UINT keyFlags, int x, int y, int reserved);
    virtual BOOL OnKey(int code, UINT key, UINT repeat, UINT keyFlags);
    virtual void NotifyState(int state, int reserved);
    // TRUE when the control takes part in the Tab order.
    virtual BOOL Create(HWND view) = 0;
    virtual void DestroyWindow();
    virtual void SetAllowed(BOOL allowed);
    virtual BOOL Show(BOOL show);
    virtual BOOL Enable(BOOL enable);
    virtual void SetFocus();
    virtual void SetText(const CString& text);
    virtual void RegisterKind(PaintList& list) = 0;
    virtual void AddRect(RectList& rects) = 0;
    virtual void Draw(CDC* dc, BOOL pressed);
    virtual void AddLayoutPrintItem(CPtrList* items);
    virtual BOOL GetDataKey(int* key);
    virtual void StoreValue(CDataMap* map, BOOL sync);
    virtual CString GetValueText(BOOL noSync);
    virtual void SetValue(const CString& text, BOOL fromProgram);
    virtual void ResetToOriginal();
    virtual void SwapCompared();
    virtual BOOL Compare(const CString& compared, const CString& shown);
    virtual void HandleWM(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void SyncFromWindow();

    BOOL CreateControl(HWND view);
    void DestroyControl();

    BOOL HasFlag(BYTE mask) const { return (flags_ & mask) == mask; }
    void SetFlag(BYTE mask, BOOL on) { flags_ = on ? BYTE(flags_ | mask) : BYTE(flags_ & ~mask); }
    BYTE GetFlags() const { return flags_; }
    BOOL IsMarked() const { return HasFlag(kMarked); }
    BOOL IsEnabled() const { return HasFlag(kEnabled | kAllowed); }
    BOOL IsVisible() const { return HasFlag(kVisible); }
    void EnableEvents() { SetFlag(kHasEvents, TRUE); }
    void SetMultiline(BOOL on) { SetFlag(kMultiline, on); }
    void SetNoAutoScroll(BOOL on) { SetFlag(kNoAutoScroll, on); }
    void SetPassword(BOOL on) { SetFlag(kPassword, on); }

    CRect GetRect() const { return CRect(x_, y_, x_ + cx_, y_ + cy_); }
    // The 13 by 13 check square at the left edge, centred vertically.
    CRect GetCheckRect() const;
    const CString& GetCaption() const { return caption_; }
    void SetCaption(const CString& caption) { caption_ = caption; }
    HWND GetHwnd() const { return hwnd_; }
    BOOL HasWindow() const { return hwnd_ != nullptr; }
    HWND GetViewWindow() const { return view_; }

protected:
    // Fires an event of this control through the form's event engine.
    void Fire(int code, const CString* text = nullptr);
    void FireIfEvents(int code, const CString* text = nullptr)
    {
        if (HasFlag(kHasEvents)) Fire(code, text);
    }
    // Event 45 after creation, for a visible control with events.
    void FireShownAtCreation();
    // WS_CHILD, WS_VISIBLE with flag 1, WS_DISABLED unless enabled (and allowed, when asked).
    DWORD BaseStyle(BOOL consultAllowed = TRUE) const;
    // Creates the own window as a child of the view and subclasses it; previous is the control
    // class's one previous window procedure, taken from the first window made.
    BOOL CreateSubclassed(HWND view, DWORD exStyle, const char* windowClass, const char* text, DWORD style,
                          WNDPROC procedure, WNDPROC& previous);
    // Appends one new LayoutPrintItem to a printout's list (the caller deletes it).
    static void AddPrintItem(CPtrList* items, const CRect& rect, int kind, const CString& text, int checked = 0);
    // Invalidates a rectangle of the page in the view (when the view is a window).
    void InvalidateInView(const CRect& pageRect, BOOL erase) const;
    BOOL OwnWindowAlive() const { return hwnd_ && ::IsWindow(hwnd_); }
    // The window's own visible and enabled states (the style bits, not its parents').
    BOOL WindowVisible() const;
    BOOL WindowEnabled() const { return ::IsWindowEnabled(hwnd_); }

    // One message of a subclassed window, for the control class T that subclassed it: a window
    // whose control is gone goes straight to the previous procedure, and no exception leaves.
    // T::OnMessage does the class's handling and calls the previous procedure itself.
    template <class T>
    static LRESULT RunControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WNDPROC previous)
    {
        T* self = dynamic_cast<T*>(FromWindowData(hwnd));
        if (!self) return ::CallWindowProcA(previous, hwnd, msg, wp, lp);
        try {
            // A window destroyed with its parent, not by its control, still hands over its value.
            if (msg == WM_DESTROY && self->hwnd_ == hwnd && !self->destroying_) self->SyncFromWindow();
            if (msg == WM_SETFOCUS) FocusAfterLeaving::Arrived(hwnd);
            if (msg == WM_KILLFOCUS) {
                // The user never had a control that the focus only passed on its way.
                if (FocusAfterLeaving::PassingThrough(hwnd)) return ::CallWindowProcA(previous, hwnd, msg, wp, lp);
                FocusAfterLeaving::Leave leave(hwnd, reinterpret_cast<HWND>(wp));
                return self->OnMessage(hwnd, msg, wp, lp);
            }
            LRESULT r = self->OnMessage(hwnd, msg, wp, lp);
            if (msg == WM_NCDESTROY && self->hwnd_ == hwnd) self->hwnd_ = nullptr;
            return r;
        } catch (...) {
            ::OutputDebugStringA("Kalvro: exception stopped at a control's window procedure\n");
            return ::CallWindowProcA(previous, hwnd, msg, wp, lp);
        }
    }
    static Visual* FromWindowData(HWND hwnd);

    HWND hwnd_ = nullptr;
    HWND view_ = nullptr;
    int x_, y_, cx_, cy_;
    CString caption_;
    BYTE flags_ = kInitialFlags;
    bool destroying_ = false;  // DestroyWindow is under way
};
