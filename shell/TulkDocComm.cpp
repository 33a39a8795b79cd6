// The document's side of the link: opening it, starting the worker's jobs, steering and ending
// them, the connection commands and the end of the run.
#include "shell/TulkDoc.h"
#include "framework/CWaitCursor.h"
#include "shell/IpAddressDlg.h"
#include "shell/TulkView.h"
#include "forms/FileId.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxBeginThread.h"
#include "framework/AfxMessageBox.h"
#include "framework/CFrameWnd.h"
#include "framework/CWinApp.h"
#include "framework/ModalLoop.h"
#include "framework/Profile.h"
#include "framework/RunModal.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWaitDlg.h"
#include "link/CommWorker.h"
#include "link/ConnectModemDlg.h"
#include "link/PacketCodes.h"
#include "link/PortDlg.h"
#include "res/resource.h"

namespace {
const char* const kLocalPortDefault = "COM2";
}

void TulkDoc::RegisterTransferCommands()
{
    OnCmd(32777, [this] { OnReadDevice(); });
    OnUpdate(32777, [this](CCmdUI* ui) { ui->Enable(state == 0); });
    OnCmd(32778, [this] { OnWriteDevice(); });
    OnUpdate(32778, [this](CCmdUI* ui) { ui->Enable(HasForm() && state == 0); });
    OnCmd(32840, [this] { OnReadLog(); });
    OnUpdate(32840, [this](CCmdUI* ui) { ui->Enable(state == 0); });
    OnCmd(32842, [this] { OnConnectModem(); });
    OnUpdate(32842, [this](CCmdUI* ui) { ui->Enable(!connected); });
    OnCmd(32846, [this] { OnConnectTcp(); });
    OnUpdate(32846, [this](CCmdUI* ui) { ui->Enable(!connected); });
    OnCmd(32787, [this] { Disconnect(); });
    OnUpdate(32787, [this](CCmdUI* ui) { ui->Enable(connected && state == 0); });
    // No switch while a transfer runs (a read would decode pages into a mixture); the checks
    // say what the pages show, also meanwhile.
    OnCmd(32779, [this] { OnViewDevice(); });
    OnUpdate(32779, [this](CCmdUI* ui) {
        BOOL on = differs && HasForm();
        ui->Enable(on && state == 0);
        ui->SetCheck(on && showingDeviceValues);
    });
    OnCmd(32780, [this] { OnViewFile(); });
    OnUpdate(32780, [this](CCmdUI* ui) {
        BOOL on = differs && HasForm();
        ui->Enable(on && state == 0);
        ui->SetCheck(on && !showingDeviceValues);
    });
    OnCmd(32806, [this] { OnPort(); });
    OnCmd(32815, [this] { OnAbortTransfer(); });
    OnUpdate(32815, [this](CCmdUI* ui) { ui->Enable(state != 0); });
}

BOOL TulkDoc::StartSession()
{
    if (state != 0) {
        AfxMessageBox(IDS_TRANSFER_BUSY, MB_OK);
        return FALSE;
    }
    if (!theComm.WaitKeepAliveAck()) {
        Disconnect();
        return FALSE;
    }
    if (!workerStarted) {
        if (!job.CreateEvents() || !AfxBeginThread(&CommThreadProc, &job)) {
            AfxMessageBox(IDS_TRANSFER_ABORTED, MB_OK);
            return FALSE;
        }
        workerStarted = TRUE;
    } else {
        job.ResetEvents();
    }
    delete job.data;
    job.data = nullptr;
    TulkView* view = GetFormView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    job.mainWindow = frame ? frame->m_hWnd : nullptr;
    theComm.SetAbortEvent(job.abortEvent.Get());
    if (theComm.IsOpen()) return TRUE;
    if (!theComm.OpenPort(Profile::GetString("", Names::LocalPort, kLocalPortDefault), FALSE)) {
        AfxMessageBox(IDS_PORT_CANNOT_OPEN, MB_OK);
        return FALSE;
    }
    connected = TRUE;
    return TRUE;
}

void TulkDoc::OnReadDevice()
{
    CWaitCursor wait;
    if (!SaveModified() || !StartSession()) return;
    StartReadJob(FALSE);
}

