// An edit control of a dialog or window; does not own the window.
#pragma once
#include "framework/CWnd.h"

class CEdit : public CWnd {
public:
    void SetLimitText(UINT n) const { SendMessage(EM_LIMITTEXT, n, 0); }
    void GetSel(int& start, int& end) const
    {
        DWORD s = 0, e = 0;
        // The positions come back through the two pointers in full; the message's return value
        // would pack them into 16 bits each.
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        start = int(s);
        end = int(e);
    }
    void SetSel(int start, int end, BOOL noScroll = FALSE) const
    {
        // A start of 0 with an end of -1 selects all the text. The message does not scroll, so the
        // caret is brought into view separately.
        SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end));
        if (!noScroll) SendMessage(EM_SCROLLCARET, 0, 0);
    }
    void ReplaceSel(const char* text, BOOL undo = FALSE) const
    {
        SendMessage(EM_REPLACESEL, WPARAM(undo), reinterpret_cast<LPARAM>(text));
    }
};
