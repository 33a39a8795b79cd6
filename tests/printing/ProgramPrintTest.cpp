// The real program started by the shell's print and print-to commands: it logs in, asks which
// pages, prints the file on the default printer or the one named, and ends.
#include <gtest/gtest.h>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/PasswordFile.h"
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "res/resource.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"

namespace {
void WriteLoginFile()
{
    PasswordFile file;
    ASSERT_TRUE(file.SetSystemPassword("system"));
    CStringList names, passwords;
    names.AddTail("anna");
    passwords.AddTail("pw1");
    ASSERT_TRUE(file.WriteUsers(names, passwords));
}

CString WriteSampleFile(const CString& programDir)
{
    CDataMap values;
    BitAddress a;
    a.Set(FALSE, 0x100, 0);
    values.GetOrCreate(a)->SetText("Skrivargatan 7");
    CString path = programDir + "FILES\\" + MakeFileId(0x5F000000u, 'A') + ".ZTD";
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, "system", values, FALSE));
    return path;
}

void LogIn(ProgramRunner& program)
{
    HWND login = program.WaitForVisibleWindow("#32770", "Inloggning");
    ASSERT_NE(nullptr, login);
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("anna"));
    ::SendMessageA(::GetDlgItem(login, IDC_LOGIN_PASSWORD), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("pw1"));
    ::PostMessageA(login, WM_COMMAND, IDOK, 0);
}

// "Skriv ut": all pages.
void ChooseAllPages(ProgramRunner& program)
{
    HWND pages = program.WaitForVisibleWindow("#32770", "Skriv ut");
    ASSERT_NE(nullptr, pages);
    ::SendMessageA(::GetDlgItem(pages, IDC_PAGES_ALL), BM_CLICK, 0, 0);
    ::PostMessageA(pages, WM_COMMAND, IDOK, 0);
}
}

TEST(ProgramPrint, PrintAndPrintToStartsPrintTheFileAndEnd)
{
    TempDir dir;
    ProgramRunner setup(dir.Path());  // the program folder
    ASSERT_TRUE(SampleSystem::Install(dir.Path()));
    OverrideProgramDir(dir.Path());
    ASSERT_TRUE(BuildFormIndex());
    WriteLoginFile();
    CString file = WriteSampleFile(dir.Path());
    OverrideProgramDir("");

    TestPrinter other("Kalvro Printing Test Named", dir / "named.ps");
    TestPrinter standard("Kalvro Printing Test Default", dir / "default.ps");
    ASSERT_TRUE(other.IsReady() && standard.IsReady());
    ASSERT_TRUE(other.MakeDefaultForPrograms());
    ASSERT_TRUE(standard.MakeDefaultForPrograms());

    struct {
        const char* what;
        CString arguments;
        TestPrinter* printed;
        TestPrinter* untouched;
    } cases[] = {
        {"print", "/p \"" + file + "\"", &standard, &other},
        {"print to", "/pt \"" + file + "\" \"" + other.Name() + "\" \"winspool\" \"" + other.OutputFile() + "\"", &other,
         &standard},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        standard.ClearOutput();
        other.ClearOutput();
        ProgramRunner run(dir.Path());
        ASSERT_TRUE(run.Start(c.arguments));
        LogIn(run);
        ChooseAllPages(run);
        EXPECT_EQ(0u, run.WaitForExit());
        ASSERT_TRUE(c.printed->WaitForOutput());
        std::string paper = c.printed->Text();
        EXPECT_NE(std::string::npos, paper.find("Filinformation")) << paper;
        EXPECT_NE(std::string::npos, paper.find("Skrivargatan")) << paper;
        EXPECT_NE(std::string::npos, paper.find("Utpasseringstid")) << "a later page";
        EXPECT_FALSE(c.untouched->WaitForOutput(200));
    }
}
