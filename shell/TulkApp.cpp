/*
 * Starts the program and owns its one application object. The debug log is open from construction
 * to destruction. InitInstance returns FALSE as soon as the folder check, the command line or the
 * platform check fails; the document template must be registered before the command line can open
 * a document.
 */
#include "shell/TulkApp.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "files/ComputerIDDlg.h"
#include "forms/DebugLog.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "framework/AfxIds.h"
#include "framework/AfxMessageBox.h"
#include "framework/CSingleDocTemplate.h"
#include "res/resource.h"
#include <commctrl.h>

TulkApp theApp;

TulkApp::TulkApp()
{
    DebugLog.Open("debug_log.txt");
    OnCmd(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCmd(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

TulkApp::~TulkApp()
{
    DebugLog.Close();
}

BOOL TulkApp::CheckProgramFolder()
{
    CString shown;
    if (IsProgramDirSpelled(shown)) return TRUE;
    AfxMessageBoxF(IDS_PROGRAM_DIR_UNSPELT, MB_OK | MB_ICONSTOP, shown.c_str());
    return FALSE;
}

BOOL TulkApp::CheckPlatform()
{
    OSVERSIONINFOA info = {};
    // VER_PLATFORM_WIN32s is 0 and info starts zeroed, so a version call that fills in nothing
    // counts as Win32s.
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ::GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (info.dwPlatformId == VER_PLATFORM_WIN32s) {
        AfxMessageBox(68, MB_OK);
        return FALSE;
    }
    return TRUE;
}

void TulkApp::OnAppAbout()
{
    AboutDlg dlg;
    dlg.DoModal();
}

BOOL TulkApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    SetComputerIdPrompt(&ComputerIDDlg::Ask);
    // Every file of the program lies in its folder: one it cannot name finds none of them.
    if (!CheckProgramFolder()) return FALSE;

    // The key comes first because the profile settings are read under it; 0 asks for no
    // recent-file list.
    SetRegistryKey(Names::RegistryKey);
    LoadStdProfileSettings(0);
    AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TulkDoc; }, [] { return new MainFrame; }));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The main window is made here, so m_pMainWnd can be used only after this succeeds.
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    ::DragAcceptFiles(m_pMainWnd->m_hWnd, TRUE);
    if (!CheckPlatform()) return FALSE;
    return TRUE;
}
