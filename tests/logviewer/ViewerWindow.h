// Runs the real viewer dialog on a log file and lets a test work in it once it is on screen; the
// dialog closes ("Stäng") when the test's body returns.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "forms/LogDefinitions.h"
#include "eventlog/LogLayout.h"

class MemoryImage;

class ViewerWindow {
public:
    using Body = std::function<void(ViewerWindow&)>;
    // FALSE when the body never ran.
    static bool Run(const CString& logPath, const LogDefinitions& definitions, Body body,
                    MemoryImage* textImage = nullptr);

    HWND Dialog() const { return dlg_; }
    HWND Item(int id) const { return ::GetDlgItem(dlg_, id); }
    int ItemCount() const;
    const LogListRow& Row(int index) const;
    // The titles of the entries listed, top first.
    std::vector<std::string> Titles() const;
    std::vector<std::string> ComboItems(int id) const;
    std::string Text(int id) const;
    void SetText(int id, const char* text);
    void SelectEvent(const char* title);
    void Click(int id);
    void Pump();
    bool PrintEnabled() const { return ::IsWindowEnabled(Item(1098)) != FALSE; }
    // A pixel of the list on screen, relative to an item's top-left corner.
    COLORREF ItemPixel(int index, int dx, int dy);
    RECT ItemRect(int index) const;
    // Whether any pixel of the item's rectangle (inside the list's client area) has the colour.
    bool ItemHasColour(int index, COLORREF colour);

private:
    explicit ViewerWindow(HWND dlg) : dlg_(dlg) {}
    static void CALLBACK OnTimer(HWND hwnd, UINT, UINT_PTR id, DWORD);
    HWND dlg_;
};
