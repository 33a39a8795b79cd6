// A job that ends while a box of the program waits for the user: whatever the box's handler
// works on (a control, its form, the events of its template, the document) is still there when
// the box is answered, the end is told after the box, and the document ends as the job did.
#include "tests/transfer/TransferFixture.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "framework/ModalLoop.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWaitDlg.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFile.h"
#include "res/resource.h"
#include "tests/common/FileBytes.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/AboveMainWindow.h"
#include "tests/common/PageEditbox.h"
#include "tests/common/RealInput.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/SystemBoxes.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"
#include <functional>
#include <memory>

namespace {
const char* const OpenId = "T1A2B3C0";
const char* const Message = "Ring serviceavdelningen";
// The block the worker stops at while a read's first page is shown; a broken connection drops
// after it.
const int kMiddleBlock = 0x200;  // the 33rd

// The sample system in small: on the first page the customer number (at least 1) and a button whose
// click shows a message; the second page's field lies in the last block the central sends.
void InstallSmallTemplate(const CString& programDir)
{
    using namespace TemplateFormat;
    TemplateWriter w(SampleSystem::SystemName, SampleSystem::RootLabel);
    w.SystemBlockAddress(0x0000).FileIdAddress(0x0010);
    w.Page("Systemdata");
    w.Editbox("Kundnummer", {110, 36, 50, 12}, Registered, {0x120 * 8, 16, 0, 0, "1"}, 1, {5, kNoLimit, 65535, 1});
    int help = w.Button("Hj\xE4lp", {110, 60, 50, 14}, Registered);
    w.EndPage();
    w.Page("Slut");
    w.Editbox("Sist", {110, 18, 30, 12}, Registered, {0x3F0 * 8, 8, 0, 0, "0"}, 1, {3, kNoLimit, 255, 0});
    w.EndPage();
    w.EndBody().Events({{49, help, 0, "", {{71, 0, 0, Message}}}});
    ASSERT_TRUE(w.Save(programDir + "FORMS\\" + SampleSystem::TemplateFile));
}

enum class Box {
    ReadsEditbox,         // the value limit of an edit box of the page a read shows
    ReadsMessageAction,   // a template's message, from a button of the page a read shows
    OpenFilesEditbox,     // the value limit of the open file's edit box while the read waits for its name
    ExitQuestion,         // 70, closing while the read runs (answered No)
    CloseSaveQuestion,    // 33, the save question after 70 Yes (answered Cancel)
};
enum class End { Avbryt, BrokenLink, Completed };

const char* Name(Box box)
{
    switch (box) {
    case Box::ReadsEditbox: return "the read's edit box";
    case Box::ReadsMessageAction: return "the read's template message";
    case Box::OpenFilesEditbox: return "the open file's edit box";
    case Box::ExitQuestion: return "the exit question";
    default: return "the close's save question";
    }
}

const char* Name(End end)
{
    return end == End::Avbryt ? "Avbryt" : end == End::BrokenLink ? "broken link" : "completed";
}
}

class JobEndUnderBox : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        InstallSmallTemplate(dir.Path());
        ASSERT_TRUE(BuildFormIndex());
        // The stored installation: customer 5; the central holds it with customer 6.
        CDataMap values;
        SetValue(values, 0x120, "5");
        SetValue(values, 0x3F0, "7");
        DataFile file;
        ASSERT_TRUE(file.Save(Path(), SampleSystem::SystemName, SystemPassword, values, FALSE));
        Central("MEM PUT 0x10 " + FileIdHex(OpenId) + "FFFFFFFFFFFFFFFF");
        Central("MEM PUT 0x120 0600FFFFFFFFFFFFFFFFFFFFFFFFFFFF");
        Central("MEM PUT 0x3F0 07FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
        Central("SET readall 0 0x400");
    }
    static void SetValue(CDataMap& values, int byte, const char* text)
    {
        BitAddress at;
        at.Set(FALSE, UINT(byte), 0);
        DataItem* item = values.GetOrCreate(at);
        item->type = 0;
        item->SetText(text);
    }
    CString Path() { return dir / "FILES\\" + CString(OpenId) + ".ZTD"; }
    // What the document shows: the open file, or the read's form.
    std::string Shown()
    {
        std::string out = std::string(doc->GetPathName().c_str()) + " modified " + std::to_string(doc->IsModified()) +
                          " page " + std::to_string(doc->GetCurrentPage()) + " customer ";
        return out + TextOf(FirstEditbox(doc)).c_str();
    }
    HWND Helpbutton()
    {
        std::vector<Visual*> controls;
        doc->GetPageControls(doc->GetCurrentPage(), controls);
        for (Visual* c : controls)
            if (dynamic_cast<::Button*>(c)) return c->GetHwnd();
        return nullptr;
    }
    // The customer number typed over by the user on the page shown.
    void TypeCustomer(char digit)
    {
        HWND edit = FirstEditbox(doc);
        ::SendMessageA(edit, EM_SETSEL, 0, -1);
        Type(edit, digit);
    }
};

