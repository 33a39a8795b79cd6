// The real program started by the shell's print and print-to commands: it logs in, asks which
// pages, prints the file on the default printer or the one named, and ends.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "res/resource.h"
#include "tests/common/MapItems.h"
#include "tests/common/ProgramRunner.h"
#include "tests/common/ProgramUser.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPrinter.h"

using namespace ProgramUser;

namespace {
CString WriteSampleFile(const CString& programDir)
{
    CDataMap values;
    PutText(values, false, 0x100, 0, "Skrivargatan 7");
    return WriteDataFile(programDir, 0x5F000000u, values);
}

// The printers of the programs a test starts: the prefix's own user registry, which the test
// program's scratch key hides from this process. The default printer of before comes back.
class ProgramsPrinters {
public:
    ProgramsPrinters()
    {
        Real real;
        char device[256] = {};
        ::GetProfileStringA("windows", "device", "", device, sizeof device);
        saved_ = device;
    }
    ~ProgramsPrinters()
    {
        Real real;
        ::WriteProfileStringA("windows", "device", saved_.IsEmpty() ? nullptr : saved_.c_str());
    }
    // The test printer among the user's printers, and the default one or none.
    bool Use(bool asDefault)
    {
        Real real;
        HKEY devices = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices", 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &devices, nullptr) != ERROR_SUCCESS)
            return false;
        const char entry[] = "wineps.drv,FILE:";
        ::RegSetValueExA(devices, TestPrinter::Name(), 0, REG_SZ, reinterpret_cast<const BYTE*>(entry), sizeof entry);
        ::RegCloseKey(devices);
        if (asDefault) return ::SetDefaultPrinterA(TestPrinter::Name());
        ::WriteProfileStringA("windows", "device", nullptr);
        return true;
    }

private:
    // The real user registry while it lives.
    struct Real {
        Real()
        {
            ::RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_ALL_ACCESS, &scratch);
            ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        }
        ~Real()
        {
            ::RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
            ::RegCloseKey(scratch);
        }
        HKEY scratch = nullptr;
    };
    CString saved_;
};

// "Skriv ut": all pages.
void ChooseAllPages(ProgramRunner& program)
{
    HWND pages = WaitForDialog(program, "Skriv ut", 30000);
    ASSERT_NE(nullptr, pages);
    ::SendMessageA(::GetDlgItem(pages, IDC_PAGES_ALL), BM_CLICK, 0, 0);
    ::PostMessageA(pages, WM_COMMAND, IDOK, 0);
}
}

TEST(ProgramPrint, PrintAndPrintToStartsPrintTheFileAndEnd)
{
    TempDir dir;
    ProgramRunner setup(dir.Path());  // the program folder
    ASSERT_NO_FATAL_FAILURE(InstallSample(dir.Path()));
    CString file = WriteSampleFile(dir.Path());
    OverrideProgramDir("");

    TestPrinter printer(dir / "sheets.ps");
    ASSERT_TRUE(printer.Ready()) << printer.Error();
    ProgramsPrinters programs;
    struct {
        const char* what;
        CString arguments;
        bool asDefault;  // else the programs have no default printer: only the name leads to it
    } cases[] = {
        {"print", "/p \"" + file + "\"", true},
        {"print to", "/pt \"" + file + "\" \"" + TestPrinter::Name() + "\" \"winspool\" \"FILE:\"", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::DeleteFileA(printer.OutputPath());
        ASSERT_TRUE(programs.Use(c.asDefault));
        ProgramRunner run(dir.Path());
        ASSERT_TRUE(run.Start(c.arguments));
        LogIn(run);
        ChooseAllPages(run);
        EXPECT_EQ(0u, run.WaitForExit());
        std::string paper;
        for (const TestPrinter::Page& page : printer.ExtractPages(30))
            for (const TestPrinter::Line& line : page) paper += line.text + "\n";
        EXPECT_NE(std::string::npos, paper.find("Filinformation")) << paper << printer.Error();
        EXPECT_NE(std::string::npos, paper.find("Skrivargatan")) << paper;
        EXPECT_NE(std::string::npos, paper.find("Utpasseringstid")) << "a later page";
    }
}
