// The device context of one WM_PAINT: BeginPaint at construction, EndPaint at destruction.
#pragma once
#include "framework/CDC.h"

class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND hwnd) : hwnd_(hwnd) { Attach(::BeginPaint(hwnd, &m_ps)); }
    ~CPaintDC() override
    {
        Detach();
        ::EndPaint(hwnd_, &m_ps);
    }

    PAINTSTRUCT m_ps = {};

private:
    HWND hwnd_;
};