TEST_F(JobEndUnderBox, TheEndWaitsForTheBoxAndNothingItsHandlerUsesGoesMeanwhile)
{
    for (Box box : {Box::ReadsEditbox, Box::ReadsMessageAction, Box::OpenFilesEditbox, Box::ExitQuestion,
                    Box::CloseSaveQuestion}) {
        for (End end : {End::Avbryt, End::BrokenLink, End::Completed}) {
            SCOPED_TRACE(std::string(Name(box)) + ", " + Name(end));
            Central("FAULT CLEAR");
            if (!theComm.IsOpen()) Connect(Transport::Tcp);
            ASSERT_TRUE(doc->OnOpenDocument(Path()));
            tree->SelectPage(0);
            // The open file's own edit: kept by the read's save question, there again when it fails.
            if (box == Box::CloseSaveQuestion) TypeCustomer('8');
            if (box == Box::OpenFilesEditbox) TypeCustomer('0');
            const bool edited = doc->IsModified();
            const std::string before = Shown();
            const Form* filesForm = doc->GetForm();
            // The connection drops after the block the worker stops at, or at the first block.
            if (end == End::BrokenLink)
                Central(box == Box::OpenFilesEditbox ? "FAULT close cmd=0x02" : "FAULT close cmd=0x02 skip=33");
            const bool readShowsAPage = box != Box::OpenFilesEditbox;
            const bool endInsideBox = readShowsAPage || end == End::Avbryt;
            WorkerPosts posts;
            if (!readShowsAPage) posts.WaitAt(WM_COMM_STARTED);
            else posts.WaitAt(WM_COMM_BLOCK, end == End::Completed ? -1 : kMiddleBlock);

            MessageBoxScript boxes;
            if (edited) boxes.Expect(33, IDNO);
            Command(32777);
            ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));
            if (readShowsAPage) {
                ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetForm() != filesForm && doc->GetCurrentPage() == 0; }));
            }
            // The close's save question is about the document as it was: the read is put back first.
            const Form* formUnderBox = box == Box::CloseSaveQuestion ? filesForm : doc->GetForm();
            HWND control = box == Box::ReadsMessageAction ? Helpbutton() : FirstEditbox(doc);
            ASSERT_NE(nullptr, control);
            const bool controlsHandler = box != Box::ExitQuestion && box != Box::CloseSaveQuestion;

            // While the box is open: the job goes on to its end, the frame's own check comes.
            bool stepRan = false;
            auto whileOpen = [&] {
                stepRan = true;
                if (end == End::Avbryt) doc->GetProgressDialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
                posts.GoOn();
                EXPECT_TRUE(UntilReachedFrame(posts, endInsideBox ? WM_COMM_FINISHED : WM_COMM_SYSTEMNAME));
                RunJobCheck();
                // The user closes the main window meanwhile: that waits too.
                const HWND main = frame->m_hWnd;
                frame->SendMessage(WM_CLOSE, 0, 0);
                if (!::IsWindow(main)) {
                    ADD_FAILURE() << "the program closed under the box";
                    return;
                }
                if (controlsHandler) {
                    EXPECT_TRUE(::IsWindow(control)) << "the control of the box's handler is still there";
                }
                EXPECT_EQ(formUnderBox, doc->GetForm());
                EXPECT_NE(0, doc->GetState()) << "the end is not taken while the box is open";
                EXPECT_NE(nullptr, doc->GetProgressDialog());
            };
            const int answer = box == Box::ExitQuestion ? IDNO : box == Box::CloseSaveQuestion ? IDCANCEL : IDOK;
            const UINT boxId = box == Box::ReadsMessageAction ? 0
                               : box == Box::ExitQuestion    ? 70
                               : box == Box::CloseSaveQuestion ? 33
                                                               : IDS_VALUE_TOO_SMALL;
            if (box == Box::CloseSaveQuestion) boxes.Expect(70, IDYES);
            boxes.Expect(boxId, answer, whileOpen);
            // The worker's own box on the dropped connection, whenever it comes; after the close's
            // 70 Yes the worker stops at the abort before it meets the drop.
            if (end == End::BrokenLink && box != Box::CloseSaveQuestion) boxes.Expect(IDS_LINK_BROKEN);
            // A read given up by the close ends as given up, whatever the worker got.
            const bool completes = end == End::Completed && box != Box::CloseSaveQuestion;
            boxes.Expect(completes ? IDS_READ_DIFFERS : IDS_TRANSFER_ABORTED);

            if (box == Box::ReadsEditbox || box == Box::OpenFilesEditbox) {
                if (box == Box::ReadsEditbox) TypeCustomer('0');
                // The user leaves the box: its limit is told.
                ::SendMessageA(control, WM_KILLFOCUS, 0, 0);
            } else if (box == Box::ReadsMessageAction) {
                ::SendMessageA(control, WM_LBUTTONUP, 0, 0);
            } else {
                frame->SendMessage(WM_CLOSE, 0, 0);
            }
            ASSERT_TRUE(stepRan);
            ASSERT_NE(nullptr, frame->m_hWnd);
            ASSERT_TRUE(PumpUntil(30000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
            EXPECT_TRUE(boxes.Done());
            if (completes) {
                EXPECT_NE(filesForm, doc->GetForm()) << "the read's form is the document's";
                EXPECT_EQ(Path(), doc->GetPathName());
                EXPECT_TRUE(doc->Differs());
            } else {
                EXPECT_EQ(filesForm, doc->GetForm());
                EXPECT_EQ(before, Shown());
            }
            doc->SetModifiedFlag(FALSE);
        }
    }
}

