// The warning beep of refused input. It goes through here so a test can count beeps.
#pragma once
#include <functional>
#include <windows.h>

using MessageBeepHandler = std::function<void(UINT type)>;

// An empty handler restores the system's beep.
void SetMessageBeepHandler(MessageBeepHandler handler);
BOOL AfxMessageBeep(UINT type);
