/*
 * Holds the running application: its start-up steps, message loop, printer choice, help and shell
 * registration. AfxWinMain takes the object that its constructor stored in gApp, calls
 * InitInstance and then Run. Run alternates between dispatching messages and, when the queue is
 * empty, opening files queued by the shell and refreshing command states. Documents open through
 * m_template, so AddDocTemplate must come before any of them; an opening also refreshes
 * m_pMainWnd, on which printing, help and key translation depend.
 */
#include "framework/CWinApp.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CFrameWnd.h"
#include "framework/CDocument.h"
#include "framework/Profile.h"
#include "framework/WinHelp.h"
#include "framework/PrintDlg.h"
#include "framework/AfxIds.h"
#include "framework/PathLimit.h"
#include <winspool.h>
#include <algorithm>
#include <vector>
#include <cstdlib>

namespace {
CWinApp* gApp = nullptr;
}

CWinApp* AfxGetApp() { return gApp; }

CWinApp::CWinApp(const char* appName)
{
    gApp = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
    if (appName) m_pszAppName = appName;
    char exe[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    if (n && n < MAX_PATH) {
        CString path = exe;
        int dot = path.ReverseFind('.');
        // A dot counts only after the last backslash: in C:\a.b\prog the dot at 4 lies before the
        // backslash at 6, so the path stays whole.
        if (dot > path.ReverseFind('\\')) path = path.Left(dot);
        m_pszHelpFilePath = path + ".HLP";
    }
}

CWinApp::~CWinApp()
{
    // The template goes while AfxGetApp still returns this object, for whatever its destruction
    // calls.
    m_template.reset();
    if (m_hDevMode) ::GlobalFree(m_hDevMode);
    if (m_hDevNames) ::GlobalFree(m_hDevNames);
    if (gApp == this) gApp = nullptr;
}

void CWinApp::SetRegistryKey(const char* maker)
{
    // Profile needs a name, so an empty one falls back to string 0xE000 and then to "App".
    if (m_pszAppName.IsEmpty() && !m_pszAppName.LoadString(0xE000)) m_pszAppName = "App";
    Profile::SetRegistryKey(maker);
    Profile::SetAppName(m_pszAppName);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* def) const
{
    return Profile::GetString(section, entry, def);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return Profile::WriteString(section, entry, value);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int def) const
{
    return Profile::GetInt(section, entry, def);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return Profile::WriteInt(section, entry, value);
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* tmpl)
{
    // Takes ownership of tmpl and lets go of one added earlier.
    m_template.reset(tmpl);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    for (int i = 1; i < __argc; ++i) {
        const char* a = __argv[i];
        bool flag = a[0] == '/' || a[0] == '-';
        // "/p" arrives as "p" with flag true; a plain argument arrives unchanged.
        info.ParseParam(flag ? a + 1 : a, flag);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // The file is printed and the program ends (FALSE), whatever became of the job.
        if (info.m_strFileName.IsEmpty() || !OpenDocumentFile(info.m_strFileName) || !m_pMainWnd) return FALSE;
        // CreatePrinterDC reads m_pCmdInfo to find the print-to printer. SendMessage returns after
        // the command is handled, so the caller's info need only be known for this call.
        m_pCmdInfo = &info;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        m_pCmdInfo = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void CWinApp::OnFileNew()
{
    if (!m_template) return;
    m_template->OpenDocumentFile(nullptr);
    m_pMainWnd = m_template->GetFrame();
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (!m_template) return nullptr;
    // A relative path is opened, and judged, as the full path the file calls take.
    CString full;
    // A null path skips the check and is passed on to the template, as OnFileNew does.
    if (path) {
        full = FullPathOf(path);
        if (!CheckPathLength(full)) return nullptr;
    }
    CDocument* doc = m_template->OpenDocumentFile(path ? full.c_str() : nullptr);
    m_pMainWnd = m_template->GetFrame();
    return doc;
}

CString CWinApp::ShellOpenService() const
{
    char exe[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    if (!n || n >= MAX_PATH) return CString();
    CString title = exe;
    title = title.Mid(title.ReverseFind('\\') + 1);
    int dot = title.ReverseFind('.');
    // C:\bin\Prog.exe gives Prog; a name whose only dot comes first is kept whole.
    return dot > 0 ? title.Left(dot) : title;
}

void CWinApp::EnableShellOpen()
{
    CString service = ShellOpenService();
    if (service.IsEmpty()) return;
    // The wake-up message goes to the calling thread, so this must be the thread that calls Run.
    DWORD thread = ::GetCurrentThreadId();
    m_shellOpen.Start(service, [this, thread](const CString& path) {
        // Wakes the loop; the file is opened once it is idle, never inside a dialog's loop.
        if (m_shellFiles.Add(path)) ::PostThreadMessageA(thread, WM_NULL, 0, 0);
    });
}

BOOL CWinApp::OpenNextShellFile()
{
    CString path;
    if (!m_shellFiles.Take(path)) return FALSE;
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        HWND main = m_pMainWnd->m_hWnd;
        if (::IsIconic(main)) ::ShowWindow(main, SW_RESTORE);
        ::SetForegroundWindow(main);
    }
    // The entry is already taken from the queue, so TRUE is returned whether or not the file
    // opens; Run then looks for messages before the next one.
    OpenDocumentFile(path);
    return TRUE;
}

BOOL CWinApp::RegisterShellFileTypes(BOOL)
{
    if (!m_template) return FALSE;
    CString ext = m_template->GetDocString(CSingleDocTemplate::filterExt);
    CString typeId = m_template->GetDocString(CSingleDocTemplate::regFileTypeId);
    CString typeName = m_template->GetDocString(CSingleDocTemplate::regFileTypeName);
    if (ext.IsEmpty() || typeId.IsEmpty()) return FALSE;
    char exe[MAX_PATH];
    DWORD n = ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    if (!n || n >= MAX_PATH) return FALSE;
    CString quoted = CString("\"") + exe + "\"";
    std::vector<std::pair<CString, CString>> entries = {
        {ext, typeId},
        {typeId, typeName},
        {typeId + "\\DefaultIcon", CString(exe) + ",0"},
        {typeId + "\\shell\\open\\command", quoted + " \"%1\""},
        {typeId + "\\shell\\print\\command", quoted + " /p \"%1\""},
        {typeId + "\\shell\\printto\\command", quoted + " /pt \"%1\" \"%2\" \"%3\" \"%4\""},
    };
    // EnableShellOpen must have succeeded before this for the exchange entries to be written.
    if (m_shellOpen.IsRunning()) {
        // A running program gets the file by dynamic data exchange; when none runs, the shell
        // starts one with the file on its command line and then sends "[]", which asks nothing.
        CString dde = typeId + "\\shell\\open\\ddeexec";
        entries.insert(entries.end(), {{dde, "[open(\"%1\")]"},
                                       {dde + "\\ifexec", "[]"},
                                       {dde + "\\application", ShellOpenService()},
                                       {dde + "\\topic", ShellOpenServer::kTopic}});
    }
    BOOL ok = TRUE;
    for (auto& e : entries) {
        HKEY key;
        if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, e.first, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS) {
            ok = FALSE;
            // One failed key makes the result FALSE, but the others are still tried.
            continue;
        }
        // REG_SZ data includes the closing NUL, hence the + 1: "[]" is stored as 3 bytes.
        ok &= ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(e.second.c_str()),
                               DWORD(e.second.GetLength() + 1)) == ERROR_SUCCESS;
        ::RegCloseKey(key);
    }
    return ok;
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_PRINTSETUP;
    pd.hDevMode = m_hDevMode;
    pd.hDevNames = m_hDevNames;
    AfxPrintDlg(pd);
    // The dialog may replace the handles it was given, whether it is confirmed or not.
    m_hDevMode = pd.hDevMode;
    m_hDevNames = pd.hDevNames;
}

namespace {
// A DC of a printer that is installed: a name left over from a removed printer can still give a
// DC whose every job then fails.
HDC CreateInstalledPrinterDC(const char* driver, const char* device, const DEVMODEA* mode)
{
    HANDLE printer = nullptr;
    if (!device || !*device || !::OpenPrinterA(const_cast<char*>(device), &printer, nullptr)) return nullptr;
    ::ClosePrinter(printer);
    return ::CreateDCA(driver, device, nullptr, mode);
}
}

HDC CWinApp::CreatePrinterDC() const
{
    // A print-to printer, and below it one chosen in the set-up, is final: when it can't be opened
    // the result is null, with no fallback to the default.
    if (m_pCmdInfo && m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo)
        return CreateInstalledPrinterDC(nullptr, m_pCmdInfo->m_strPrinterName, nullptr);
    if (m_hDevNames) {
        HDC dc = nullptr;
        const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_hDevNames));
        const DEVMODEA* mode = m_hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_hDevMode)) : nullptr;
        if (names) {
            // DEVNAMES holds offsets from its own start, counted in characters, which are bytes
            // here. The block stays locked until the DC is made, since the names point into it.
            const char* base = reinterpret_cast<const char*>(names);
            dc = CreateInstalledPrinterDC(base + names->wDriverOffset, base + names->wDeviceOffset, mode);
        }
        if (mode) ::GlobalUnlock(m_hDevMode);
        if (names) ::GlobalUnlock(m_hDevNames);
        return dc;
    }
    char name[512] = {};
    DWORD size = sizeof name;
    if (!::GetDefaultPrinterA(name, &size)) return nullptr;
    return CreateInstalledPrinterDC(nullptr, name, nullptr);
}

