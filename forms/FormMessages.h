// Window messages between the form controls and the page view.
#pragma once
#include <windows.h>

// Sent (wParam 0, lParam 0) to the page view on the first change made by the user after the
// document last cleared its modified state. The same definition as the worker's messages use.
#define WM_FORM_MODIFIED (WM_USER + 1)
