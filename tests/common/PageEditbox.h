// The first edit box of the page a document shows, as the user reaches it: found, read, typed into.
#pragma once
#include <windows.h>
#include "framework/CString.h"

class TulkDoc;

// The window of the page's first edit box that is not a password field; null without one.
HWND FirstEditbox(TulkDoc* doc);
// The text a window shows (empty for no window).
CString TextOf(HWND wnd);
// One character typed into an edit box, as by the user; false without a box.
bool Type(HWND edit, char ch);