namespace {
std::function<void(HWND)> gInViewer;

void CALLBACK RunInViewer(HWND viewer, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(viewer, id);
    if (gInViewer) gInViewer(viewer);
    ::PostMessageA(viewer, WM_COMMAND, IDOK, 0);
}
}

// The event-log viewer is a plain dialog procedure of its own: a write that ends while it is open
// is told once it is closed.
TEST_F(JobEndUnderBox, AWriteThatEndsWhileTheLogViewerIsOpenIsToldWhenItCloses)
{
    Connect(Transport::Tcp);
    ASSERT_TRUE(doc->OnOpenDocument(Path()));
    const char record[] = "010905080C0104000300000000000000\r\n";
    ASSERT_TRUE(TempDir::WriteFile(GetLogFilePath(Path()), record, sizeof record - 1));
    TulkDoc::SetLogViewerForTests(nullptr);
    WorkerPosts posts;
    posts.WaitAt(WM_COMM_STARTED);
    MessageBoxScript boxes;
    boxes.Expect(0, IDYES);
    Command(32778);
    ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));

    bool viewerShown = false;
    gInViewer = [&](HWND) {
        viewerShown = true;
        posts.GoOn();
        EXPECT_TRUE(UntilReachedFrame(posts, WM_COMM_FINISHED));
        RunJobCheck();
        EXPECT_EQ(2, doc->GetState()) << "the end waits for the viewer";
        EXPECT_EQ(1u, boxes.Calls().size());
    };
    SetEventLogInitHook([](HWND viewer) { ::SetTimer(viewer, 1, 10, &RunInViewer); });
    boxes.Expect(IDS_WRITE_DONE);
    Command(32841);
    SetEventLogInitHook(nullptr);
    gInViewer = nullptr;
    EXPECT_TRUE(viewerShown);
    ASSERT_TRUE(PumpUntil(20000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
}

// Closing during a read with unsaved edits: the read's end does not come on top of the save
// question, and once that is answered the program ends as the user chose, with nothing more to
// tell (the read was given up by the close).
TEST_F(JobEndUnderBox, TheCloseOfAReadWithUnsavedEditsAsksOnlyItsOwnQuestions)
{
    Connect(Transport::Tcp);
    ASSERT_TRUE(doc->OnOpenDocument(Path()));
    TypeCustomer('8');
    const std::string stored = Bytes(Path());
    WorkerPosts posts;
    posts.WaitAt(WM_COMM_BLOCK, kMiddleBlock);
    MessageBoxScript boxes;
    boxes.Expect(33, IDNO);
    Command(32777);
    ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));
    boxes.Expect(70, IDYES).Expect(33, IDNO, [&] {
        posts.GoOn();
        EXPECT_TRUE(UntilReachedFrame(posts, WM_COMM_FINISHED));
        RunJobCheck();
    });
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil(20000, [&] { return frame->m_hWnd == nullptr; }));
    doc = nullptr;
    MSG quit;
    ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(3u, boxes.Calls().size());
    EXPECT_EQ(stored, Bytes(Path())) << "\"Nej\": the edit is not stored";
}