void TulkDoc::OnReadLog()
{
    CWaitCursor wait;
    if (!StartSession()) return;
    StartReadJob(TRUE);
}

void TulkDoc::StartReadJob(BOOL log)
{
    job.read = TRUE;
    job.log = log;
    job.systemBlockAddress = job.fileIdAddress = -1;
    job.altTransferMode = FALSE;
    LaunchJob(1);
}

BOOL TulkDoc::LaunchJob(int jobState)
{
    // The dialog before the job: without it nobody could stop the job, and the keep-alive, quiet
    // only while a progress dialog exists, would use the link beside the worker.
    auto* dlg = new CommWaitDlg(jobState == 1, job.abortEvent.Get(), nullptr);
    if (!dlg->m_hWnd) {
        delete dlg;
        delete job.data;
        job.data = nullptr;
        AfxMessageBox(IDS_TRANSFER_ABORTED, MB_OK);
        return FALSE;
    }
    progressDlg = dlg;
    state = jobState;
    abortAsked = FALSE;
    job.ClearOutcome();
    ::SetEvent(job.startEvent.Get());
    return TRUE;
}

BOOL TulkDoc::TakeJobEnd()
{
    if (stopping || state == 0) return FALSE;
    // The worker posts all of a job's messages before it records the end: once the end is seen,
    // whatever of the job was not handled yet is still queued, and goes first. In this order:
    // the queue looked at before the end could miss what was posted in between.
    if (!job.HasOutcome() || WorkerMessageWaiting()) return FALSE;
    BOOL ok = FALSE;
    job.TakeOutcome(ok);
    const BOOL wasWrite = state == 2;
    // An "Avbryt" that came too late means nothing now; it must not cut the end command short.
    ::ResetEvent(job.abortEvent.Get());
    OnJobFinished(ok);
    TellIfCentralLeftIncomplete(wasWrite, ok);
    return TRUE;
}

void TulkDoc::TellIfCentralLeftIncomplete(BOOL wasWrite, BOOL ok)
{
    if (wasWrite && !ok && job.centralChanged) AfxMessageBox(IDS_WRITE_INCOMPLETE, MB_OK | MB_ICONEXCLAMATION);
}

BOOL TulkDoc::WorkerMessageWaiting() const
{
    MSG msg;
    return job.mainWindow && ::PeekMessageA(&msg, job.mainWindow, WM_COMM_STARTED, WM_COMM_STATUS, PM_NOREMOVE);
}

void TulkDoc::OnWriteDevice()
{
    CWaitCursor wait;
    if (!form) return;
    if (AfxMessageBox("Skall du verkligen programmera tulket?", MB_YESNO) != IDYES) return;
    if (!StartSession()) return;
    if (IsModified() && AfxMessageBox(IDS_SAVE_ALSO, MB_YESNO) == IDYES) OnFileSave();
    auto* data = new CDataMap;
    for (int i = 0; i < form->GetPageCount(); ++i) form->StorePageValues(i, data, FALSE);
    // Everything the write needs travels in the job: a template loaded later cannot change it.
    job.data = data;
    job.systemName = form->GetSystemName();
    job.fileId = FileIdToBytes(ExtractFileTitle(GetPathName()));
    job.fileIdAddress = form->fileIdAddress;
    job.systemBlockAddress = form->systemBlockAddress;
    job.altTransferMode = AltTransferMode != 0;
    job.read = FALSE;
    job.log = FALSE;
    LaunchJob(2);
}

void TulkDoc::Disconnect()
{
    if (theComm.IsOpen()) {
        theComm.SendCommand(PacketCode::End, "");
        if (viaModem) theComm.HangUp();
        else theComm.Close();
    }
    theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
    connected = viaModem = viaTcp = FALSE;
}

void TulkDoc::OnAbortTransfer()
{
    if (state == 0) return;
    if (AfxMessageBox(IDS_TRANSFER_ABORT_ASK, MB_YESNO | MB_DEFBUTTON2) == IDYES && state != 0) {
        abortAsked = TRUE;
        ::SetEvent(job.abortEvent.Get());
    }
}

