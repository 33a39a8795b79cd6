// Every test program starts here: the registry of the run is a scratch key of its own, and a
// message box or dialog that no test expected fails instead of waiting for a user.
#include <gtest/gtest.h>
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

void ReleaseRegistry()
{
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (gScratch) ::RegCloseKey(gScratch);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, gScratchPath);
}
}

int main(int argc, char** argv)
{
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
