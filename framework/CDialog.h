// Dialog from a DIALOG resource, modal (DoModal) or modeless (Create).
#pragma once
#include <functional>
#include "framework/CWnd.h"
#include "framework/CDataExchange.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

    virtual INT_PTR DoModal();
    // Modeless: created hidden unless the template says visible; owned by the parent, without
    // one by the main window. Shown, it stays above its frame (CFrameWnd::PlaceOwnedWindow).
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    BOOL UpdateData(BOOL save = TRUE);
    UINT GetTemplateId() const { return m_nIDTemplate; }
    bool IsModal() const { return m_modal; }
    // Centres the dialog on its owner, or on the screen's work area when it has none (or the
    // owner is hidden or minimised), kept inside the work area. Done after OnInitDialog unless
    // that placed the dialog itself.
    void CenterWindow();

    // Test seam: called when a dialog has finished WM_INITDIALOG, so a test can fill its
    // controls and confirm it (the dialog's own data exchange then runs).
    using InitHook = std::function<void(CDialog&)>;
    static void SetInitHook(InitHook hook);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX) {}
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    // A modeless dialog made hidden for the whole run waits for no user at its start: the
    // initialisation seam passes it over (tests drive it by messages once it is shown).
    bool m_noInitHook = false;

private:
    static INT_PTR CALLBACK StaticDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    // A modeless dialog made without a parent before the main window existed (the search
    // dialog, made with the document) is owned by the main window from its first showing on,
    // as every dialog made without a parent later is.
    void AdoptMainWindow();
    bool m_modal = false;
    bool m_defaulted = false;
};
