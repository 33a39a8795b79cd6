/*
 * Picks an edit box out of the current page's controls and reads or types into it through its
 * window handle.
 */
#include "tests/common/PageEditbox.h"
#include <vector>
#include "forms/Editbox.h"
#include "forms/Visual.h"
#include "shell/TulkDoc.h"

HWND FirstEditbox(TulkDoc* doc)
{
    std::vector<Visual*> controls;
    doc->GetPageControls(doc->GetCurrentPage(), controls);
    for (Visual* c : controls)
        if (dynamic_cast<Editbox*>(c) && c->HasWindow() && !c->HasFlag(Visual::kPassword)) return c->GetHwnd();
    return nullptr;
}

CString TextOf(HWND wnd)
{
    char text[256] = {};
    if (wnd) ::GetWindowTextA(wnd, text, sizeof text);
    return text;
}

// The cast keeps a letter such as 0xE5 at 229; a signed char would reach the box as a negative
// number.
bool Type(HWND edit, char ch)
{
    if (!edit) return false;
    ::SendMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(ch)), 1);
    return true;
}
