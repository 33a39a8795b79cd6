// The application: start-up, the message loop with accelerators and idle command updating,
// the profile, the command line, the shell's file type, documents.
#pragma once
#include <memory>
#include "framework/CCmdTarget.h"
#include "framework/CString.h"
#include "framework/CCommandLineInfo.h"
#include "framework/ShellOpenQueue.h"
#include "framework/ShellOpenServer.h"

class CSingleDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);

    void SetRegistryKey(const char* maker);
    void LoadStdProfileSettings(UINT maxRecentFiles) {}
    CString GetProfileString(const char* section, const char* entry, const char* def = "") const;
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    UINT GetProfileInt(const char* section, const char* entry, int def) const;
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    // The application owns its one template.
    void AddDocTemplate(CSingleDocTemplate* tmpl);
    CSingleDocTemplate* GetDocTemplate() const { return m_template.get(); }
    void ParseCommandLine(CCommandLineInfo& info);
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // A path longer than the file calls take is refused here, with its message, before anything
    // else: it comes from the command line, the shell's open or a dropped file.
    virtual CDocument* OpenDocumentFile(const char* path);
    void OnFileNew();
    // A file opened from the shell while the program runs comes to this program: the shell's open
    // command finds it by dynamic data exchange under the program file's name.
    void EnableShellOpen();
    // Binds the document string's extension to its file type, with open, print and print-to.
    // With shell open enabled, open goes to a running program first.
    BOOL RegisterShellFileTypes(BOOL compatible = FALSE);
    // The name the shell reaches the running program by: the program file's title.
    CString ShellOpenService() const;
    // The print set-up dialog over the application's printer; the printer chosen is kept.
    void OnFilePrintSetup();
    // A DC of the application's printer: the one named by a print-to start while it runs, else
    // the one chosen with the print set-up, else the system's default. Null when there is none.
    HDC CreatePrinterDC() const;
    // WinHelp on the application's help file, for the main window.
    BOOL WinHelp(ULONG_PTR data, UINT command = HELP_CONTEXT);
    // Closes the help the application opened; the main window is going.
    void CloseHelp();
    // Modeless dialogs get their keyboard handling from the loop.
    void AddModelessDialog(HWND dlg);
    void RemoveModelessDialog(HWND dlg);

    CString m_pszAppName;
    // The application's help file: the program file's path with the extension ".HLP".
    CString m_pszHelpFilePath;
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance;
    int m_exitCode = 0;
    // The printer chosen with the print set-up (null: the system's default printer); owned.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    // The command line being carried out by a print or print-to start, else null.
    CCommandLineInfo* m_pCmdInfo = nullptr;

private:
    // Opens the first file the shell handed over, when the loop is free; FALSE when none waits.
    BOOL OpenNextShellFile();

    std::unique_ptr<CSingleDocTemplate> m_template;
    ShellOpenServer m_shellOpen;
    ShellOpenQueue m_shellFiles;
    std::vector<HWND> m_modeless;
    BOOL m_helpShown = FALSE;
};

CWinApp* AfxGetApp();
// Runs the application object made by static initialisation.
int AfxWinMain();
