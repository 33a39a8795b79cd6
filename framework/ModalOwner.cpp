/*
 * Tries the candidates in order of preference and asks the main window about its modal state only
 * when it is a CFrameWnd.
 */
#include "framework/ModalOwner.h"
#include "framework/CFrameWnd.h"

HWND ModalOwnerOf(CWnd* parent)
{
    if (parent && parent->m_hWnd) return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return nullptr;
    // Returns the main window itself when it has no active popup.
    HWND popup = ::GetLastActivePopup(main->m_hWnd);
    if (!popup || popup == main->m_hWnd || !::IsWindowVisible(popup) ||
        ::GetWindowThreadProcessId(popup, nullptr) != ::GetCurrentThreadId())
        return main->m_hWnd;
    auto* frame = dynamic_cast<CFrameWnd*>(main);
    return frame && frame->HoldsInModalState(popup) ? main->m_hWnd : popup;
}
