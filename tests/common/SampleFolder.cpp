#include "tests/common/SampleFolder.h"
#include <gtest/gtest.h>
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/SampleSystem.h"

void UseSampleFolder(const CString& programDir)
{
    OverrideProgramDir(programDir);
    ProgramRunner::MakeFolders(programDir);
    ASSERT_TRUE(SampleSystem::Install(programDir));
    ASSERT_TRUE(BuildFormIndex());
    Profile::WriteString("", Names::ComputerID, "T");
    SystemPassword = "system";
    FirstNewDocumentDone = FALSE;
    MainFrame::SetLoginStep(nullptr);
}
