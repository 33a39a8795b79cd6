// Driving the link's dialogs in real windows: texts, list selections, and message boxes that
// are answered and then leave the dialog to be cancelled, which shows that it stayed open.
#pragma once
#include <gtest/gtest.h>
#include <mutex>
#include <vector>
#include "framework/AfxMessageBox.h"
#include "framework/CListBox.h"
#include "framework/CString.h"
#include "tests/common/ControlDrive.h"
#include "tests/common/MessageBoxScript.h"

namespace Drive {
inline CString Text(HWND dlg, int id)
{
    char buf[256] = {};
    ::GetDlgItemTextA(dlg, id, buf, sizeof buf);
    return CString(buf);
}
using Controls::Enabled;
inline bool HasStyle(HWND dlg, int id, LONG style)
{
    return (::GetWindowLongA(::GetDlgItem(dlg, id), GWL_STYLE) & style) == style;
}
inline std::vector<CString> Items(HWND dlg, int id) { return Controls::ListLines(::GetDlgItem(dlg, id)); }
// The selected item's text, empty without a selection.
inline CString Selected(HWND dlg, int id)
{
    HWND list = ::GetDlgItem(dlg, id);
    int sel = int(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    if (sel < 0) return CString();
    char buf[64] = {};
    ::SendMessageA(list, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(buf));
    return CString(buf);
}
inline void Select(HWND dlg, int id, const char* text)
{
    ::SendMessageA(::GetDlgItem(dlg, id), LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text));
}
}

// Records every box, answers OK and then posts Cancel to the dialog: a dialog that a refused
// OK had ended anyway returns IDOK, one that stayed returns IDCANCEL.
class BoxThenCancel {
public:
    BoxThenCancel()
    {
        SetMessageBoxHandler([this](const MessageBoxCall& call) {
            std::lock_guard<std::mutex> g(lock_);
            calls_.push_back(call);
            if (dlg_) ::PostMessageA(dlg_, WM_COMMAND, IDCANCEL, 0);
            return IDOK;
        });
    }
    ~BoxThenCancel() { InstallFailingMessageBoxHandler(); }
    void SetDialog(HWND dlg)
    {
        std::lock_guard<std::mutex> g(lock_);
        dlg_ = dlg;
    }
    std::vector<MessageBoxCall> Calls() const
    {
        std::lock_guard<std::mutex> g(lock_);
        return calls_;
    }

private:
    mutable std::mutex lock_;
    HWND dlg_ = nullptr;
    std::vector<MessageBoxCall> calls_;
};

// The box of a refused ID code: "Felaktigt Produkt-ID" under "Fel!" with the error icon.
inline void ExpectInvalidIdCodeBox(const std::vector<MessageBoxCall>& calls)
{
    ASSERT_EQ(1u, calls.size());
    EXPECT_STREQ("Felaktigt Produkt-ID", calls[0].text);
    EXPECT_STREQ("Fel!", calls[0].caption);
    EXPECT_EQ(UINT(MB_ICONERROR), calls[0].type & MB_ICONMASK);
}
