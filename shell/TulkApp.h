// The application object: opens the debug log, registers the document type and the shell's file
// type, opens the file named on the command line, accepts dropped files.
#pragma once
#include "framework/CWinApp.h"

class TulkApp : public CWinApp {
public:
    TulkApp();
    ~TulkApp() override;
    BOOL InitInstance() override;
    // FALSE, after saying so, when Windows names the program's folder with letters the program's
    // texts cannot spell.
    static BOOL CheckProgramFolder();
    // FALSE (after message 68) under Win32s.
    static BOOL CheckPlatform();
    void OnAppAbout();
};

extern TulkApp theApp;
