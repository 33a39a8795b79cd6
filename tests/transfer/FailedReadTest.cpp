// A read that does not complete leaves the document as it was, and "Spara" and "Skriv" then store
// and write the document's own values; a log read never changes the open document; the view
// commands "Tulk" and "Fil" are not switched while a transfer runs; the end of a read is taken
// only after what the read posted before it, and after its handlers that wait for the user.
#include "tests/transfer/TransferFixture.h"
#include <atomic>
#include <memory>
#include <sstream>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/VisualDataBase.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWaitDlg.h"
#include "link/CommWorker.h"
#include "eventlog/LogFile.h"
#include "framework/AfxIds.h"
#include "framework/CHandle.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/FileBytes.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/RealInput.h"
#include "tests/common/SystemBoxes.h"
#include "tests/common/SampleSystem.h"
#include "tests/transfer/OtherSystem.h"
#include "tests/transfer/ViewerRecorder.h"

namespace {
const char* const OpenId = "T1A2B3C0";
const char* const CentralId = "T1A2B3D0";

// What a load of a stored file gives: its system and every value.
std::string Stored(const CString& path)
{
    DataFile file;
    CString key, system, password;
    if (!file.ReadHeader(path, key, system, password, FALSE) || !file.Load(path, FALSE)) return "unreadable";
    std::map<int, std::string> values;
    for (const auto& e : file.GetMap().GetItems())
        if (e.second) values[e.first] = e.second->GetText();
    std::ostringstream out;
    out << system.c_str();
    for (const auto& v : values) out << '\n' << std::hex << v.first << '=' << v.second;
    return out.str();
}
}

