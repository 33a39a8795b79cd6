#include "forms/Editbox.h"
#include "forms/DecimalText.h"
#include "forms/Events.h"
#include "forms/InsertMode.h"
#include "forms/Pattern.h"
#include "framework/AfxMessageBeep.h"
#include "framework/AfxMessageBox.h"
#include "framework/ModalLoop.h"
#include "res/controls_ids.h"

BOOL InsertMode = TRUE;

WNDPROC Editbox::s_previous = nullptr;

namespace {
// The text as a number for the value limits. Digits too many for 32 bits (after an optional
// minus) still make a number, beyond every limit on its side; any other text is none.
bool ReadLimitNumber(const CString& text, long long* value)
{
    DecimalText d = ReadDecimal(std::string_view(text, size_t(text.GetLength())), true);
    if (text.IsEmpty() || !d.whole) return false;
    *value = d.Signed();
    return true;
}
}

Editbox::Editbox(const ControlRect& rect, const CString& caption, DataItem* item, BYTE patternType)
    : VisualData(rect, caption, item), pattern_(patternType)
{
}

void Editbox::SetLimits(const EditLimits& limits)
{
    maxChars_ = (limits.flags & EditLimits::kMaxChars) ? limits.maxChars : -1;
    if (limits.flags & (EditLimits::kMinChars | EditLimits::kMaxValue | EditLimits::kMinValue))
        limits_ = limits;
    else
        limits_.reset();
}

BOOL Editbox::CheckText(const CString& text, BOOL leaving)
{
    BOOL ok = TRUE;
    if (!leaving && pattern_ != kNoPattern) ok = PatternIsValid(pattern_, text);
    if (ok) ok = CheckLimits(text, leaving);
    if (!ok && !leaving) AfxMessageBeep(MB_ICONEXCLAMATION);
    return ok;
}

BOOL Editbox::CheckLimits(const CString& text, BOOL leaving)
{
    UINT error = 0;
    int argument = 0;
    if (maxChars_ >= 0 && text.GetLength() > maxChars_) {
        error = IDS_TOO_MANY_CHARS;
        argument = maxChars_;
    }
    if (limits_ && !error) {
        bool testMax = (limits_->flags & EditLimits::kMaxValue) != 0;
        bool testMin = (limits_->flags & EditLimits::kMinValue) && leaving;
        long long number;
        // A text that is no number (the empty one, for one) passes both.
        if ((testMax || testMin) && ReadLimitNumber(text, &number)) {
            if (testMax && number > limits_->maxValue) {
                error = IDS_VALUE_TOO_LARGE;
                argument = limits_->maxValue;
            } else if (testMin && number < limits_->minValue) {
                error = IDS_VALUE_TOO_SMALL;
                argument = limits_->minValue;
            }
        }
        if (leaving && !error && (limits_->flags & EditLimits::kMinChars) && text.GetLength() < limits_->minChars) {
            error = IDS_TOO_FEW_CHARS;
            argument = limits_->minChars;
        }
    }
    if (error && leaving) AfxMessageBoxF(error, MB_OK | MB_ICONSTOP, argument);
    return error == 0;
}

BOOL Editbox::Create(HWND view)
{
    DWORD style = BaseStyle();
    if (!HasFlag(kNoAutoScroll) && !HasFlag(kMultiline)) style |= ES_AUTOHSCROLL;
    if (HasFlag(kMultiline)) style |= ES_MULTILINE | ES_AUTOVSCROLL;
    if (HasFlag(kPassword)) {
        style |= ES_PASSWORD;
        if (item_) item_->SetSecret(true);
    }
    if (!CreateSubclassed(view, WS_EX_CLIENTEDGE, "EDIT", ItemText(), style, WndProc, s_previous)) return FALSE;
    if (maxChars_ >= 0) ::SendMessageA(hwnd_, EM_LIMITTEXT, WPARAM(maxChars_), 0);
    FireShownAtCreation();
    return TRUE;
}

void Editbox::SetText(const CString& text)
{
    // The window text is the value: only the caption changes.
    caption_ = text;
    FireIfEvents(EventTextChanged, &text);
}

void Editbox::RegisterKind(PaintList& list)
{
    list.push_back({this, KindEditbox});
}

void Editbox::AddRect(RectList& rects)
{
    rects.push_back(GetRect());
}

void Editbox::AddLayoutPrintItem(CPtrList* items)
{
    CString text = GetValueText(FALSE);
    if (HasFlag(kPassword)) text = CString('*', text.GetLength());
    AddPrintItem(items, GetRect(), KindEditbox, text);
}

void Editbox::SyncFromWindow()
{
    if (OwnWindowAlive()) SetItemText(WindowText());
}

void Editbox::OnEditChange()
{
    SetUnoffered(false);
    ValueChanged(FALSE);
}

BOOL Editbox::SetControlValue(const CString& text)
{
    if (!CheckText(text, FALSE)) return FALSE;
    // Without a window the item, which the caller writes next, holds the value.
    if (OwnWindowAlive()) SetWindowText(text);
    SetUnoffered(false);
    return TRUE;
}

CString Editbox::GetControlValue()
{
    return OwnWindowAlive() ? WindowText() : ItemText();
}

BOOL Editbox::TakeUnofferedValue(const CString& text)
{
    if (OwnWindowAlive()) SetWindowText(text);
    SetUnoffered(true);
    return TRUE;
}

LRESULT CALLBACK Editbox::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return RunControlProc<Editbox>(hwnd, msg, wp, lp, s_previous);
}

