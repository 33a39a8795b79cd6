// What a window shows, read back from the screen: a page left half painted shows as pixels
// that change when the window is painted again whole.
#pragma once
#include <functional>
#include <vector>
#include <windows.h>

namespace WindowPixels {
// The pixels of a window's client area as they are on screen now, its child windows included
// (32-bit DIB order: BGR).
std::vector<COLORREF> Read(HWND wnd, int& width, int& height);
// How many pixels of the window change when it and its child windows are painted again whole:
// none when what is on screen was painted whole; -1 when the window could not be read.
// settle lets the windows paint what is pending, as the message loop would.
int Stale(HWND wnd, const std::function<void()>& settle);
// Lets the windows paint what is pending, as the message loop would between user actions: pump
// handles the messages waiting, until none is left.
void Settle(const std::function<void()>& pump);
}
