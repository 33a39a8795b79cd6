// Until the main window exists, the program opens the debug log and asks for the computer's letter.
#include <windows.h>
#include "files/ComputerIDDlg.h"
#include "forms/DebugLog.h"
#include "forms/FileId.h"
#include "framework/Profile.h"
#include "forms/Names.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    DebugLog.Open("debug_log.txt");
    Profile::SetRegistryKey(Names::RegistryKey);
    SetComputerIdPrompt(&ComputerIDDlg::Ask);
    ComputerIDDlg::Ask();
    DebugLog.Close();
    return 0;
}
