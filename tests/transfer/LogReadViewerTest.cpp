// The event-log viewer at the end of a log read: after records that could not be kept it still
// opens, after the message, on the file as it was; for a central whose system has several
// templates here the user chooses the one whose log definitions it shows.
#include "tests/transfer/TransferFixture.h"
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "link/Comm.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogLayout.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/FileBytes.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TemplateChoice.h"
#include "tests/common/TemplateWriter.h"

namespace {
const char* const OtherSystem = "OSTAVIK V2.0";

// A template of the other system with as many log definitions of its own as asked.
void InstallOtherTemplate(const CString& file, const char* rootLabel, int definitions)
{
    TemplateWriter w(OtherSystem, rootLabel);
    w.SystemBlockAddress(0x0000).FileIdAddress(0x0010);
    w.Page("Anl\xE4ggning");
    w.Editbox("Namn", {110, 18, 110, 12}, 1, {0x100 * 8, 80, 5, DataItem::kIndexFlag, ""}, 0);
    w.EndPage();
    std::vector<TemplateLogDefinition> log;
    for (int code = 1; code <= definitions; ++code) log.push_back({code, {{22, "Ostaviklarm\n"}, {23, "1"}}});
    w.LogDefinitions(log);
    w.EndBody().Events({});
    ASSERT_TRUE(w.Save(GetProgramDir() + "FORMS\\" + file));
}

struct ViewerCall {
    int calls = 0;
    size_t definitions = 0;
} gViewer;

void RecordViewer(const CString&, const LogDefinitions& definitions, const MemoryImage&)
{
    ++gViewer.calls;
    gViewer.definitions = definitions.size();
}
}

TEST_F(TransferTest, AfterRecordsThatCouldNotBeKeptTheViewerShowsTheLogAsItWas)
{
    Connect(Transport::Tcp);
    CString open = SaveSampleFile("T1A2B3C0", "0701234567");
    ASSERT_TRUE(doc->OnOpenDocument(open));
    const CString stored = SaveSampleFile("T1A2B3D0", "0709999999");
    Central("SET fileid " + FileIdHex("T1A2B3D0"));
    Central("LOG ADD 10000000000000000000000000000002 16");
    const CString logPath = GetLogFilePath(stored);
    const std::string history = "10000000000000000000000000000001\r\n";
    ASSERT_TRUE(TempDir::WriteFile(logPath, history.data(), history.size()));
    ASSERT_TRUE(::SetFileAttributesA(logPath, FILE_ATTRIBUTE_READONLY));

    MessageBoxScript boxes;
    boxes.Expect(IDS_LOG_MERGE_FAILED);
    int shown = 0, boxesBefore = -1, listed = -1;
    TulkDoc::SetLogViewerForTests(nullptr);
    SetEventLogInitHook([&](HWND dlg) {
        ++shown;
        boxesBefore = int(boxes.Calls().size());
        listed = int(::SendDlgItemMessageA(dlg, IDC_LOG_LIST, LB_GETCOUNT, 0, 0));
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(RunJob(32840));
    SetEventLogInitHook(nullptr);
    ::SetFileAttributesA(logPath, FILE_ATTRIBUTE_NORMAL);

    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(1, shown) << "the viewer opens all the same";
    EXPECT_EQ(1, boxesBefore) << "after the message";
    EXPECT_EQ(1, listed) << "the stored record, not the one just read";
    EXPECT_EQ(history, Bytes(logPath));
}

TEST_F(TransferTest, ALogOfASystemWithSeveralTemplatesHereIsShownThroughTheOneChosen)
{
    ASSERT_NO_FATAL_FAILURE(InstallOtherTemplate("OSTAVIK.FRM", "Ostavik A", 2));
    ASSERT_NO_FATAL_FAILURE(InstallOtherTemplate("OSTAVIK2.FRM", "Ostavik B", 3));
    ASSERT_TRUE(BuildFormIndex());
    Connect(Transport::Tcp);
    ASSERT_TRUE(doc->OnOpenDocument(SaveSampleFile("T1A2B3C0", "0701234567")));
    Central(CString("SET name ") + OtherSystem);
    Central("SET fileid " + FileIdHex("T1A2B3E0"));
    Central("LOG ADD 01000000000000000000000000000001 16");
    TulkDoc::SetLogViewerForTests(&RecordViewer);
    struct Case {
        const char* what;
        DialogScript::Step choice;
        size_t definitions;
    } cases[] = {
        {"the first", ChooseTemplateShowing("Ostavik A"), 2},
        {"the second", ChooseTemplateShowing("Ostavik B"), 3},
        {"none", DialogScript::Cancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gViewer = ViewerCall();
        ThenDialog(IDD_NEW_FORM, c.choice);
        MessageBoxScript boxes;  // nothing else is asked
        ASSERT_TRUE(RunJob(32840));
        EXPECT_TRUE(dialogSteps.empty()) << "the template is asked for";
        EXPECT_EQ(1, gViewer.calls);
        EXPECT_EQ(c.definitions, gViewer.definitions);
        if (!theComm.IsOpen()) Connect(Transport::Tcp);
    }
}
