// The progress of a transfer: modeless, shown while the worker runs a job. "Avbryt" (or Escape)
// hides it and sets the job's abort event; the document destroys it when the job has finished,
// and destroying its window deletes the object.
#pragma once
#include "framework/CDialog.h"
#include "framework/CProgressCtrl.h"

class CommWaitDlg : public CDialog {
public:
    // Creates the window at once, visible; readMode for a memory or log read. Without a window
    // (the creation failed) the caller deletes the object.
    CommWaitDlg(BOOL readMode, HANDLE abortEvent, CWnd* parent);
    ~CommWaitDlg() override;
    // Tests make the creation fail by naming a template that does not exist; 0: the dialog's own.
    static void SetTemplateForTests(UINT templateId);

    // 0 to 100; larger values show as full.
    void SetProgress(int percent);
    void SetStatusText(CString text);
    // The user stopped the job here ("Avbryt" or Escape).
    BOOL IsCancelled() const { return m_cancelled; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // There is no OK: the Return key must not hide the dialog of a running job.
    void OnOK() override {}

private:
    void Unregister();

    CProgressCtrl m_progress;
    BOOL m_readMode;
    HANDLE m_abortEvent;
    BOOL m_productKD375;
    HWND m_registered = nullptr;  // in the application's list of modeless dialogs
    BOOL m_cancelled = FALSE;
};
