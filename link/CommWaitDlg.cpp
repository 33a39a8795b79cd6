#include "link/CommWaitDlg.h"
#include "framework/CWinApp.h"
#include "link/Comm.h"
#include "link/ProductSetting.h"
#include "res/resource.h"

namespace {
// The KD 375 sends its name only once its reset button has been pressed.
const char kPressReset[] = "Tryck p\xE5 resetknappen p\xE5 KD375";
UINT gTemplateForTests = 0;
}

void CommWaitDlg::SetTemplateForTests(UINT templateId)
{
    gTemplateForTests = templateId;
}

CommWaitDlg::CommWaitDlg(BOOL readMode, HANDLE abortEvent, CWnd* parent)
    : CDialog(IDD_COMM_WAIT, parent), m_readMode(readMode), m_abortEvent(abortEvent),
      m_productKD375(IsProductKD375())
{
    CommWaitActive = TRUE;
    if (!Create(gTemplateForTests ? gTemplateForTests : IDD_COMM_WAIT, parent)) return;
    // Its keys (Escape, Tab) reach it through the application's message loop.
    if (CWinApp* app = AfxGetApp()) {
        app->AddModelessDialog(m_hWnd);
        m_registered = m_hWnd;
    }
    ShowWindow(SW_SHOW);
}

CommWaitDlg::~CommWaitDlg()
{
    Unregister();
    CommWaitActive = FALSE;
    // The base destroys a window that is still there, without calling back into this object.
}

void CommWaitDlg::Unregister()
{
    if (!m_registered) return;
    if (CWinApp* app = AfxGetApp()) app->RemoveModelessDialog(m_registered);
    m_registered = nullptr;
}

void CommWaitDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_COMM_PROGRESS, m_progress);
}

void CommWaitDlg::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    delete this;
}

BOOL CommWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption;
    caption.LoadString(m_readMode ? IDS_COMM_READ_CAPTION : IDS_COMM_WRITE_CAPTION);
    SetWindowText(caption);
    if (m_productKD375) SetDlgItemText(IDC_COMM_STATUS, kPressReset);
    m_progress.SetRange(0, 100);
    return TRUE;
}

void CommWaitDlg::SetProgress(int percent)
{
    if (percent > 100) percent = 100;
    if (percent < 0) percent = 0;
    m_progress.SetPos(percent);
}

void CommWaitDlg::SetStatusText(CString text)
{
    SetDlgItemText(IDC_COMM_STATUS, text);
}

void CommWaitDlg::OnCancel()
{
    // Hidden only: the document destroys it once the worker has ended the job.
    ShowWindow(SW_HIDE);
    m_cancelled = TRUE;
    if (m_abortEvent) ::SetEvent(m_abortEvent);
}
