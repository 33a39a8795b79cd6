#include "framework/ModalOwner.h"
#include "framework/CWnd.h"

HWND ModalOwnerOf(CWnd* parent)
{
    if (parent && parent->m_hWnd) return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return nullptr;
    HWND popup = ::GetLastActivePopup(main->m_hWnd);
    return popup && ::IsWindowVisible(popup) ? popup : main->m_hWnd;
}

HWND DisableRootOwner(HWND owner)
{
    HWND root = owner ? ::GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    if (!root || root == owner || !::IsWindowEnabled(root)) return nullptr;
    ::EnableWindow(root, FALSE);
    return root;
}