// The worker's own box (the link broke) and a template's box open together, both over the main
// window: whichever is answered first, the main window and the progress dialog wait until the
// last is answered, the one still open lies above the main window and has the activation, and
// a real click into the page and typed keys change nothing meanwhile. Then the end is told. (The
// real pointer reaches the windows of this thread only: the worker's box is answered by its
// button's message.)
TEST_F(JobEndUnderBox, TheMainWindowWaitsUntilTheWorkersBoxAndTheTemplatesAreBothAnswered)
{
    for (bool templatesFirst : {true, false}) {
        SCOPED_TRACE(templatesFirst ? "the template's box first" : "the worker's box first");
        Central("FAULT CLEAR");
        if (!theComm.IsOpen()) Connect(Transport::Tcp);
        ASSERT_TRUE(doc->OnOpenDocument(Path()));
        tree->SelectPage(0);
        const Form* filesForm = doc->GetForm();
        Central("FAULT close cmd=0x02 skip=33");
        WorkerPosts posts;
        posts.WaitAt(WM_COMM_BLOCK, kMiddleBlock);
        Command(32777);
        ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));
        ASSERT_TRUE(PumpUntil(10000, [&] { return doc->GetForm() != filesForm && doc->GetCurrentPage() == 0; }));
        const HWND main = frame->m_hWnd, progress = doc->GetProgressDialog()->m_hWnd, edit = FirstEditbox(doc);
        const CString shown = TextOf(edit);
        auto user = [&](const RealInput::Input& steps) {
            CString error;
            EXPECT_TRUE(RealInput::Run(steps, [this] { Pump(); }, &error)) << error.c_str();
        };
        auto answer = [&](HWND box) {
            if (::GetWindowThreadProcessId(box, nullptr) == ::GetCurrentThreadId())
                user(RealInput::ClickAt(RealInput::MiddleOf(::GetDlgItem(box, IDOK))));
            else
                ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
        };
        // While the second waits: it lies above the main window and has the activation, and what
        // the user does in the page reaches nothing.
        auto whileSecondWaits = [&](HWND second) {
            EXPECT_FALSE(::IsWindowEnabled(main));
            EXPECT_FALSE(::IsWindowEnabled(progress));
            EXPECT_TRUE(PumpUntil(10000, [&] { return IsAbove(second, main) && ::GetForegroundWindow() == second; }))
                << "above the main window, with the activation";
            const bool keysHere = ::GetWindowThreadProcessId(second, nullptr) == ::GetCurrentThreadId();
            const RealInput::Input click = RealInput::ClickAt(RealInput::MiddleOf(edit));
            user(keysHere ? click + RealInput::Key("9") : click);
            EXPECT_EQ(shown, TextOf(edit));
            EXPECT_NE(edit, ::GetFocus());
            EXPECT_EQ(1, doc->GetState());
        };
        HWND workers = nullptr;
        std::unique_ptr<MessageBoxScript> ends;
        SystemBoxes::InNextBox templates([&](HWND box) {
            posts.GoOn();
            ASSERT_TRUE(PumpUntil(20000, [&] { return (workers = SystemBoxes::ShownByAnotherThread(main)) != nullptr; }))
                << "the worker's box";
            EXPECT_EQ(main, ::GetWindow(box, GW_OWNER));
            EXPECT_FALSE(::IsWindowEnabled(main));
            EXPECT_FALSE(::IsWindowEnabled(progress));
            if (templatesFirst) {
                // The user moves the worker's box, which came last and on top, off the template's.
                RECT r = {};
                ::GetWindowRect(workers, &r);
                ::SetWindowPos(workers, nullptr, r.left, r.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                answer(box);
                return;
            }
            answer(workers);
            EXPECT_TRUE(PumpUntil(20000, [&] { return !::IsWindow(workers); }));
            whileSecondWaits(box);
            ends.reset(new MessageBoxScript);
            ends->Expect(IDS_TRANSFER_ABORTED);
            answer(box);
        });
        SetMessageBoxHandler(nullptr);
        ::SetActiveWindow(main);
        ::SendMessageA(Helpbutton(), WM_LBUTTONUP, 0, 0);
        ASSERT_TRUE(templates.Ran());
        if (templatesFirst && workers) {
            whileSecondWaits(workers);
            ends.reset(new MessageBoxScript);
            ends->Expect(IDS_TRANSFER_ABORTED);
            answer(workers);
        }
        if (!ends) InstallFailingMessageBoxHandler();
        ASSERT_TRUE(ends);
        ASSERT_TRUE(PumpUntil(30000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
        EXPECT_TRUE(ends->Done());
        EXPECT_TRUE(::IsWindowEnabled(main));
        EXPECT_EQ(filesForm, doc->GetForm()) << "the read that broke is given up";
        EXPECT_TRUE(PumpUntil(10000, [&] { return ::GetForegroundWindow() == main; }));
    }
}

namespace {
std::function<bool()> gWhileEnding;

void CALLBACK RunWhileEnding(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (gWhileEnding && gWhileEnding()) ::KillTimer(nullptr, timer);
}
}

// At the end of the run the document waits for the worker while it dispatches the program's
// messages: a modal loop, under which nothing is handed the document that is going.
TEST_F(JobEndUnderBox, TheEndOfTheRunWaitsForTheWorkerInAModalLoop)
{
    Connect(Transport::Tcp);
    ASSERT_TRUE(doc->OnOpenDocument(Path()));
    WorkerPosts posts;
    posts.WaitAt(WM_COMM_BLOCK, kMiddleBlock);
    Command(32777);
    ASSERT_TRUE(PumpUntil(20000, [&] { return posts.Waiting(); }));
    const HWND main = frame->m_hWnd;
    bool seen = false, open = false;
    // Once the main window is going (hidden, not yet destroyed) the worker is let go on.
    gWhileEnding = [&] {
        if (!::IsWindow(main) || ::IsWindowVisible(main)) return false;
        seen = true;
        open = ModalLoop::IsOpen();
        posts.GoOn();
        return true;
    };
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, RunWhileEnding);
    MessageBoxScript boxes;
    boxes.Expect(70, IDYES);
    frame->PostMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil(30000, [&] { return frame->m_hWnd == nullptr; }));
    ::KillTimer(nullptr, timer);
    gWhileEnding = nullptr;
    doc = nullptr;
    MSG quit;
    ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(seen) << "the wait for the worker dispatched nothing";
    EXPECT_TRUE(open);
}
