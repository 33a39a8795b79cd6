/*
 * Sets up one whole program for each transfer test and drives it from the test's own thread. SetUp
 * resets the simulated central, fills a temporary program folder and the profile, and then lets
 * OnFileNew create the frame, document and view that the helpers use. RunJob sends a menu command
 * and pumps messages, which is how the worker's posts reach the frame while the test waits. The
 * central's memory and the expected image are both given as maps from block address to hex digits,
 * so a test can compare them directly. TearDown undoes the global hooks and settings, which
 * outlive the fixture.
 */
#include "tests/transfer/TransferFixture.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "framework/Profile.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWorker.h"
#include "link/FillImage.h"
#include "res/resource.h"
#include "shell/TulkView.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleFolder.h"
#include "tests/common/SampleSystem.h"
#include <cstdlib>

// The initialiser list copies the old values before the body changes the first one, so the
// destructor can put all of them back.
ShortLinkTiming::ShortLinkTiming() : saved(theLinkTiming)
{
    LinkTiming& t = theLinkTiming;
    t.factorUnitMs = 300;
    t.ackDeadlineMs = 400;
    t.afterWriteMs = 2;
    t.beforeRepeatMs = 50;
    t.serialAckPollMs = 2;
    t.tcpAckPollMs = 2;
    t.serialPacketPollMs = 10;
    t.tcpPacketPollMs = 5;
    t.tcpFlushPauseMs = 50;
    t.modemCharMs = 2;
    t.modemLineMs = 20;
    t.modemDialPauseMs = 1000;  // the modem has answered the lines before it, however slowly
    t.modemEscapePauseMs = 1000;
    t.keepAliveIdleMs = 300;
    t.keepAliveAnswerMs = 1000;
    t.keepAliveWaitPollMs = 50;
}

CString FileIdHex(const char* id)
{
    CString bytes = FileIdToBytes(id), hex;
    for (int i = 0; i < bytes.GetLength(); ++i) {
        char two[3];
        // Without the cast to BYTE a character above 0x7F could be sign-extended to eight digits,
        // far more than the three bytes of the buffer.
        sprintf(two, "%02X", BYTE(bytes[i]));
        hex += two;
    }
    return hex;
}

std::string TransportName(const ::testing::TestParamInfo<Transport>& info)
{
    return info.param == Transport::Tcp ? "Tcp" : "Serial";
}

// The central is shared by the suites, so it is started by the first that needs it and found
// running by the others.
void TransferTest::SetUpTestSuite()
{
    if (!TheSimCentral().IsRunning()) {
        SimCentral::Options options;
        ASSERT_TRUE(TheSimCentral().Start(options)) << TheSimCentral().Error().c_str();
    }
}

void TransferTest::SetUp()
{
    ASSERT_TRUE(Sim().IsRunning()) << Sim().Error().c_str();
    // The central outlives each test, so its state is reset before this test's own settings are
    // made.
    Central("RESET");
    Central("SET ack_timeout_ms 150");
    Central("SET rx_gap_ms 100");
    Central(CString("SET name ") + SampleSystem::SystemName);
    CommWaitActive = FALSE;
    OverrideProgramDir(dir.Path());
    for (const char* sub : {"FILES", "FORMS", "INDEX", "LOG", "PICTURES", "HELP", "Convert"})
        CreateDirectoryA(dir / sub, nullptr);
    ASSERT_TRUE(SampleSystem::Install(dir.Path()));
    ASSERT_TRUE(BuildFormIndex());
    Profile::WriteString("", Names::ComputerID, "T");
    Profile::WriteString("", Names::LocalPort, Sim().ComPort());
    SystemPassword = "system";
    FirstNewDocumentDone = FALSE;
    MainFrame::SetLoginStep(nullptr);
    TulkView::KeepAlivePeriodMs = 100;  // taken by the view's initial update
    // A log read would end in the modal viewer.
    TulkDoc::SetLogViewerForTests([](const CString&, const LogDefinitions&, const MemoryImage&) {});
    // The hook captures this fixture, which is why TearDown replaces it with one that captures
    // nothing.
    CDialog::SetInitHook([this](CDialog& dlg) {
        if (dlg.GetTemplateId() == IDD_COMM_WAIT) {
            ++progressDialogs;
            return;
        }
        if (dialogSteps.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dlg.GetTemplateId();
            // Posted and not sent, so the cancel is handled by the dialog's message loop after
            // this hook has returned.
            dlg.PostMessage(WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // Copied and taken off the queue before it runs, so a step that opens a further dialog
        // finds the next entry at the front.
        auto step = dialogSteps.front();
        dialogSteps.pop_front();
        EXPECT_EQ(step.first, dlg.GetTemplateId());
        step.second(dlg);
    });
    // The frame factory stores the new frame in the member on its way out; that is how the fixture
    // gets hold of it.
    app.AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TulkDoc; }, [this] { return frame = new MainFrame; }));
    app.OnFileNew();
    ASSERT_NE(nullptr, frame);
    doc = frame->GetDocument();
    tree = frame->GetTreeView();
    ASSERT_NE(nullptr, doc);
    frame->MoveWindow(CRect(0, 0, 800, 600));
}

