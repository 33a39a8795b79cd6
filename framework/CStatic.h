// A "STATIC" window taken over by its object.
#pragma once
#include "framework/CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id = 0xFFFF, DWORD exStyle = 0)
    {
        return CreateEx(exStyle, "STATIC", text, style, rect, parent, id);
    }
};
