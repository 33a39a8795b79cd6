/*
 * Runs dialogs made from templates, either modal through DoModal or modeless through Create. Both
 * pass the object's address to StaticDlgProc, which binds it to the window at WM_INITDIALOG and
 * from then on routes messages to WindowProc. OK saves through UpdateData and closes only if each
 * check passes; Cancel closes without saving. m_modal decides whether closing ends the dialog or
 * merely hides it, and m_defaulted tells StaticDlgProc whether a message was left to the dialog
 * manager.
 */
#include "framework/CDialog.h"
#include "framework/CFrameWnd.h"
#include "framework/RunModal.h"
#include <mutex>

namespace {
std::mutex gHookLock;
CDialog::InitHook gInitHook;

// Falls back to the main window when the parent is null or has no window yet; the result is null
// when there is no main window either.
HWND ParentOf(CWnd* parent)
{
    if (parent && parent->m_hWnd) return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}
}

void CDialog::CenterWindow()
{
    if (!m_hWnd || (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD)) return;
    RECT dlg = {};
    ::GetWindowRect(m_hWnd, &dlg);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // Centring on a hidden or minimised owner would put the dialog around a place the user cannot
    // see.
    if (owner && (!::IsWindowVisible(owner) || ::IsIconic(owner))) owner = nullptr;
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoA(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT work = mi.rcWork;
    RECT around = work;
    if (owner) ::GetWindowRect(owner, &around);
    const LONG w = dlg.right - dlg.left, h = dlg.bottom - dlg.top;
    // With an owner from 100 to 900 and a dialog 300 wide, left is (100 + 900 - 300) / 2 = 350,
    // which leaves 250 on both sides.
    CRect placed(CPoint((around.left + around.right - w) / 2, (around.top + around.bottom - h) / 2), CSize(w, h));
    // Never off the screen, whatever the owner's position.
    placed.MoveInside(work);
    ::SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDialog::SetInitHook(InitHook hook)
{
    std::lock_guard<std::mutex> g(gHookLock);
    gInitHook = std::move(hook);
}

INT_PTR CDialog::DoModal()
{
    m_modal = true;
    // The destructor clears m_modal on each way out, including an exception from RunModal.
    struct NoLongerModal {
        bool& modal;
        ~NoLongerModal() { modal = false; }
    } after{m_modal};
    return RunModal(m_pParentWnd, [this](HWND owner) {
        return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate), owner, StaticDlgProc,
                                 reinterpret_cast<LPARAM>(this));
    });
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    if (parent) m_pParentWnd = parent;
    // Must be set before the window exists, since a handler running during creation may already
    // call EndDialog.
    m_modal = false;
    HWND h = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId),
                                  ParentOf(m_pParentWnd), StaticDlgProc, reinterpret_cast<LPARAM>(this));
    return h != nullptr;
}

void CDialog::AdoptMainWindow()
{
    // Leaves alone modal dialogs, child windows and dialogs that already have a parent window or
    // an owner.
    if (m_modal || (m_pParentWnd && m_pParentWnd->m_hWnd) || ::GetWindow(m_hWnd, GW_OWNER) ||
        (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD))
        return;
    CWnd* main = AfxGetMainWnd();
    // For a top-level window GWLP_HWNDPARENT changes the owner, not the parent.
    if (main && main != this && main->m_hWnd)
        ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(main->m_hWnd));
}

void CDialog::EndDialog(int result)
{
    // A modeless dialog is only hidden, so its window and control contents remain for the next
    // showing.
    if (m_modal) {
        ::EndDialog(m_hWnd, result);
    } else {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::UpdateData(BOOL save)
{
    CDataExchange dx(this, save);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    // Only leaves a mark: a dialog procedure asks for default handling by returning FALSE, which
    // StaticDlgProc does when it sees the mark.
    m_defaulted = true;
    return 0;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        RECT before = {};
        ::GetWindowRect(m_hWnd, &before);
        BOOL r = OnInitDialog();
        RECT after = {};
        // An unchanged rectangle means OnInitDialog did not place the dialog. The handle is tested
        // again because OnInitDialog may have destroyed the window.
        if (m_hWnd && ::GetWindowRect(m_hWnd, &after) && ::EqualRect(&before, &after)) CenterWindow();
        InitHook hook;
        {
            // The hook is copied under the lock and called outside it; a hook that opens another
            // dialog or calls SetInitHook would otherwise deadlock on this mutex.
            std::lock_guard<std::mutex> g(gHookLock);
            hook = gInitHook;
        }
        if (hook && !m_noInitHook) hook(*this);
        return r;
    }
    case WM_SHOWWINDOW:
        if (wp) AdoptMainWindow();
        break;
    case WM_WINDOWPOSCHANGING:
        CFrameWnd::PlaceOwnedWindow(m_hWnd, reinterpret_cast<WINDOWPOS*>(lp));
        break;
    case WM_COMMAND:
        if (OnCommand(wp, lp)) return TRUE;
        // Enter and Escape arrive as IDOK and IDCANCEL even without such buttons, then with lp 0.
        // Other notifications from a control with one of these ids must not close the dialog.
        if (HIWORD(wp) == BN_CLICKED || lp == 0) {
            if (LOWORD(wp) == IDOK) { OnOK(); return TRUE; }
            if (LOWORD(wp) == IDCANCEL) { OnCancel(); return TRUE; }
        }
        return DefWindowProc(msg, wp, lp);
    default:
        break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

INT_PTR CALLBACK CDialog::StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    auto* dlg = static_cast<CDialog*>(FromHandlePermanent(hwnd));
    if (!dlg && msg == WM_INITDIALOG) {
        dlg = reinterpret_cast<CDialog*>(lp);
        if (dlg) Bind(dlg, hwnd);
    }
    // Messages sent before WM_INITDIALOG find no bound object and get default handling.
    if (!dlg) return FALSE;
    // A handler may cause further messages to this dialog (an edit's EN_CHANGE on WM_SETTEXT):
    // each message keeps its own mark of having gone to the default.
    bool outer = dlg->m_defaulted;
    dlg->m_defaulted = false;
    bool handled;
    LRESULT r = Dispatch(dlg, hwnd, msg, wp, lp, &handled);
    bool defaulted = dlg->m_defaulted || !handled;
    dlg->m_defaulted = outer;
    if (msg == WM_NCDESTROY) {
        Unbind(hwnd);
        dlg->m_hWnd = nullptr;
        // Comes last because an override may delete the object; dlg must not be touched after it.
        dlg->PostNcDestroy();
        return FALSE;
    }
    if (defaulted) return FALSE;
    // These messages answer through the procedure's own result, not DWLP_MSGRESULT.
    if (msg == WM_INITDIALOG || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM ||
        msg == WM_QUERYDRAGICON)
        return r;
    // The colour messages have consecutive numbers, and their result is a brush handle that the
    // system takes directly from the return value.
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return r;
    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, r);
    return TRUE;
}
