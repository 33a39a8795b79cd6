// The one way the program runs a modal window: every message box, dialog and common dialog,
// of the interface thread or another.
//  - Its loop is counted on the thread that runs it (ModalLoop): what could free or replace
//    the objects of the code that waits under it on the stack waits for the loop to close.
//  - Its owner is the parent given, else the window the user works in (ModalOwnerOf); a modal
//    window of another thread (the transfer worker's box) belongs to the main window itself.
//  - The main window and the windows of ours it keeps on top wait disabled in the main frame's
//    counted modal state (CFrameWnd::BeginModalState) until the last modal window has closed.
//  - Afterwards they are as before, also when `show` throws.
#pragma once
#include <functional>
#include <windows.h>

class CWnd;

using ShowModal = std::function<INT_PTR(HWND owner)>;
using AnswerModal = std::function<INT_PTR()>;

// `show` opens the window with the owner given and returns its result once it has closed; the
// system disables that owner meanwhile. A seam that answers in place of the user (a test's
// handler), when given, is called instead, with the owner disabled as under the real window.
INT_PTR RunModal(CWnd* parent, const ShowModal& show, const AnswerModal& seam = nullptr);
