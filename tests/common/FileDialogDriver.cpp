/*
 * Drives file dialogs from a thread timer, whose ticks are dispatched by the dialog's own message
 * loop while the caller is blocked in it. Each tick enumerates the thread's windows and takes at
 * most one action: close a box, answer a new dialog, or count towards giving up on the current
 * one.
 */
#include "tests/common/FileDialogDriver.h"
#include <dlgs.h>

namespace {
// The timer callback carries no object pointer, so ticks find the driver here; only one can be
// active at a time.
FileDialogDriver* gDriver = nullptr;
const UINT kTickMs = 50;
// A dialog still up this long after OK refused the name.
const int kRefusedAfterTicks = 40;

struct Found {
    HWND fileDialog = nullptr;
    HWND box = nullptr;
};

BOOL CALLBACK Look(HWND wnd, LPARAM lp)
{
    auto* found = reinterpret_cast<Found*>(lp);
    char cls[16] = {};
    ::GetClassNameA(wnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0 || !::IsWindowVisible(wnd)) return TRUE;
    // The name field tells a file dialog; a message box is known by its text control, whose id is
    // 0xFFFF.
    if (::GetDlgItem(wnd, cmb13) || ::GetDlgItem(wnd, edt1)) found->fileDialog = wnd;
    else if (::GetDlgItem(wnd, 0xFFFF)) found->box = wnd;
    return TRUE;
}

void Press(HWND dlg, int id)
{
    ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, id)));
}
}

FileDialogDriver::FileDialogDriver(std::vector<CString> names) : names_(std::move(names))
{
    gDriver = this;
    timer_ = ::SetTimer(nullptr, 0, kTickMs, &FileDialogDriver::Tick);
}

FileDialogDriver::~FileDialogDriver()
{
    ::KillTimer(nullptr, timer_);
    gDriver = nullptr;
}

int FileDialogDriver::Accepted() const
{
    // The last dialog may have closed after the last tick.
    return accepted_ + (current_ && typed_ && !::IsWindow(current_) ? 1 : 0);
}

void CALLBACK FileDialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (gDriver) gDriver->Step();
}

void FileDialogDriver::Step()
{
    Found found;
    ::EnumThreadWindows(::GetCurrentThreadId(), Look, reinterpret_cast<LPARAM>(&found));
    if (found.box) {
        char text[1024] = {};
        ::GetDlgItemTextA(found.box, 0xFFFF, text, sizeof text);
        boxes_.emplace_back(text);
        // A box without an OK button is answered No.
        Press(found.box, ::GetDlgItem(found.box, IDOK) ? IDOK : IDNO);
        // Returning here keeps ticks spent on a box out of waited_.
        return;
    }
    if (current_ && current_ != found.fileDialog) {
        // The dialog answered last has gone: it took its name.
        if (typed_) ++accepted_;
        current_ = nullptr;
    }
    if (!found.fileDialog) return;
    if (found.fileDialog != current_) {
        current_ = found.fileDialog;
        ++shown_;
        waited_ = 0;
        typed_ = next_ < names_.size();
        if (!typed_) {
            Press(current_, IDCANCEL);
            return;
        }
        HWND name = ::GetDlgItem(current_, cmb13);
        if (!name) name = ::GetDlgItem(current_, edt1);
        ::SetWindowTextA(name, names_[next_++]);
        Press(current_, IDOK);
        return;
    }
    // 40 ticks of 50 ms make about two seconds. Testing for equality posts the cancel once, and
    // clearing typed_ keeps the closing from counting as accepted.
    if (++waited_ == kRefusedAfterTicks) {
        typed_ = false;
        Press(current_, IDCANCEL);
    }
}
