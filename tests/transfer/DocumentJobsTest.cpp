// The document's log read, aborts, failures and the end of the run during a transfer.
#include "tests/transfer/TransferFixture.h"
#include <fstream>
#include <sstream>
#include "forms/FileId.h"
#include "forms/Form.h"
#include "link/Comm.h"
#include "link/CommWaitDlg.h"
#include "eventlog/LogFile.h"
#include "files/UserNameTable.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/transfer/ViewerRecorder.h"

// Runs read, write and log jobs against a simulated central and checks the boxes shown, the
// commands enabled, the link and the log files. A test sets up the central with text commands,
// starts a job with Command or RunJob, and pumps messages until the document's state is 0 again.
// Boxes are scripted before the step that raises them, since their answers steer the job. Tests on
// this fixture run once per transport; the keep-alive test uses the plain fixture and runs once.
// An aborted or failed job leaves the link closed, so a further job must connect again.
class DocumentJobs : public TransferTest, public ::testing::WithParamInterface<Transport> {
protected:
    CString OpenSample(const char* id)
    {
        CString path = SaveSampleFile(id, "0701234567");
        EXPECT_TRUE(doc->OnOpenDocument(path));
        doc->SetPathName(path);
        return path;
    }
    void CentralFileId(const char* id)
    {
        Central("SET fileid " + FileIdHex(id));
    }
    // A file that does not exist gives an empty list, just as an empty one does, because the
    // stream fails on its first read. A carriage return left at the end is dropped so that lines
    // compare equal to the bare record text.
    std::vector<std::string> LogLines(const CString& path)
    {
        std::ifstream in(std::string(path.c_str()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

INSTANTIATE_TEST_SUITE_P(Link, DocumentJobs, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

TEST_P(DocumentJobs, ALogReadIsMergedIntoTheLogFileOfTheCentralsFileIdOnce)
{
    Connect(GetParam());
    CString open = OpenSample("T1A2B3C0");
    // Two stored installations, one open and one matching the central's file ID, make it visible
    // which of the two logs the records went into.
    SaveSampleFile("T1A2B3D0", "0709999999");
    CentralFileId("T1A2B3D0");
    // The central sends the newest first: 1, 2, then 3 with the number of 2 again.
    Central("LOG ADD 10000000000000000000000000000003 32");
    Central("LOG ADD 10000000000000000000000000000002 32");
    Central("LOG ADD 10000000000000000000000000000001 16");
    MessageBoxScript boxes;  // no box at all
    ASSERT_TRUE(RunJob(32840));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(open, doc->GetPathName()) << "the document keeps its own file";
    std::vector<std::string> lines = LogLines(GetLogFilePath(dir / "FILES\\T1A2B3D0.ZTD"));
    // Three records give two lines: the one ending in 3 has number 32, as the one ending in 2 has,
    // and is left out. The remaining two stand in the order they were added above.
    EXPECT_EQ((std::vector<std::string>{"10000000000000000000000000000002", "10000000000000000000000000000001"}),
              lines);
    EXPECT_TRUE(LogLines(GetLogFilePath(open)).empty()) << "not the open file's log";
    // The same records again add nothing.
    ASSERT_TRUE(RunJob(32840));
    EXPECT_EQ(2u, LogLines(GetLogFilePath(dir / "FILES\\T1A2B3D0.ZTD")).size());
}

TEST_P(DocumentJobs, ALogReadWithoutAFileIdGoesIntoTheOpenFilesLog)
{
    Connect(GetParam());
    CString open = OpenSample("T1A2B3C0");
    Central("LOG ADD 10000000000000000000000000000001 16");
    ASSERT_TRUE(RunJob(32840));
    EXPECT_EQ(1u, LogLines(GetLogFilePath(open)).size());
}

TEST_P(DocumentJobs, Command32815AsksAndAbortsARunningReadWithoutTheEndCommand)
{
    Connect(GetParam());
    // The range is long enough for the read to be still running after the 40 blocks waited for
    // below, so the abort meets a job in progress.
    Central("SET readall 0 0x40000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(40));
    EXPECT_FALSE(Enabled(32777));
    EXPECT_FALSE(Enabled(32787));
    MessageBoxScript boxes;
    // Both answers are queued before the command is sent, because the question and the closing
    // message come up while it is handled or while messages are pumped.
    boxes.Expect(IDS_TRANSFER_ABORT_ASK, IDYES).Expect(IDS_TRANSFER_ABORTED);
    Command(32815);
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetState() == 0; }));
    EXPECT_TRUE(boxes.Done());
    // The second button is the default, so pressing Enter by reflex does not pick Yes and stop the
    // transfer.
    EXPECT_EQ(MB_DEFBUTTON2, boxes.Calls()[0].type & MB_DEFBUTTON2);
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_FALSE(doc->IsConnected());
    // The central counts the end commands it gets; a user's abort must leave that count at 0,
    // unlike closing the window, which must send one.
    EXPECT_EQ(0, Sim().GetInt("end"));
    EXPECT_FALSE(Enabled(32815));
    // The next job starts afresh.
    Central("SET readall");
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    // The abort closed the link, so the next job needs a new connection.
    Connect(GetParam());
    MessageBoxScript again;
    again.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(again.Done());
}

TEST_P(DocumentJobs, TheProgressDialogsAbortEndsTheRead)
{
    Connect(GetParam());
    Central("SET readall 0 0x40000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(40));
    ASSERT_NE(nullptr, doc->GetProgressDialog());
    EXPECT_TRUE(CommWaitActive);
    MessageBoxScript boxes;
    boxes.Expect(IDS_TRANSFER_ABORTED);
    // "Avbryt" asks nothing: the dialog hides and the job ends.
    doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetState() == 0; }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(CommWaitActive);
    EXPECT_FALSE(theComm.IsOpen());
}

TEST_P(DocumentJobs, InjectedFaultsEndIn83ADisconnectedLinkAndACleanNextJob)
{
    struct Case {
        const char* fault;
        int job;
    };
    // The name request unanswered, a block write unanswered, a read block damaged every time.
    for (Case c : {Case{"FAULT noanswer cmd=0x90 n=7", 32777}, Case{"FAULT noanswer cmd=0x04 n=7", 32778},
                   Case{"FAULT badsum cmd=0x02 n=7", 32777}}) {
        // Each row starts without the previous row's fault, so that connecting is not disturbed by
        // it.
        Central("FAULT CLEAR");
        Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
        Connect(GetParam());
        // A write needs a form to take values from. The first row's failed read leaves none, so
        // the write row opens a sample file itself.
        if (c.job == 32778 && !doc->HasForm()) OpenSample("T1A2B3C0");
        // The fault is set only once the link is up, so it strikes the job and not the connecting.
        Central(c.fault);
        MessageBoxScript boxes;
        // The write row meets three boxes in this order: the question answered Yes, the abort
        // message and the warning of an incomplete write. The read rows meet only the abort
        // message.
        if (c.job == 32778) boxes.Expect(0, IDYES);
        boxes.Expect(IDS_TRANSFER_ABORTED);
        // The block write failed after the erase.
        if (c.job == 32778) boxes.Expect(IDS_WRITE_INCOMPLETE);
        ASSERT_TRUE(RunJob(UINT(c.job))) << c.fault;
        EXPECT_TRUE(boxes.Done()) << c.fault;
        EXPECT_FALSE(theComm.IsOpen()) << c.fault;
        EXPECT_FALSE(doc->IsConnected()) << c.fault;
        EXPECT_EQ(0, doc->GetState());
    }
    // With the faults gone, a read must reach its ordinary closing box, which shows that the three
    // failures left nothing behind in the document or the link.
    Central("FAULT CLEAR");
    Connect(GetParam());
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
}

TEST_P(DocumentJobs, AJobWhileAnotherRunsIsRefused)
{
    Connect(GetParam());
    Central("SET readall 0 0x40000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(10));
    MessageBoxScript boxes;
    boxes.Expect(IDS_TRANSFER_BUSY);
    // The handler is called directly because the menu command is disabled during a read; this
    // reaches the refusal inside the handler itself.
    doc->OnReadLog();
    EXPECT_TRUE(boxes.Done());
    // The refused job did not touch the running read, which must still be ended before the test
    // returns.
    boxes.Expect(IDS_TRANSFER_ABORT_ASK, IDYES).Expect(IDS_TRANSFER_ABORTED);
    Command(32815);
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetState() == 0; }));
}

TEST_P(DocumentJobs, ClosingDuringAReadAsksStopsTheWorkerAndSendsTheEndCommand)
{
    Connect(GetParam());
    Central("SET readall 0 0x40000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(40));
    MessageBoxScript boxes;
    boxes.Expect(70, IDYES);
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(boxes.Done());
    // The document went with the window, after its worker had ended.
    EXPECT_EQ(nullptr, frame->m_hWnd);
    // The document was destroyed with its window, so the fixture's pointer must not be used again.
    doc = nullptr;
    MSG quit;
    // The quit message is taken out of the thread's queue here; left there, it would reach the
    // message loop of a later test.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_FALSE(theComm.IsOpen());
    // The central may take in the end command after the window is gone, so the test waits for it
    // instead of reading the count at once.
    Central("WAIT end 1 10000");
    EXPECT_FALSE(CommWaitActive);
}

TEST_P(DocumentJobs, AnsweringNoToClosingLetsTheReadGoOn)
{
    Connect(GetParam());
    Central("MEM FILL 0x1000 40 1");
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    Central("SET readall 0 0x2000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(5));
    MessageBoxScript boxes;
    // The No is used up inside the close message below; the second box belongs to the read, which
    // then runs to its normal end.
    boxes.Expect(70, IDNO).Expect(IDS_READ_NO_FILE);
    frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil(60000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
}

TEST_F(TransferTest, ALinkTheKeepAliveFindsLostDisconnectsTheDocumentAndTheCommandsFollow)
{
    Central("SET keepalive 1");
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    ASSERT_TRUE(doc->IsConnected());
    EXPECT_TRUE(Enabled(32787));
    EXPECT_FALSE(Enabled(32846));
    // The central stops answering only after the read is done, so the loss is found while the
    // document is idle and no job is there to report it.
    Central("SET keepalive_answer none");
    boxes.Expect(IDS_LINK_BROKEN);
    ASSERT_TRUE(PumpUntil(20000, [&] { return !doc->IsConnected(); }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_FALSE(Enabled(32787));
    EXPECT_TRUE(Enabled(32846));
    EXPECT_TRUE(Enabled(32842));
}

TEST_P(DocumentJobs, TheLogViewerShowsTheReportedInstallationsValuesAndUserNamesNotTheOpenFiles)
{
    Connect(GetParam());
    gViewer = ViewerCall();
    TulkDoc::SetLogViewerForTests(&RecordViewer);
    OpenSample("T1A2B3C0");
    // The name table is global. "Open" marks the open file's names, so a log read that swaps in
    // the other installation's names and fails to restore them is caught.
    UserNameTable[0] = "Open";
    SaveSampleFile("T1A2B3D0", "0709999999", "Anna");
    CentralFileId("T1A2B3D0");
    Central("LOG ADD 10000000000000000000000000000001 16");
    ASSERT_TRUE(RunJob(32840));
    EXPECT_EQ(1, gViewer.calls);
    EXPECT_EQ(GetLogFilePath(dir / "FILES\\T1A2B3D0.ZTD"), gViewer.logPath);
    EXPECT_EQ("0709999999", gViewer.phone);
    EXPECT_STREQ("Anna", gViewer.user0);
    EXPECT_LT(0u, gViewer.definitions);
    EXPECT_STREQ("Open", UserNameTable[0]) << "the open file's names come back";
    // A central whose installation has no stored file: no other installation's names or values.
    CentralFileId("T1A2B3E0");
    // No file is stored under this ID, so the viewer must get blank values, not "Anna" left from
    // the first call or "Open" from the document.
    ASSERT_TRUE(RunJob(32840));
    EXPECT_EQ(2, gViewer.calls);
    EXPECT_TRUE(gViewer.user0.IsEmpty());
    EXPECT_EQ(std::string(10, '\xFF'), gViewer.phone) << "an empty image";
    EXPECT_STREQ("Open", UserNameTable[0]);
}

TEST_P(DocumentJobs, ACentralWhoseTemplateIsMissingAbortsTheReadAndStillEndsTheLink)
{
    Connect(GetParam());
    Central("SET name OKAND  V9.9");
    MessageBoxScript boxes;
    // Answering No to the template question ends the read as an abort, but here the central must
    // still receive the end command.
    boxes.Expect(34, IDNO).Expect(IDS_TRANSFER_ABORTED);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(theComm.IsOpen());
    Central("WAIT end 1 10000");
}

TEST_P(DocumentJobs, TheCommandsFollowTheTransferState)
{
    Connect(GetParam());
    OpenSample("T1A2B3C0");
    // A slow erase holds the write in progress long enough for the command states to be checked in
    // the middle of it.
    Central("SET erase_ms 2000");
    MessageBoxScript boxes;
    boxes.Expect(0, IDYES).Expect(IDS_WRITE_DONE);
    Command(32778);
    ASSERT_TRUE(PumpUntil(10000, [&] { return Sim().GetInt("erases") == 1; }));
    // Writing: the file commands stay, the transfer and link commands go.
    for (UINT id : {57600u, 57603u}) EXPECT_TRUE(Enabled(id)) << id;
    for (UINT id : {32777u, 32778u, 32840u, 32787u}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(32815));
    // The commands are checked again only when the state is 0 and the progress dialog is gone,
    // since the job is not fully over before both hold.
    ASSERT_TRUE(PumpUntil(30000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
    for (UINT id : {32777u, 32778u, 32840u}) EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(32815));
    // Reading: new, open and save go as well.
    Central("SET readall 0 0x40000");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(10));
    for (UINT id : {57600u, 57603u, 32777u, 32778u, 32840u}) EXPECT_FALSE(Enabled(id)) << id;
    boxes.Expect(IDS_TRANSFER_ABORT_ASK, IDYES).Expect(IDS_TRANSFER_ABORTED);
    Command(32815);
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetState() == 0; }));
}
