/*
 * Points this process at a program folder, fills it with the sample installation and resets the
 * global state that a previous test may have changed. ReadSampleDefaults then parses the installed
 * template, so UseSampleFolder has to run before it.
 */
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
#include <memory>
#include <vector>
#include "forms/CDataMap.h"
#include "forms/Form.h"
#include "forms/LogDefinitions.h"
#include "forms/PageTreeEntry.h"
#include "forms/Parser.h"

void UseSampleFolder(const CString& programDir)
{
    OverrideProgramDir(programDir);
    ProgramRunner::MakeFolders(programDir);
    ASSERT_TRUE(SampleSystem::Install(programDir));
    // The index is built from the folder in use, so the override and the installed template must
    // come first.
    ASSERT_TRUE(BuildFormIndex());
    Profile::WriteString("", Names::ComputerID, "T");
    SystemPassword = "system";
    FirstNewDocumentDone = FALSE;
    MainFrame::SetLoginStep(nullptr);
}

bool ReadSampleDefaults(const CString& programDir, CDataMap& values)
{
    Parser parser;
    std::vector<PageTreeEntry> entries;
    LogDefinitions defs;
    int mode = 0;
    // The form is owned here and freed on return, after its items have been handed to values.
    std::unique_ptr<Form> form(
        parser.Read(programDir + "FORMS\\" + CString(SampleSystem::TemplateFile), &entries, &defs, &mode));
    EXPECT_NE(nullptr, form.get());
    if (!form) return false;
    for (auto& e : form->items.GetItems())
        if (e.second) values.Set(e.second);
    return true;
}
