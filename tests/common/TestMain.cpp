// Every test program starts here: the registry of the run is a scratch key of its own, and a
// message box or dialog that no test expected fails instead of waiting for a user.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include "tests/common/MessageBoxScript.h"
#include "tests/common/DialogScript.h"
#include "framework/CDialog.h"
#include "framework/CString.h"

namespace {
HKEY gScratch = nullptr;
CString gScratchPath;

void IsolateRegistry()
{
    gScratchPath.Format("Software\\KalvroTests\\%lu", ::GetCurrentProcessId());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, gScratchPath);
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, gScratchPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gScratch,
                          nullptr) == ERROR_SUCCESS)
        ::RegOverridePredefKey(HKEY_CURRENT_USER, gScratch);
}

// The tests put windows on top, move the pointer and press keys: they run only on the virtual
// display that a Wine session of the build made (tools/wine-session.sh), never on a user's.
bool OnASessionsOwnDisplay()
{
    char display[256], made[256];
    const DWORD length = ::GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    const DWORD madeLength = ::GetEnvironmentVariableA("KALVRO_VIRTUAL_DISPLAY", made, sizeof made);
    return madeLength > 0 && madeLength < sizeof made && length == madeLength && std::strcmp(display, made) == 0;
}

void ReleaseRegistry()
{
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (gScratch) ::RegCloseKey(gScratch);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, gScratchPath);
}
}

int main(int argc, char** argv)
{
    if (!OnASessionsOwnDisplay()) {
        std::fprintf(stderr, "The tests run on a virtual display of their own: start them with tools/test.sh "
                             "or tools/wine-run.sh.\n");
        return 2;
    }
    ::testing::InitGoogleTest(&argc, argv);
    IsolateRegistry();
    InstallFailingMessageBoxHandler();
    CDialog::SetInitHook([](CDialog& dlg) {
        ADD_FAILURE() << "unexpected dialog " << dlg.GetTemplateId();
        DialogScript::Cancel(dlg);
    });
    int r = RUN_ALL_TESTS();
    ReleaseRegistry();
    return r;
}
