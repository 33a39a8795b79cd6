/*
 * Drives the event log dialog from inside its own message loop. Run leaves the body in gBody and
 * installs an init hook that starts a timer; OnTimer, whose signature has no room for the body,
 * fetches it there, runs it once and posts IDOK. The remaining methods read and work the controls
 * through window messages. As the body travels in file-level state, runs must not nest or overlap.
 */
#include "tests/logviewer/ViewerWindow.h"
#include <gtest/gtest.h>
#include "eventlog/EventLogDlg.h"

namespace {
ViewerWindow::Body* gBody = nullptr;
bool gRan = false;
}

bool ViewerWindow::Run(const CString& logPath, const LogDefinitions& definitions, Body body, MemoryImage* textImage)
{
    gBody = &body;
    gRan = false;
    // The body runs from a timer, inside the dialog's own message loop.
    SetEventLogInitHook([](HWND dlg) { ::SetTimer(dlg, 0x4C4F47, 10, &ViewerWindow::OnTimer); });
    // Must not return before the dialog has closed: gBody points at a parameter of this call and
    // is cleared next.
    ShowEventLog(logPath, &definitions, textImage);
    SetEventLogInitHook(nullptr);
    gBody = nullptr;
    return gRan;
}

void CALLBACK ViewerWindow::OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(hwnd, id);
    // KillTimer leaves a WM_TIMER already queued, and the body may pump messages itself; gRan, set
    // before the body starts, keeps it from running twice.
    if (!gBody || gRan) return;
    gRan = true;
    ViewerWindow viewer(hwnd);
    if (!::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
    viewer.Pump();
    (*gBody)(viewer);
    ::PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
}

void ViewerWindow::Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!::IsDialogMessageA(dlg_, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    ::UpdateWindow(dlg_);
}

int ViewerWindow::ItemCount() const
{
    return int(::SendMessageA(Item(1105), LB_GETCOUNT, 0, 0));
}

// The item data is the address of the row, so index must lie in 0 to ItemCount() - 1; LB_ERR would
// be used as a pointer.
const LogListRow& ViewerWindow::Row(int index) const
{
    return *reinterpret_cast<const LogListRow*>(::SendMessageA(Item(1105), LB_GETITEMDATA, WPARAM(index), 0));
}

std::vector<std::string> ViewerWindow::Titles() const
{
    std::vector<std::string> titles;
    for (int i = 0; i < ItemCount(); ++i)
        if (Row(i).firstLine == 0) titles.push_back(Row(i).entry->lines[0].str());
    return titles;
}

std::vector<std::string> ViewerWindow::ComboItems(int id) const
{
    std::vector<std::string> items;
    int n = int(::SendMessageA(Item(id), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char text[256] = {};
        ::SendMessageA(Item(id), CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::string ViewerWindow::Text(int id) const
{
    char text[512] = {};
    ::GetWindowTextA(Item(id), text, sizeof text);
    return text;
}

void ViewerWindow::SetText(int id, const char* text)
{
    ::SetWindowTextA(Item(id), text);
}

// CB_SELECTSTRING takes the first item beginning with title, ignoring case, and sends the dialog
// no CBN_SELCHANGE.
void ViewerWindow::SelectEvent(const char* title)
{
    ::SendMessageA(Item(1091), CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(title));
}

void ViewerWindow::Click(int id)
{
    ::SendMessageA(dlg_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    Pump();
}

RECT ViewerWindow::ItemRect(int index) const
{
    RECT r = {};
    ::SendMessageA(Item(1105), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

COLORREF ViewerWindow::ItemPixel(int index, int dx, int dy)
{
    HWND list = Item(1105);
    ::UpdateWindow(list);
    RECT r = ItemRect(index);
    HDC dc = ::GetDC(list);
    COLORREF c = ::GetPixel(dc, r.left + dx, r.top + dy);
    ::ReleaseDC(list, dc);
    return c;
}

bool ViewerWindow::ItemHasColour(int index, COLORREF colour)
{
    HWND list = Item(1105);
    ::UpdateWindow(list);
    RECT r = ItemRect(index), client;
    ::GetClientRect(list, &client);
    HDC dc = ::GetDC(list);
    bool found = false;
    // Stops at the client edge: an item from y 90 to 110 in a client height of 100 is read at 90
    // to 99.
    for (int y = r.top; y < r.bottom && y < client.bottom && !found; ++y)
        for (int x = r.left; x < r.right && x < client.right && !found; ++x) found = ::GetPixel(dc, x, y) == colour;
    ::ReleaseDC(list, dc);
    return found;
}