void TransferTest::TearDown()
{
    // TearDown also runs when an assertion in SetUp has failed, and then there may be no document
    // yet.
    if (doc) {
        doc->SetModifiedFlag(FALSE);
        if (doc->GetState() == 0) doc->Disconnect();
    }
    theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
    theComm.Close();
    TulkView::KeepAlivePeriodMs = 3000;
    TulkDoc::SetLogViewerForTests(nullptr);
    EXPECT_TRUE(dialogSteps.empty()) << "a dialog did not come";
    CDialog::SetInitHook([](CDialog& dlg) {
        ADD_FAILURE() << "unexpected dialog " << dlg.GetTemplateId();
        dlg.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    OverrideProgramDir("");
}

void TransferTest::Central(const CString& command)
{
    ASSERT_TRUE(Sim().Command(command)) << Sim().Error().c_str();
}

void TransferTest::Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (app.PreTranslateMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// True means that the document is idle and its progress dialog gone, not that the job succeeded;
// the message boxes and the central's memory show that. The command is sent, so it has been
// handled before the first check of the state.
bool TransferTest::RunJob(UINT id, DWORD ms)
{
    Command(id);
    return PumpUntil(ms, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); });
}

void TransferTest::Connect(Transport transport)
{
    if (transport == Transport::Serial) return;
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_TCP_CONNECTED);
    ASSERT_TRUE(theComm.ConnectTcp("127.0.0.1", Sim().TcpPortText(), "123456"));
    EXPECT_TRUE(boxes.Done());
    // What follows is the job's alone.
    Central("QUIET 60");
    // Cleared only after the line has gone quiet, or a late packet of the connection would be
    // counted with the job.
    Central("CLEAR");
}

CString TransferTest::SaveSampleFile(const char* id, const char* phone, const char* userName)
{
    CDataMap values;
    // An empty path tells the caller that the sample defaults could not be read; no file is
    // written then.
    if (!ReadSampleDefaults(dir.Path(), values)) return "";
    for (auto& e : values.GetItems())
        if (e.second && e.second->GetAddress().ByteIndex() == 0x301) e.second->SetText(phone);
    if (userName) {
        BitAddress at;
        at.Set(TRUE, 10000, 0);
        DataItem* user = values.GetOrCreate(at);
        user->type = 5;
        user->SetText(userName);
    }
    CString path = dir / "FILES\\" + CString(id) + ".ZTD";
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, SystemPassword, values, FALSE));
    return path;
}

void TransferTest::WriteSample(const char* id)
{
    CString path = SaveSampleFile(id, "0701234567");
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->SetPathName(path);
    MessageBoxScript boxes;
    // Both boxes are announced before the job starts, because they open while RunJob is still
    // pumping.
    boxes.Expect(0, IDYES).Expect(IDS_WRITE_DONE);
    ASSERT_TRUE(RunJob(32778));
    EXPECT_TRUE(boxes.Done());
}

