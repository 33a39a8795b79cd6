// How a job ends through the real document: an abort at the worker's question stops a write
// before the erase, a write stopped after it says what it left behind, the end reaches the
// document without the finished message, and the link and the progress dialog are left as the
// port and the job are.
#include "tests/transfer/TransferFixture.h"
#include <fstream>
#include <memory>
#include "forms/ConverterList.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWaitDlg.h"
#include "link/CommWorker.h"
#include "framework/Profile.h"
#include "forms/Names.h"
#include "res/resource.h"
#include "tests/common/DropFiles.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/RealInput.h"
#include "tests/common/SystemBoxes.h"
#include "tests/conversions/CnvWriter.h"

namespace {
// The central's block that no write of the sample touches: it shows whether an erase came.
const char kMarker[] = "MEM PUT 0x7F0 00112233445566778899AABBCCDDEEFF";
}

class JobEnds : public TransferTest, public ::testing::WithParamInterface<Transport> {
protected:
    // Each case starts with a central that has done nothing yet.
    void Fresh()
    {
        Central("FAULT CLEAR");
        Central("QUIET 60");
        Central("CLEAR");
        Connect(GetParam());
        if (!doc->HasForm()) OpenSample();
    }
    void OpenSample()
    {
        CString path = SaveSampleFile("T1A2B3C0", "0701234567");
        ASSERT_TRUE(doc->OnOpenDocument(path));
        doc->SetPathName(path);
    }
    // The central is another product model, and a converter to it exists: a write asks.
    void CentralOfAnotherModel()
    {
        Central("SET name OSTAVIK V2.0 ");
        CnvWriter w("KD 375  V1.0    ", "OSTAVIK V2.0    ");
        w.Blank(0x7E0).SystemId(0x7E8).End();
        auto bytes = w.Bytes();
        std::ofstream(std::string((dir / "Convert\\a.cnv").c_str()), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        LoadConverters();
    }
    // Waits (on the worker's thread, inside its question) until the abort event has been set,
    // and leaves it set for the worker.
    static void UntilAbortSet()
    {
        HANDLE abort = theComm.GetAbortEvent();
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(abort, 10000)) << "no abort came";
        ::SetEvent(abort);
    }
    bool UntilClosed()
    {
        bool closed = PumpUntil(60000, [&] { return frame->m_hWnd == nullptr; });
        doc = nullptr;
        MSG quit;
        ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        return closed;
    }
    bool UntilJobEnded() { return PumpUntil(60000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }); }
};

