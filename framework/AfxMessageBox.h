// Message boxes of the program. Every box goes through here, so a test can answer it
// (and see which string was shown) instead of a box blocking the run.
#pragma once
#include <functional>
#include "framework/CString.h"

struct MessageBoxCall {
    UINT id;       // string-table id, 0 for a free text
    CString text;  // the text shown
    UINT type;     // MB_* flags
    CString caption;  // empty: the application's name
};

using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;

// Installs a handler that answers every box in place of the user; an empty handler restores real boxes.
void SetMessageBoxHandler(MessageBoxHandler handler);

int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT helpId = UINT(-1));
// String id formatted with printf arguments (the program passes at most one).
int AfxMessageBoxF(UINT id, UINT type, ...);
// A text made from string id (formatted, or after the system's error text), recorded as that id.
int AfxMessageBoxId(UINT id, const char* text, UINT type);
// A string-table text under a caption of its own.
int AfxMessageBoxCaption(UINT id, const char* caption, UINT type);
// A free text under a caption of its own.
int AfxMessageBoxCaption(const char* text, const char* caption, UINT type);
// The caption of every other box: the application's name.
CString MessageBoxCaption();