BOOL CWinApp::WinHelp(ULONG_PTR data, UINT command)
{
    HWND owner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // HELP_QUIT must not set the flag, or CloseHelp's own call would mark help as shown again.
    if (command != HELP_QUIT) m_helpShown = TRUE;
    return AfxWinHelp(owner, m_pszHelpFilePath, command, data);
}

void CWinApp::CloseHelp()
{
    if (!m_helpShown) return;
    m_helpShown = FALSE;
    WinHelp(0, HELP_QUIT);
}

void CWinApp::AddModelessDialog(HWND dlg)
{
    m_modeless.push_back(dlg);
}

void CWinApp::RemoveModelessDialog(HWND dlg)
{
    m_modeless.erase(std::remove(m_modeless.begin(), m_modeless.end(), dlg), m_modeless.end());
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    // The frame's drag keys come first, then modeless dialogs, then accelerators; the first taker
    // ends the search and Run doesn't dispatch the message.
    if (frame && frame->m_hWnd && frame->PreTranslateDragKey(msg)) return TRUE;
    // A dialog's procedure may add or remove modeless dialogs: walk a copy.
    const std::vector<HWND> modeless = m_modeless;
    for (HWND dlg : modeless)
        if (::IsWindow(dlg) && ::IsWindowVisible(dlg) && ::IsDialogMessageA(dlg, msg)) return TRUE;
    if (frame && frame->m_hWnd && frame->GetAccelerators() && msg->message >= WM_KEYFIRST &&
        msg->message <= WM_KEYLAST) {
        // Keys typed in a window outside the frame, such as a separate dialog, are not turned into
        // commands.
        HWND h = msg->hwnd;
        if (h == frame->m_hWnd || ::IsChild(frame->m_hWnd, h))
            return ::TranslateAcceleratorA(frame->m_hWnd, frame->GetAccelerators(), msg);
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG count)
{
    // Command states are refreshed once per idle spell; FALSE tells Run there is nothing left to
    // do, so it waits.
    if (count == 0)
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            if (frame->m_hWnd) frame->OnIdleUpdateCmdUI();
    return FALSE;
}

int CWinApp::Run()
{
    MSG msg;
    LONG idle = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message in the queue for GetMessageA below.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (OpenNextShellFile()) continue;
            if (!OnIdle(idle++)) {
                ::WaitMessage();
                // The next idle spell starts at 0 again, which is the count OnIdle acts on.
                idle = 0;
            }
        }
        // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // WM_QUIT carries the code given to PostQuitMessage in wParam.
    m_exitCode = int(msg.wParam);
    return ExitInstance();
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    // The application object must be constructed before this runs.
    if (!app) return 1;
    if (!app->InitInstance()) {
        // A main window made before the failure goes now, while its objects are whole.
        if (CWnd* main = AfxGetMainWnd())
            if (main->m_hWnd) main->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