INSTANTIATE_TEST_SUITE_P(Link, JobEnds, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

TEST_P(JobEnds, AnAbortWhileTheConverterQuestionIsOpenStopsTheWriteBeforeTheErase)
{
    // The close of the main window waits for the question like every other use of it.
    enum class Way { Avbryt, Command32815 };
    CentralOfAnotherModel();
    // The converter list outlives the frame: later tests must not find this one.
    struct Forget {
        ~Forget() { FreeConverters(); }
    } forget;
    for (Way way : {Way::Avbryt, Way::Command32815}) {
        SCOPED_TRACE(int(way));
        Fresh();
        Central(kMarker);
        HWND frameWindow = frame->m_hWnd;
        MessageBoxScript boxes;
        boxes.Expect(0, IDYES).Expect(IDS_CONVERT_ASK, IDYES, [this, way, frameWindow] {
            if (way == Way::Avbryt) ::PostMessageA(doc->GetProgressDialog()->m_hWnd, WM_COMMAND, IDCANCEL, 0);
            if (way == Way::Command32815) ::PostMessageA(frameWindow, WM_COMMAND, 32815, 0);
            UntilAbortSet();
        });
        if (way == Way::Command32815) boxes.Expect(IDS_TRANSFER_ABORT_ASK, IDYES);
        boxes.Expect(IDS_TRANSFER_ABORTED);
        Command(32778);
        ASSERT_TRUE(UntilJobEnded());
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(0, Sim().GetInt("erases"));
        EXPECT_EQ(0, Sim().GetInt("writes"));
        EXPECT_EQ("00112233445566778899AABBCCDDEEFF", CentralMemory()[0x7F0]);
    }
}

// The worker's own question (the central is another product model) belongs to the main window,
// which waits under it with the progress dialog: a real click into the page does nothing, and a
// file dropped on the main window or its close are refused until the question is answered.
TEST_P(JobEnds, TheMainWindowWaitsUnderTheWorkersOwnQuestion)
{
    CentralOfAnotherModel();
    struct Forget {
        ~Forget() { FreeConverters(); }
    } forget;
    Fresh();
    const CString dropped = SaveSampleFile("T1A2B3D0", "0707777777");
    const CString shown = doc->GetPathName();
    const HWND main = frame->m_hWnd;
    std::unique_ptr<MessageBoxScript> boxes(new MessageBoxScript);
    // The write's own question is the test's; the worker's that follows is the system's.
    boxes->Expect(0, IDYES, [] { SetMessageBoxHandler(nullptr); });
    Command(32778);
    HWND question = nullptr;
    ASSERT_TRUE(PumpUntil(20000, [&] { return (question = SystemBoxes::ShownByAnotherThread(main)) != nullptr; }));
    EXPECT_EQ(main, ::GetWindow(question, GW_OWNER));
    EXPECT_FALSE(::IsWindowEnabled(main));
    EXPECT_FALSE(doc->GetProgressDialog()->IsWindowEnabled());
    HWND edit = FirstEditbox(doc);
    ASSERT_NE(nullptr, edit);
    CString error;
    EXPECT_TRUE(RealInput::Run(RealInput::ClickAt(RealInput::MiddleOf(edit)), [this] { Pump(); }, &error))
        << error.c_str();
    EXPECT_NE(edit, ::GetFocus());
    DropFileOn(main, dropped);
    frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(main)) << "closed under the question";
    EXPECT_EQ(shown, doc->GetPathName()) << "the dropped file was opened";
    boxes.reset();  // its end puts back the handler that fails every box
    boxes.reset(new MessageBoxScript);
    boxes->Expect(IDS_TRANSFER_ABORTED);
    ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(question, IDNO)));
    ASSERT_TRUE(UntilJobEnded());
    EXPECT_TRUE(boxes->Done());
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_EQ(0, Sim().GetInt("erases"));
}

TEST_P(JobEnds, AWriteStoppedAfterTheEraseSaysTheCentralMustBeWrittenAgain)
{
    struct Case {
        const char* fault;
        enum { Nothing, Avbryt, Closing } act;
        bool erased;  // the central's memory was touched before the write stopped
    };
    // Slow blocks give time to act during "Skriver till tulk...". Closing ends the program: last.
    const char* slow = "FAULT late cmd=0x04 ms=150 n=1000";
    for (Case c : {Case{"FAULT noanswer cmd=0x90 n=7", Case::Nothing, false}, Case{slow, Case::Avbryt, true},
                   Case{"FAULT nak cmd=0x04 n=7", Case::Nothing, true},
                   Case{"FAULT noanswer cmd=0x04 n=7", Case::Nothing, true}, Case{slow, Case::Closing, true}}) {
        SCOPED_TRACE(c.fault);
        Fresh();
        Central(c.fault);
        MessageBoxScript boxes;
        boxes.Expect(0, IDYES);
        if (c.act != Case::Closing) boxes.Expect(IDS_TRANSFER_ABORTED);
        Command(32778);
        if (c.act != Case::Nothing) {
            ASSERT_TRUE(PumpUntil(30000, [&] { return Sim().GetInt("writes") >= 1; }));
        }
        if (c.act == Case::Avbryt) doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
        if (c.act == Case::Closing) {
            boxes.Expect(70, IDYES).Expect(IDS_WRITE_INCOMPLETE);
            frame->PostMessage(WM_CLOSE);
            ASSERT_TRUE(UntilClosed());
        } else {
            if (c.erased) boxes.Expect(IDS_WRITE_INCOMPLETE);
            ASSERT_TRUE(UntilJobEnded());
        }
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(c.erased ? 1 : 0, Sim().GetInt("erases"));
        if (c.erased) {
            auto calls = boxes.Calls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(UINT(MB_ICONEXCLAMATION), calls.back().type & MB_ICONMASK);
        }
    }
}

