// The program's entry: the application object made by static initialisation runs.
#include <windows.h>
#include "shell/TulkApp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Naming theApp here links it in; it registered itself with the framework when it was made.
    return AfxGetApp() == &theApp ? AfxWinMain() : 1;
}