class FailedRead : public TransferTest, public ::testing::WithParamInterface<Transport> {
protected:
    CString FilePath(const char* id) { return dir / "FILES\\" + CString(id) + ".ZTD"; }
    void Open(const char* id) { ASSERT_TRUE(doc->OnOpenDocument(FilePath(id))); }
    void ConnectIfClosed()
    {
        if (!theComm.IsOpen()) Connect(GetParam());
    }
    // A change typed by the user: the phone number on page 3.
    void TypePhone(const char* phone)
    {
        std::vector<Visual*> controls;
        doc->GetPageControls(3, controls);
        bool typed = false;
        for (Visual* c : controls)
            if (auto* bound = dynamic_cast<VisualDataBase*>(c))
                if (bound->GetItem() && bound->GetItem()->GetAddress().ByteIndex() == 0x301) {
                    bound->SetValue(phone, FALSE);
                    typed = true;
                }
        ASSERT_TRUE(typed) << "no phone number on page 3";
    }
    CDataMap& Values(CDataMap& out)
    {
        for (int i = 0; i < doc->GetPageCount(); ++i) doc->GetForm()->StorePageValues(i, &out, FALSE);
        return out;
    }
    // Everything the document holds and shows that a read could change.
    std::string Document()
    {
        std::ostringstream out;
        out << "path " << doc->GetPathName().c_str() << "\ntitle " << doc->GetTitle().c_str() << "\ntemplate "
            << doc->GetTemplateFile().c_str() << "\nmodified " << doc->IsModified() << "\npage "
            << doc->GetCurrentPage() << " tree " << tree->GetCurrentPage() << "\ndiffers " << doc->Differs()
            << " found " << doc->ComparisonFound() << " device " << doc->IsShowingDeviceValues() << "\nTulk "
            << Enabled(32779) << Checked(32779) << " Fil " << Enabled(32780) << Checked(32780) << "\nstatus bar "
            << StatusBarPanes().c_str() << "\nstates";
        for (int i = 0; i < doc->GetPageCount(); ++i) out << ' ' << int(tree->GetPageState(i));
        if (!doc->HasForm()) return out.str() + "\nno form";
        out << "\nsystem " << doc->GetForm()->GetSystemName().c_str();
        CDataMap values;
        std::map<int, std::string> sorted;
        for (const auto& e : Values(values).GetItems())
            if (e.second) sorted[e.first] = e.second->GetText();
        for (const auto& v : sorted) out << '\n' << std::hex << v.first << '=' << v.second << std::dec;
        return out.str();
    }
    // The status bar's panes as the application's idle update leaves them, or as they stand.
    CString StatusBarPanes(bool idleUpdate = true)
    {
        if (idleUpdate) frame->OnIdleUpdateCmdUI();
        CString panes;
        for (int i = 1; i < frame->GetStatusBar().GetPaneCount(); ++i) panes += "|" + frame->GetStatusBar().GetPaneText(i);
        return panes;
    }
    // What "Spara" of the document as it is now stores.
    std::string StoredByASaveNow()
    {
        CDataMap values;
        DataFile file;
        EXPECT_TRUE(file.Save(dir / "T0000000.ZTD", doc->GetForm()->GetSystemName(), SystemPassword, Values(values), FALSE));
        return Stored(dir / "T0000000.ZTD");
    }
    // Pumps until the read shows its own form (the document's waits aside), with a decoded page
    // on screen when asked.
    bool UntilReadShows(const Form* documentsForm, bool page)
    {
        return PumpUntil(10000, [&] {
            return doc->GetForm() && doc->GetForm() != documentsForm && (!page || doc->GetCurrentPage() >= 0);
        });
    }
    void PutCentralMemory(const std::map<int, std::string>& memory)
    {
        Central("MEM CLEAR");
        for (const auto& b : memory) {
            CString line;
            line.Format("MEM PUT 0x%X %s", b.first, b.second.c_str());
            Central(line);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Link, FailedRead, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

TEST_P(FailedRead, AReadThatDoesNotCompleteLeavesTheDocumentAsItWasAndSparaAndSkrivStoreItsOwnValues)
{
    // The central holds another installation, whose stored file the read would take the name of.
    Connect(GetParam());
    SaveSampleFile(CentralId, "0709999999");
    Open(CentralId);
    MessageBoxScript writeBoxes;
    writeBoxes.Expect(0, IDYES).Expect(IDS_WRITE_DONE);
    ASSERT_TRUE(RunJob(32778));
    ASSERT_TRUE(writeBoxes.Done());
    const std::map<int, std::string> central = CentralMemory();
    const std::string centralFile = Bytes(FilePath(CentralId));
    SaveSampleFile(OpenId, "0701234567");

    enum End { Broken, Avbryt, Command32815, Closing };
    struct Case {
        const char* name;
        int blocksBefore;  // blocks the central sends before the read stops: 1 before the file ID (at
                           // 0x10), 19 after it and after the first page's last byte (0x125)
        End end;
    };
    const Case cases[] = {
        {"link broken before the file ID", 1, Broken},   {"link broken after the file ID", 19, Broken},
        {"Avbryt before the file ID", 1, Avbryt},        {"Avbryt after the file ID", 19, Avbryt},
        {"32815 before the file ID", 1, Command32815},   {"32815 after the file ID", 19, Command32815},
        {"closing before the file ID", 1, Closing},      {"closing after the file ID", 19, Closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Central("FAULT CLEAR");
        PutCentralMemory(central);
        Central("SET readall 0 0x400");
        Open(OpenId);
        // An edit not saved, another page than the read shows first on screen.
        TypePhone("0705555555");
        ASSERT_TRUE(doc->IsModified());
        tree->SelectPage(2);
        const std::string before = Document();
        const CString panesBefore = StatusBarPanes();
        const std::string savedBefore = StoredByASaveNow();
        const Form* formBefore = doc->GetForm();
        ConnectIfClosed();
        const char* kind = c.end != Broken              ? "notx"            // the central falls silent there
                           : GetParam() == Transport::Tcp ? "close"           // the connection dropped
                                                          : "badsum n=7";  // the block refused every time
        CString fault;
        fault.Format("FAULT %s cmd=0x02 skip=%d", kind, c.blocksBefore);
        Central(fault);

        MessageBoxScript boxes;
        boxes.Expect(33, IDNO);
        if (c.end == Broken && GetParam() == Transport::Tcp) boxes.Expect(IDS_LINK_BROKEN);
        if (c.end == Command32815) boxes.Expect(IDS_TRANSFER_ABORT_ASK, IDYES);
        // The document put back is on screen whole when the user is asked or told, the status bar
        // too (no idle update runs while a box is open).
        auto statusBarAsBefore = [&] { EXPECT_EQ(panesBefore, StatusBarPanes(false)); };
        // The save question of the close is about the document's own edit: kept open.
        if (c.end == Closing) boxes.Expect(70, IDYES).Expect(33, IDCANCEL, statusBarAsBefore);
        boxes.Expect(IDS_TRANSFER_ABORTED, IDOK, statusBarAsBefore);
        Command(32777);
        if (c.end != Broken) {
            ASSERT_TRUE(UntilBlocksSent(c.blocksBefore));
            ASSERT_TRUE(UntilReadShows(formBefore, c.blocksBefore > 1));
            EXPECT_NE(before, Document()) << "the read shows what it has got";
            if (c.blocksBefore > 1) {
                EXPECT_EQ(FilePath(CentralId), doc->GetPathName());
            }
            if (c.end == Avbryt) doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
            if (c.end == Command32815) Command(32815);
            if (c.end == Closing) {
                frame->SendMessage(WM_CLOSE, 0, 0);
                ASSERT_NE(nullptr, frame->m_hWnd);
            }
        }
        ASSERT_TRUE(PumpUntil(40000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(before, Document());

        Central("FAULT CLEAR");
        Command(57603);
        EXPECT_EQ(savedBefore, Stored(FilePath(OpenId))) << "\"Spara\" stores the document's own values";
        EXPECT_EQ(centralFile, Bytes(FilePath(CentralId)));
        ConnectIfClosed();
        MessageBoxScript writeAgain;
        writeAgain.Expect(0, IDYES).Expect(IDS_WRITE_DONE);
        ASSERT_TRUE(RunJob(32778));
        EXPECT_TRUE(writeAgain.Done());
        EXPECT_EQ(ExpectedImage(SampleSystem::SystemName), CentralMemory()) << "\"Skriv\" writes them";
        EXPECT_EQ(centralFile, Bytes(FilePath(CentralId)));
    }
}

TEST_P(FailedRead, TulkAndFilAreNotSwitchedDuringAReadAndAFailedReadBringsBackTheChoice)
{
    Connect(GetParam());
    WriteSample(OpenId);
    ChangeTwoValuesInCentral();
    const std::map<int, std::string> central = CentralMemory();
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_DIFFERS);
    ASSERT_TRUE(RunJob(32777));
    Command(32780);
    tree->SelectPage(1);
    ASSERT_FALSE(doc->IsShowingDeviceValues());
    const std::string before = Document();
    const Form* formBefore = doc->GetForm();

    // A read of the same central, stopped after its file ID and first page.
    ConnectIfClosed();
    Central("SET readall 0 0x400");
    Central("FAULT notx cmd=0x02 skip=19");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(19));
    ASSERT_TRUE(UntilReadShows(formBefore, true));
    EXPECT_FALSE(Enabled(32779));
    EXPECT_FALSE(Enabled(32780));
    // The first page is the same in both: no check says a choice is on screen.
    EXPECT_FALSE(Checked(32779));
    EXPECT_FALSE(Checked(32780));
    const std::string during = Document();
    Command(32779);
    Command(32780);
    EXPECT_EQ(during, Document()) << "a command sent anyway changes nothing";
    boxes.Expect(IDS_TRANSFER_ABORTED);
    doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(before, Document()) << "\"Fil\" still checked and the file's values shown";
    Command(32779);
    EXPECT_TRUE(doc->IsShowingDeviceValues());
    EXPECT_TRUE(Checked(32779));
    EXPECT_FALSE(Checked(32780));
}

TEST_P(FailedRead, ALogReadOfACentralOfAnotherSystemLeavesTheOpenDocumentAndEveryStoredFileAlone)
{
    const CString otherFile = FilePath("T1A2B3E0");
    for (bool withTemplate : {false, true}) {
        SCOPED_TRACE(withTemplate ? "with the central's template" : "without the central's template");
        if (withTemplate) {
            InstallOtherSystem(dir.Path());
            ASSERT_TRUE(BuildFormIndex());
        }
        // The central's installation is stored under its own system.
        CDataMap values;
        BitAddress at;
        at.Set(FALSE, 0x100, 0);
        DataItem* name = values.GetOrCreate(at);
        name->type = 5;
        name->SetText("Lagret");
        DataFile other;
        ASSERT_TRUE(other.Save(otherFile, OtherSystem, SystemPassword, values, FALSE));
        const std::string otherBytes = Bytes(otherFile);
        SaveSampleFile(OpenId, "0701234567");
        Open(OpenId);
        TypePhone("0705555555");
        const std::string before = Document();
        const std::string savedBefore = StoredByASaveNow();

        ConnectIfClosed();
        Central(CString("SET name ") + OtherSystem);
        Central("SET fileid " + FileIdHex("T1A2B3E0"));
        Central("LOG CLEAR");
        Central("LOG ADD 01000000000000000000000000000001 16");
        gViewer = ViewerCall();
        TulkDoc::SetLogViewerForTests(&RecordViewer);
        MessageBoxScript boxes;  // nothing is asked
        ASSERT_TRUE(RunJob(32840));
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(before, Document());
        EXPECT_EQ(1, gViewer.calls);
        EXPECT_EQ(withTemplate ? 2u : 0u, gViewer.definitions) << "the central's system's definitions";
        EXPECT_EQ(withTemplate ? "Lagret" : std::string(6, '\xFF'), gViewer.name);
        EXPECT_EQ(34u, Bytes(GetLogFilePath(otherFile)).size()) << "one record";

        Command(57603);
        EXPECT_EQ(savedBefore, Stored(FilePath(OpenId)));
        EXPECT_EQ(otherBytes, Bytes(otherFile));
        ::DeleteFileA(GetLogFilePath(otherFile));
    }
}

TEST_P(FailedRead, ALogReadFromTheEmptyStartDocumentKeepsTheCentralsTemplateOnlyWhenItCompletes)
{
    Connect(GetParam());
    const std::string empty = Document();
    ASSERT_FALSE(doc->HasForm());
    Central("LOG ADD 01000000000000000000000000000001 16");
    Central("LOG ADD 01000000000000000000000000000002 32");
    Central("FAULT notx cmd=0x21 skip=1");
    Command(32840);
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->HasForm(); })) << "the central's template is shown meanwhile";
    MessageBoxScript boxes;
    boxes.Expect(IDS_TRANSFER_ABORTED);
    doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(empty, Document());
    EXPECT_EQ(0, int(::SendMessageA(tree->m_hWnd, TVM_GETCOUNT, 0, 0)));

    Central("FAULT CLEAR");
    ConnectIfClosed();
    ASSERT_TRUE(RunJob(32840));
    ASSERT_TRUE(doc->HasForm());
    EXPECT_EQ(CString(SampleSystem::SystemName), doc->GetForm()->GetSystemName());
    EXPECT_EQ(68u, Bytes(GetLogFilePath(doc->GetPathName())).size()) << "two records in the log of the new name";
}

namespace {
// One message of a read is held back and the finished message is lost; once the worker has
// recorded the end, the test queues the held message and runs the frame's check at once: the
// check came up just before the worker posted that message and recorded the end. The worker
// waits at the held message until the test has stopped dispatching, so that no check of the
// frame's own comes between.
struct HeldMessage {
    UINT message = 0; // WM_COMM_BLOCK: the end block; 0: none
    HWND window = nullptr;
    WPARAM wp = 0;
    LPARAM lp = 0;
    std::atomic<bool> held{false};
    CHandle goOn{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    CHandle endRecorded{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
} gHeld;

BOOL HoldOneAndLoseFinished(HWND window, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMM_FINISHED) {
        ::SetEvent(gHeld.endRecorded.Get());
        return TRUE;
    }
    const bool endBlock = msg == WM_COMM_BLOCK && reinterpret_cast<MemoryBlock*>(lp)->address < 0;
    if (msg == gHeld.message && (msg != WM_COMM_BLOCK || endBlock)) {
        gHeld.window = window;
        gHeld.wp = wp;
        gHeld.lp = lp;
        gHeld.held = true;
        ::WaitForSingleObject(gHeld.goOn.Get(), INFINITE);
        return TRUE;
    }
    return ::PostMessageA(window, msg, wp, lp);
}
}

TEST_P(FailedRead, TheFramesCheckTakesTheEndOfAReadOnlyAfterEveryMessageTheReadPostedBeforeIt)
{
    Connect(GetParam());
    WriteSample(OpenId);
    // The last page's fields lie beyond what the central sends: only the end block decodes it.
    Central("SET readall 0 0x300");
    struct Case {
        const char* name;
        UINT held;
        bool avbryt;
    };
    struct PosterInPlace {
        ~PosterInPlace()
        {
            ::SetEvent(gHeld.goOn.Get());
            SetWorkerPosterForTests(nullptr);
        }
    } poster;
    std::string completed;
    for (Case c : {Case{"ended by its finished message", 0, false}, Case{"the end block still queued", WM_COMM_BLOCK, false},
                   Case{"Avbryt, the system name still queued", WM_COMM_SYSTEMNAME, true}}) {
        SCOPED_TRACE(c.name);
        Open(OpenId);
        tree->SelectPage(2);
        const std::string before = Document();
        ConnectIfClosed();
        gHeld.message = c.held;
        gHeld.held = false;
        ::ResetEvent(gHeld.goOn.Get());
        ::ResetEvent(gHeld.endRecorded.Get());
        SetWorkerPosterForTests(c.held ? &HoldOneAndLoseFinished : nullptr);
        MessageBoxScript boxes;
        boxes.Expect(c.avbryt ? IDS_TRANSFER_ABORTED : IDS_READ_DIFFERS);
        Command(32777);
        if (c.held) {
            ASSERT_TRUE(PumpUntil(20000, [&] { return gHeld.held.load(); }));
            // Nothing is dispatched from here until the check below.
            if (c.avbryt) doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
            ::SetEvent(gHeld.goOn.Get());
            ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(gHeld.endRecorded.Get(), 20000));
            frame->PostMessage(gHeld.message, gHeld.wp, gHeld.lp);
            RunJobCheck();
        }
        ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
        EXPECT_TRUE(boxes.Done());
        if (!c.held) completed = Document();
        else if (c.avbryt) EXPECT_EQ(before, Document());
        else EXPECT_EQ(completed, Document()) << "as when the finished message ends it";
    }
}

TEST_P(FailedRead, AReadAbortedWhileTheTemplateQuestionIsOpenLeavesTheDocumentAsItWasWhateverTheAnswer)
{
    Connect(GetParam());
    SaveSampleFile(OpenId, "0701234567");
    // A central of a system without a template here: the read asks which template to use.
    Central("SET name OKAND  V9.9");
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "a template chosen" : "none chosen");
        doc->SetModifiedFlag(FALSE);  // the last row's edit goes
        Open(OpenId);
        TypePhone("0705555555");
        tree->SelectPage(2);
        const std::string before = Document();
        ConnectIfClosed();
        WorkerPosts posts;
        MessageBoxScript boxes;
        boxes.Expect(33, IDNO);
        // "Avbryt" on the progress dialog while the question is open; the question's own loop
        // goes on meanwhile: the job's end reaches the frame, and the frame's check comes.
        boxes.Expect(34, answer, [&] {
            doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
            EXPECT_TRUE(UntilReachedFrame(posts, WM_COMM_FINISHED));
            RunJobCheck();
            EXPECT_EQ(1, doc->GetState()) << "the end waits for the answer";
        });
        if (answer == IDYES) ThenDialog(IDD_NEW_FORM, DialogScript::Confirm);
        boxes.Expect(IDS_TRANSFER_ABORTED);
        Command(32777);
        ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(before, Document());
    }
}