BOOL TulkDoc::JobStopped() const
{
    return readAbandoned || abortAsked || (progressDlg && progressDlg->IsCancelled()) || job.HasOutcome();
}

void TulkDoc::OnConnectModem()
{
    CWaitCursor wait;
    if (connected || viaModem || viaTcp) return;
    ConnectModemDlg dlg(nullptr);
    dlg.phoneNumber = modemPhone;
    dlg.idCode = modemIdCode;
    if (dlg.DoModal() != IDOK) return;
    modemPhone = dlg.phoneNumber;
    modemIdCode = dlg.idCode;
    theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
    if (theComm.ConnectModem(Profile::GetString("", Names::RemotePort, kLocalPortDefault), modemPhone, modemIdCode))
        connected = viaModem = TRUE;
}

void TulkDoc::OnConnectTcp()
{
    CWaitCursor wait;
    if (connected || viaModem || viaTcp) return;
    IpIdCode[0] = '\0';
    const INT_PTR answer = RunModal(AfxGetMainWnd(), [](HWND owner) {
        return ::DialogBoxParamA(::GetModuleHandleA(nullptr), IpAddressDlgName, owner, IpAddressDlgProc, 0);
    });
    if (answer != IDOK) return;
    CString address = Profile::GetString("", "IP-ADDR", ""), port = Profile::GetString("", "IP-PORT", "");
    theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
    if (!theComm.ConnectTcp(address, port, IpIdCode)) {
        AfxMessageBox(IDS_TCP_CANNOT_OPEN, MB_OK);
        return;
    }
    connected = viaTcp = TRUE;
}

void TulkDoc::OnPort()
{
    PortDlg dlg(nullptr);
    dlg.DoModal();
}

void TulkDoc::OnViewDevice()
{
    if (!differs || showingDeviceValues || !form || state != 0) return;
    form->SwapAllValues();
    showingDeviceValues = TRUE;
    if (TulkView* view = GetFormView()) view->Invalidate(TRUE);
}

void TulkDoc::OnViewFile()
{
    if (!differs || !showingDeviceValues || !form || state != 0) return;
    form->SwapAllValues();
    showingDeviceValues = FALSE;
    if (TulkView* view = GetFormView()) view->Invalidate(TRUE);
}

void TulkDoc::CloseProgressDialog()
{
    if (!progressDlg) return;
    progressDlg->ShowWindow(SW_HIDE);
    // The dialog deletes itself with its window.
    CommWaitDlg* dlg = progressDlg;
    progressDlg = nullptr;
    dlg->DestroyWindow();
}

void TulkDoc::StopWorker()
{
    stopping = TRUE;
    const BOOL writing = state == 2;
    BOOL endTaken = FALSE, ok = FALSE;
    if (workerStarted) {
        ::SetEvent(job.abortEvent.Get());
        ::SetEvent(job.quitEvent.Get());
        ::SetEvent(job.startEvent.Get());
        // The interface keeps running meanwhile: a box of the worker is answered, a full queue
        // empties; the worker's messages reach this document only to be disposed of. A modal
        // loop: the document ends beneath it, so nothing it dispatches may open a file in it,
        // close the frame or hand it the worker's messages.
        ModalLoop loop;
        HANDLE ended = job.endedEvent.Get();
        while (::MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    // Left for the application's own loop.
                    ::PostQuitMessage(int(msg.wParam));
                    break;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        workerStarted = FALSE;
        // An abort nobody took (the worker was idle) would cut the end command's wait short.
        ::ResetEvent(job.abortEvent.Get());
        endTaken = job.TakeOutcome(ok);
        // What the worker posted last, before the frame's window goes without reading it.
        MSG msg;
        while (job.mainWindow && ::PeekMessageA(&msg, job.mainWindow, WM_COMM_STARTED, WM_COMM_STATUS, PM_REMOVE))
            DeleteWorkerMessageObject(msg.message, msg.lParam);
    }
    CloseProgressDialog();
    state = 0;
    if (endTaken) TellIfCentralLeftIncomplete(writing, ok);
    // The end command goes out whenever a link is open, also after the abort above.
    if (theComm.IsOpen()) {
        theComm.ClearAborted();
        Disconnect();
    }
    theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
}