namespace {
// The finished message is lost on its way; every other message goes.
BOOL LoseFinished(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    return msg == WM_COMM_FINISHED ? TRUE : ::PostMessageA(window, msg, wp, lp);
}
}

TEST_P(JobEnds, TheEndOfAJobReachesTheDocumentWithoutTheFinishedMessage)
{
    struct Case {
        UINT command;
        const char* fault;
        UINT result;
    };
    SetWorkerPosterForTests(&LoseFinished);
    for (Case c : {Case{32777, nullptr, IDS_READ_NO_FILE}, Case{32778, nullptr, IDS_WRITE_DONE},
                   Case{32777, "FAULT noanswer cmd=0x90 n=7", IDS_TRANSFER_ABORTED}}) {
        SCOPED_TRACE(c.result);
        Central("FAULT CLEAR");
        Connect(GetParam());
        if (c.fault) Central(c.fault);
        doc->SetModifiedFlag(FALSE);
        MessageBoxScript boxes;
        if (c.command == 32778) boxes.Expect(0, IDYES);
        boxes.Expect(c.result);
        const bool ended = RunJob(c.command);
        EXPECT_TRUE(ended);
        EXPECT_TRUE(boxes.Done());
        EXPECT_FALSE(CommWaitActive);
        EXPECT_TRUE(Enabled(32777));
        if (!ended) break;
    }
    SetWorkerPosterForTests(nullptr);
}

TEST_P(JobEnds, ClosingWhileIdleLetsTheEndCommandWaitForItsAnswer)
{
    Connect(GetParam());
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    doc->SetModifiedFlag(FALSE);
    // The first end command goes unanswered: only a wait for its answer sends it again.
    Central("FAULT noanswer cmd=0xA0 n=1");
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(UntilClosed());
    EXPECT_TRUE(boxes.Done());
    Central("WAIT end 1 10000");
    EXPECT_EQ(2u, Sim().Lines("RECEIVED 0xA0").size());
}

TEST_F(TransferTest, AProgressDialogThatCannotBeMadeStartsNoJobAndLeavesTheKeepAliveFree)
{
    CommWaitDlg::SetTemplateForTests(4242);
    MessageBoxScript boxes;
    boxes.Expect(IDS_TRANSFER_ABORTED);
    Command(32777);
    CommWaitDlg::SetTemplateForTests(0);
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(0, doc->GetState());
    EXPECT_EQ(nullptr, doc->GetProgressDialog());
    EXPECT_FALSE(CommWaitActive);
    EXPECT_EQ(0, Sim().GetInt("names")) << "no job ran";
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
}

TEST_F(TransferTest, APortThatCannotBeSetUpIsNotKeptOpen)
{
    // An ordinary file opens like a port but takes no port settings.
    CString notAPort = dir / "notaport";
    std::ofstream(std::string(notAPort.c_str())) << "x";
    Profile::WriteString("", Names::LocalPort, notAPort);
    MessageBoxScript boxes;
    boxes.Expect(IDS_PORT_CANNOT_OPEN);
    Command(32777);
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(theComm.IsOpen());
    EXPECT_FALSE(doc->IsConnected());
    EXPECT_EQ(0, doc->GetState());
    // Nothing holds the file any more.
    HANDLE h = ::CreateFileA(notAPort, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    // The next job opens the right port and runs.
    Profile::WriteString("", Names::LocalPort, Sim().ComPort());
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
}