// A read the user stopped before its system name was handed on, with the real pointer: "Avbryt"
// just as the name comes, or "Ja" to the stop question while the name waits under it. The
// document stays as it was, and nothing of the read is shown meanwhile: the page on screen keeps
// its windows, since no template of the read ever replaces it.
TEST_P(FailedRead, AReadStoppedBeforeItsSystemNameIsHandedOnLoadsNothing)
{
    Connect(GetParam());
    SaveSampleFile(OpenId, "0701234567");
    enum class Stop { Avbryt, StopQuestion };
    for (Stop stop : {Stop::Avbryt, Stop::StopQuestion}) {
        SCOPED_TRACE(stop == Stop::Avbryt ? "Avbryt" : "the stop question");
        Open(OpenId);
        tree->SelectPage(2);
        const std::string before = Document();
        const Form* form = doc->GetForm();
        HWND shown = FirstEditbox(doc);
        ASSERT_NE(nullptr, shown);
        ConnectIfClosed();
        WorkerPosts posts;
        posts.WaitAt(WM_COMM_SYSTEMNAME);
        std::unique_ptr<MessageBoxScript> boxes(new MessageBoxScript);
        Command(32777);
        ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));
        CString error;
        if (stop == Stop::Avbryt) {
            boxes->Expect(IDS_TRANSFER_ABORTED);
            HWND avbryt = doc->GetProgressDialog()->GetDlgItem(IDCANCEL);
            ASSERT_TRUE(RealInput::Run(RealInput::ClickAt(RealInput::MiddleOf(avbryt)), [this] { Pump(); }, &error))
                << error.c_str();
            posts.GoOn();
        } else {
            // The question is the system's box; the end's message after it is the test's.
            boxes.reset();
            SetMessageBoxHandler(nullptr);
            SystemBoxes::InNextBox question([&](HWND box) {
                posts.GoOn();
                EXPECT_TRUE(UntilReachedFrame(posts, WM_COMM_SYSTEMNAME)) << "the name waits under the question";
                boxes.reset(new MessageBoxScript);
                boxes->Expect(IDS_TRANSFER_ABORTED);
                EXPECT_TRUE(RealInput::Run(RealInput::ClickAt(RealInput::MiddleOf(::GetDlgItem(box, IDYES))),
                                           [this] { Pump(); }, &error))
                    << error.c_str();
            });
            frame->PostMessage(WM_COMMAND, 32815, 0);
            EXPECT_TRUE(PumpUntil(20000, [&] { return question.Ran(); }));
            if (!boxes) InstallFailingMessageBoxHandler();
            ASSERT_TRUE(question.Ran());
        }
        ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
        EXPECT_TRUE(boxes->Done());
        EXPECT_EQ(form, doc->GetForm());
        EXPECT_TRUE(::IsWindow(shown)) << "the page shown was never set aside";
        EXPECT_EQ(shown, FirstEditbox(doc));
        EXPECT_EQ(before, Document());
    }
}