std::map<int, std::string> TransferTest::CentralMemory()
{
    std::map<int, std::string> memory;
    for (const CString& line : Sim().Lines("MEM DUMP")) {
        int space = line.Find(' ');
        // Each line is an address, a space and the block's digits. Base 16 takes the address with
        // or without a leading 0x.
        memory[int(std::strtol(line.Left(space), nullptr, 16))] = std::string(line.Mid(space + 1).c_str());
    }
    return memory;
}

// Builds the image from the form's pages and then lays the system block and the file ID over it,
// in that order, so these two win over any field at the same addresses.
std::map<int, std::string> TransferTest::ExpectedImage(const CString& centralName)
{
    Form* form = doc->GetForm();
    CDataMap values;
    for (int i = 0; i < form->GetPageCount(); ++i) form->StorePageValues(i, &values, FALSE);
    MemoryImage image;
    EXPECT_EQ(0, FillImage(values, image));
    // Only the part from the ninth character on is stored: "KD 375  V1.0" gives "V1.0".
    WriteTextToImage(centralName.Mid(8), form->systemBlockAddress, 8, image);
    CString title = doc->GetPathName();
    // The ID is the file name without folder and extension: "FILES\T1A2B3C0.ZTD" gives "T1A2B3C0".
    // With no backslash ReverseFind returns -1, and the name starts at 0.
    title = title.Mid(title.ReverseFind('\\') + 1).Left(8);
    WriteTextToImage(FileIdToBytes(title), form->fileIdAddress, 8, image);
    CPtrList blocks;
    image.GetBlocks(&blocks);
    std::map<int, std::string> out;
    for (POSITION pos = blocks.GetHeadPosition(); pos;) {
        auto* b = static_cast<MemoryBlock*>(blocks.GetNext(pos));
        bool blank = true;
        char hex[33];
        for (int i = 0; i < 16; ++i) {
            // A block of sixteen 0xFF bytes is left out, since a write does not send such a block
            // either.
            blank = blank && b->data[i] == 0xFF;
            sprintf(hex + 2 * i, "%02X", b->data[i]);
        }
        if (!blank) out[b->address] = hex;
        // The blocks in the list belong to this function, so each is deleted once its digits are
        // copied.
        delete b;
    }
    return out;
}

std::string TransferTest::ReceivedCommands()
{
    // Waits for the line to go quiet first, so that the last commands are in the list.
    Central("QUIET 60");
    std::string out;
    for (const CString& line : Sim().Lines("RECEIVED")) {
        if (line.Find("ok=1") < 0) continue;
        if (!out.empty()) out += ' ';
        out += std::string(line.Mid(4, 2).c_str());
    }
    return out;
}

bool TransferTest::UntilBlocksSent(int count)
{
    return PumpUntil(20000, [&] {
        // A new list for each poll, so lines of an earlier poll are not counted again. The count
        // may be passed between two polls, hence the comparison with at least.
        std::vector<CString> lines;
        Sim().Command("SENT 0x02", &lines);
        return int(lines.size()) >= count;
    });
}

bool TransferTest::UntilReachedFrame(const WorkerPosts& posts, UINT msg)
{
    // The count goes up only after a successful post, so a counted message is either still in the
    // queue or already taken. Looking at the queue second, without removing anything, tells the
    // two apart.
    return PumpUntil(20000, [&] {
        MSG queued;
        return posts.Posted(msg) > 0 &&
               !::PeekMessageA(&queued, frame->m_hWnd, WM_COMM_STARTED, WM_COMM_STATUS, PM_NOREMOVE);
    });
}

void TransferTest::ChangeTwoValuesInCentral()
{
    std::map<int, std::string> memory = CentralMemory();
    std::string b220 = memory[0x220], b320 = memory[0x320];
    // Two digits are one byte, so only the first byte of the block changes and the other fifteen
    // go back as they were read.
    b220.replace(0, 2, "2D");
    b320.replace(0, 2, "05");
    Central(CString("MEM PUT 0x220 ") + b220.c_str());
    Central(CString("MEM PUT 0x320 ") + b320.c_str());
}
