// The event-log viewer at the end of a log read: after records that could not be kept it still
// opens, after the message, on the file as it was; for a central whose system has several
// templates here the user chooses the one whose log definitions it shows.
#include "tests/transfer/TransferFixture.h"
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "forms/TextHelpers.h"
#include "link/Comm.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogLayout.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/FileBytes.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TemplateChoice.h"
#include "tests/transfer/OtherSystem.h"
#include "tests/transfer/ViewerRecorder.h"

TEST_F(TransferTest, AfterRecordsThatCouldNotBeKeptTheViewerShowsTheLogAsItWas)
{
    // The open file is T1A2B3C0 but the central reports T1A2B3D0, so the log read belongs to the
    // stored file's log, not the open document's.
    Connect(Transport::Tcp);
    CString open = SaveSampleFile("T1A2B3C0", "0701234567");
    ASSERT_TRUE(doc->OnOpenDocument(open));
    const CString stored = SaveSampleFile("T1A2B3D0", "0709999999");
    Central("SET fileid " + FileIdHex("T1A2B3D0"));
    Central("LOG ADD 10000000000000000000000000000002 16");
    const CString logPath = GetLogFilePath(stored);
    const std::string history = "10000000000000000000000000000001\r\n";
    // The log starts with one record ending in 1, while the central holds one ending in 2. A merge
    // that got through would therefore show in both the list count and the file's bytes.
    ASSERT_TRUE(TempDir::WriteFile(logPath, history.data(), history.size()));
    // Read-only makes the write fail with access denied, the reason the message must begin with.
    ASSERT_TRUE(::SetFileAttributesA(logPath, FILE_ATTRIBUTE_READONLY));

    MessageBoxScript boxes;
    boxes.Expect(IDS_LOG_MERGE_FAILED);
    // The -1 values tell a hook that never ran from one that counted zero.
    int shown = 0, boxesBefore = -1, listed = -1;
    // With no substitute viewer set, the real dialog opens and the init hook can look into it.
    TulkDoc::SetLogViewerForTests(nullptr);
    // Runs while the dialog is being set up. The IDOK is posted, not sent, so it is handled only
    // after the set-up returns, and it ends the dialog without a user.
    SetEventLogInitHook([&](HWND dlg) {
        ++shown;
        boxesBefore = int(boxes.Calls().size());
        listed = int(::SendDlgItemMessageA(dlg, IDC_LOG_LIST, LB_GETCOUNT, 0, 0));
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(RunJob(32840));
    // The hook holds references to this test's locals, so it is removed before they go out of
    // scope.
    SetEventLogInitHook(nullptr);
    ::SetFileAttributesA(logPath, FILE_ATTRIBUTE_NORMAL);

    EXPECT_TRUE(boxes.Done());
    // The system's reason first, then the program's text.
    EXPECT_EQ(0, boxes.Calls().at(0).text.Find(SystemErrorText(ERROR_ACCESS_DENIED))) << boxes.Calls()[0].text.c_str();
    EXPECT_NE(-1, boxes.Calls()[0].text.Find(logPath));
    EXPECT_EQ(1, shown) << "the viewer opens all the same";
    EXPECT_EQ(1, boxesBefore) << "after the message";
    EXPECT_EQ(1, listed) << "the stored record, not the one just read";
    EXPECT_EQ(history, Bytes(logPath));
}

TEST_F(TransferTest, ALogOfASystemWithSeveralTemplatesHereIsShownThroughTheOneChosen)
{
    // Both templates carry the same system name, so the name alone can't pick one. Their 2 and 3
    // definitions let the count reveal which was used.
    ASSERT_NO_FATAL_FAILURE(InstallOtherSystem(GetProgramDir(), "OSTAVIK.FRM", "Ostavik A", 2));
    ASSERT_NO_FATAL_FAILURE(InstallOtherSystem(GetProgramDir(), "OSTAVIK2.FRM", "Ostavik B", 3));
    ASSERT_TRUE(BuildFormIndex());
    Connect(Transport::Tcp);
    ASSERT_TRUE(doc->OnOpenDocument(SaveSampleFile("T1A2B3C0", "0701234567")));
    // From here the central names another system than the open document's.
    Central(CString("SET name ") + OtherSystem);
    Central("SET fileid " + FileIdHex("T1A2B3E0"));
    Central("LOG ADD 01000000000000000000000000000001 16");
    TulkDoc::SetLogViewerForTests(&RecordViewer);
    struct Case {
        const char* what;
        DialogScript::Step choice;
        // Cancelling still opens the viewer once, only with 0 definitions.
        size_t definitions;
    } cases[] = {
        {"the first", ChooseTemplateShowing("Ostavik A"), 2},
        {"the second", ChooseTemplateShowing("Ostavik B"), 3},
        {"none", DialogScript::Cancel, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that one call means one call in this round.
        gViewer = ViewerCall();
        // Queued before the job, which asks for the template while it runs; an emptied queue
        // afterwards proves the question came.
        ThenDialog(IDD_NEW_FORM, c.choice);
        MessageBoxScript boxes;  // nothing else is asked
        ASSERT_TRUE(RunJob(32840));
        EXPECT_TRUE(dialogSteps.empty()) << "the template is asked for";
        EXPECT_EQ(1, gViewer.calls);
        EXPECT_EQ(c.definitions, gViewer.definitions);
        // The next round needs an open link, whether or not the job left it open.
        if (!theComm.IsOpen()) Connect(Transport::Tcp);
    }
}