namespace {
void ClickSeek(UINT id)
{
    theSeekDlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(theSeekDlg->GetDlgItem(id)));
}

int gFilesChosen = 0;
CString ChooseNothing(bool)
{
    ++gFilesChosen;
    return CString();
}
}

// While a read holds the open document aside, the document can follow neither an import over its
// file nor the file's deletion (it comes back as it was when the read does not complete, and
// "Spara" would write it over the import or bring the deleted file back): the import waits for
// the read's end, and the search dialog refuses the deletion.
TEST_P(FailedRead, TheFileSetAsideByAReadIsNeitherImportedOverNorDeletedMeanwhile)
{
    Connect(GetParam());
    // The open installation, and a newer copy of it with another phone number on a diskette.
    const CString disk = dir / "DISK\\";
    ASSERT_TRUE(CreateDirectoryA(disk, nullptr));
    SaveSampleFile(OpenId, "0707777777");
    ASSERT_TRUE(CopyFileA(FilePath(OpenId), disk + OpenId + ".ZTD", FALSE));
    SaveSampleFile(OpenId, "0701234567");
    SetFileModTime(FilePath(OpenId), 1600000000u);
    const std::string storedBytes = Bytes(FilePath(OpenId));
    Open(OpenId);
    const std::string before = Document();
    ASSERT_EQ(Stored(FilePath(OpenId)), StoredByASaveNow());
    // The search dialog, shown before the read, has the open file selected.
    Command(ID_FILE_OPEN);
    theSeekDlg->SetDlgItemText(IDC_SEEK_WORDS, "");
    ClickSeek(IDC_SEEK_SEARCH);
    int line = 0;
    for (POSITION p = theResultLists[kFoundList].GetHeadPosition(); p; ++line)
        if (IndexFile::KeyOf(theResultLists[kFoundList].GetNext(p)) == OpenId) break;
    HWND list = theSeekDlg->GetDlgItem(IDC_SEEK_LIST);
    ASSERT_NE(LB_ERR, int(::SendMessageA(list, LB_SETCURSEL, WPARAM(line), 0)));
    theSeekDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));

    // A read stopped after its first block: the document is aside, the read's under a new name.
    Central("SET readall 0 0x400");
    Central("FAULT notx cmd=0x02 skip=1");
    Command(32777);
    ASSERT_TRUE(UntilBlocksSent(1));
    ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetPathName() != FilePath(OpenId); }));

    MessageBoxScript boxes;
    EXPECT_FALSE(Enabled(32774));
    EXPECT_FALSE(Enabled(32848));
    gFilesChosen = 0;
    SetFileChooserForTests(&ChooseNothing);
    Command(32774);  // no dialog comes
    Command(32848);
    SetFileChooserForTests(nullptr);
    EXPECT_EQ(0, gFilesChosen);
    boxes.Expect(IDS_OPEN_FILE_NOT_DELETED);
    ClickSeek(IDC_SEEK_DELETE);
    EXPECT_EQ(storedBytes, Bytes(FilePath(OpenId)));

    boxes.Expect(IDS_TRANSFER_ABORTED);
    doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_EQ(before, Document());
    EXPECT_EQ(Stored(FilePath(OpenId)), StoredByASaveNow());

    // After the read the import comes in, and the document shows it.
    ThenDialog(IDD_IMPORT, [disk](CDialog& dlg) {
        dlg.SetDlgItemText(IDC_EXCHANGE_FOLDER, disk);
        dlg.PostMessage(WM_COMMAND, IDOK, 0);
    });
    boxes.Expect(IDS_FILES_COPIED);
    Command(32774);
    EXPECT_TRUE(boxes.Done());
    EXPECT_NE(storedBytes, Bytes(FilePath(OpenId)));
    EXPECT_EQ(Stored(FilePath(OpenId)), StoredByASaveNow());
    EXPECT_FALSE(doc->IsModified());
    theSeekDlg->ShowWindow(SW_HIDE);
    Central("FAULT CLEAR");
}
