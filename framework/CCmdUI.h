// What the update handlers of a command say about it: enabled, check mark, text.
// Whoever asks (menu, toolbar, status bar, the frame before running a command) applies the answer.
#pragma once
#include "framework/CString.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;
    UINT m_nID;

    void Enable(BOOL on = TRUE) { m_enabled = on; }
    void SetCheck(int check = 1) { m_check = check; }
    void SetText(const char* text) { m_text = text; m_textSet = true; }

    BOOL m_enabled = TRUE;
    int m_check = 0;
    CString m_text;
    bool m_textSet = false;
};