LRESULT Editbox::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CHAR:
        OnChar(wp, lp);
        return 0;
    case WM_KEYUP:
        if (wp == VK_DELETE) {
            LRESULT r = ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
            OnEditChange();
            return r;
        }
        break;
    case WM_COPY:
        // A password never leaves its box, not even through the clipboard.
        if (HasFlag(kPassword)) return 0;
        break;
    case WM_CUT:
        if (HasFlag(kPassword)) return 0;
        OnClipboardEdit(msg);
        return 0;
    case WM_PASTE:
    case WM_CLEAR:
        OnClipboardEdit(msg);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // Ctrl+Z and the context menu's Undo: the text they bring back is checked like a paste.
        if (!CallPrevious(EM_CANUNDO, 0, 0)) return FALSE;
        return OnClipboardEdit(msg);
    case WM_KEYDOWN:
        if (OnKeyDown(wp)) return 0;
        break;
    case WM_KILLFOCUS:
        // Its value has been taken already: no adjustment or message while the window goes.
        if (!destroying_) OnKillFocus();
        break;
    case WM_CONTEXTMENU: {
        if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
        // The system's menu of the box runs a loop of its own that dispatches the program's
        // messages: nothing that could free the box is taken while it is open.
        ModalLoop loop;
        return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
    }
    case WM_NCPAINT: {
        if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
        LRESULT r = ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
        if (unoffered_) DrawUnofferedFrame(hwnd);
        return r;
    }
    default:
        break;
    }
    if (HasFlag(kHasEvents)) HandleWM(msg, wp, lp);
    return ::CallWindowProcA(s_previous, hwnd, msg, wp, lp);
}

void Editbox::OnChar(WPARAM ch, LPARAM lp)
{
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 && c != '\b' && c != '\t' && c != '\r' && c != '\n') {
        // The clipboard keys (Ctrl+C, V, X, Z): the window turns them into WM_COPY, WM_PASTE and
        // so on, which are checked there; by themselves they change no text.
        CallPrevious(WM_CHAR, ch, lp);
        return;
    }
    if (c != '\b' && !CheckText(ComposeTypedText(char(c)), FALSE)) return;
    CallPrevious(WM_CHAR, ch, lp);
    OnEditChange();
}

CString Editbox::ComposeTypedText(char ch)
{
    CString current = WindowText();
    DWORD start = 0, end = 0;
    ::SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end && !InsertMode && int(end) < current.GetLength()) {
        ++end;
        ::SendMessageA(hwnd_, EM_SETSEL, start, end);
    }
    return current.Left(int(start)) + ch + current.Mid(int(end));
}

LRESULT Editbox::OnClipboardEdit(UINT msg)
{
    CString before = WindowText();
    LRESULT r = CallPrevious(msg, 0, 0);
    CString after = WindowText();
    if (CheckText(after, FALSE))
        OnEditChange();
    else
        SetWindowText(before);
    return r;
}

BOOL Editbox::OnKeyDown(WPARAM key)
{
    // The window carries out Shift+Insert, Ctrl+Insert and Shift+Delete by itself, without the
    // clipboard messages: they get the same checks here.
    bool shift = ::GetKeyState(VK_SHIFT) < 0;
    bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (key == VK_INSERT && shift) {
        OnClipboardEdit(WM_PASTE);
        return TRUE;
    }
    if (key == VK_INSERT && control) {
        if (!HasFlag(kPassword)) CallPrevious(WM_COPY, 0, 0);
        return TRUE;
    }
    if (key == VK_DELETE && shift && !control && HasFlag(kPassword)) {
        // Cut would put the password on the clipboard: only delete the selection (the key's release
        // reports the change, as for any Delete).
        DWORD start = 0, end = 0;
        ::SendMessageA(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start != end) {
            CallPrevious(WM_CLEAR, 0, 0);
            return TRUE;
        }
    }
    return FALSE;
}

void Editbox::OnKillFocus()
{
    // A stored text the box cannot offer stays as it is until the user changes it.
    if (unoffered_) return;
    CString text = WindowText();
    if (PatternAdjust(pattern_, text)) SetWindowText(text);
    CheckText(text, TRUE);
}

CString Editbox::WindowText() const
{
    CString text;
    int n = ::GetWindowTextLengthA(hwnd_);
    char* buf = text.GetBuffer(n + 1);
    int got = ::GetWindowTextA(hwnd_, buf, n + 1);
    text.ReleaseBuffer(got > 0 ? got : 0);
    return text;
}

void Editbox::SetWindowText(const CString& text)
{
    ::SendMessageA(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Editbox::SetUnoffered(bool unoffered)
{
    if (unoffered_ == unoffered) return;
    unoffered_ = unoffered;
    if (OwnWindowAlive()) ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void Editbox::DrawUnofferedFrame(HWND hwnd) const
{
    HDC dc = ::GetWindowDC(hwnd);
    if (!dc) return;
    RECT r;
    ::GetWindowRect(hwnd, &r);
    ::OffsetRect(&r, -r.left, -r.top);
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FrameRect(dc, &r, red);
    ::InflateRect(&r, -1, -1);
    ::FrameRect(dc, &r, red);
    ::DeleteObject(red);
    ::ReleaseDC(hwnd, dc);
}

LRESULT Editbox::CallPrevious(UINT msg, WPARAM wp, LPARAM lp)
{
    return ::CallWindowProcA(s_previous, hwnd_, msg, wp, lp);
}
