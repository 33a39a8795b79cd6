// The sample installation as its user meets it: every field of every page passed with the Tab
// key after "Ny...", after a save and a reopen, and after a read from the central, and not one
// message on the way: the sample's limits fit what the program shows.
#include "tests/transfer/TransferFixture.h"
#include "forms/CheckboxCH.h"
#include "forms/TabOrder.h"
#include "forms/Visual.h"
#include "res/resource.h"
#include "shell/TulkView.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/RealInput.h"
#include "tests/common/TemplateChoice.h"
#include "tests/common/WindowPixels.h"
#include <string>
#include <vector>

namespace {
const int kAlarmMode = 2, kCommunication = 3;

class SamplePass : public TransferTest {
protected:
    void Input(const RealInput::Input& steps)
    {
        CString error;
        ASSERT_TRUE(RealInput::Run(steps, [this] { Pump(); }, &error)) << error.c_str();
        WindowPixels::Settle([this] { Pump(); });
    }
    // A click at a point of the screen; the pointer is brought there first (it may be there
    // already).
    void ClickAt(POINT screen)
    {
        CString error;
        ASSERT_NE(nullptr, RealInput::WindowReachedAt(screen, [this] { Pump(); }, &error)) << error.c_str();
        Input(RealInput::Click());
    }
    void ShowPage(int page)
    {
        tree->SelectPage(page);
        Pump();
        ASSERT_EQ(page, doc->GetCurrentPage());
    }
    // The fields of the page on screen, radio buttons included, hidden ones too.
    template <class Which>
    Visual* Find(Which which)
    {
        for (Visual* c : theTabOrder)
            if (which(c)) return c;
        return nullptr;
    }
    Visual* Windowed(const char* caption)
    {
        Visual* found = Find([&](Visual* c) { return c->HasWindow() && c->GetCaption() == caption; });
        EXPECT_NE(nullptr, found) << caption;
        return found;
    }

    // What the sample hides until the user asks for it: the transfer's fields (the transfer
    // turned on), the delay (an alarm mode with a delay) and the advanced settings.
    void ShowHiddenFields()
    {
        ShowPage(kCommunication);
        Visual* transfer = Find([](Visual* c) { return dynamic_cast<CheckboxCH*>(c) != nullptr; });
        ASSERT_NE(nullptr, transfer);
        if (transfer->GetValueText(TRUE) != "J") {
            CRect square = transfer->GetCheckRect();
            CPoint scroll = frame->GetFormView()->GetScrollPosition();
            POINT at = {(square.left + square.right) / 2 - scroll.x, (square.top + square.bottom) / 2 - scroll.y};
            ::ClientToScreen(frame->GetFormView()->m_hWnd, &at);
            ClickAt(at);
        }
        ASSERT_STREQ("J", transfer->GetValueText(TRUE));
        // Its caption changes once it has been pressed.
        Visual* more = Find([](Visual* c) { return c->GetCaption().Left(9) == "Avancerat"; });
        ASSERT_NE(nullptr, more);
        ClickAt(RealInput::MiddleOf(more->GetHwnd()));
        Visual* tries = Windowed("Antal uppringningsf\xF6rs\xF6k");
        ASSERT_TRUE(tries);
        ASSERT_TRUE(tries->IsVisible());

        ShowPage(kAlarmMode);
        Visual* delay = Windowed("F\xF6rdr\xF6jning");
        Visual* withDelay = Windowed("Skalskydd");
        ASSERT_TRUE(delay && withDelay);
        if (!delay->IsVisible()) ClickAt(RealInput::MiddleOf(withDelay->GetHwnd()));
        ASSERT_TRUE(delay->IsVisible());
    }

    // Every page shown, and every field on it entered and left with Tab: into the first from the
    // page tree, on to each next, and from the last round to the first again.
    void PassEveryField(const char* when)
    {
        for (int page = 0; page < doc->GetPageCount(); ++page) {
            // A box on the way fails the test: the trace says where it came.
            SCOPED_TRACE(std::string(when) + ", page " + std::to_string(page));
            ASSERT_NO_FATAL_FAILURE(ShowPage(page)) << when;
            int fields = 0;
            Visual* first = nullptr;
            for (Visual* c : theTabOrder)
                if (c->IsEnabled() && c->IsVisible()) {
                    ++fields;
                    if (!first) first = c;
                }
            ASSERT_GT(fields, 0) << when << ", page " << page;
            ASSERT_NO_FATAL_FAILURE(Input(RealInput::Key("Tab", fields + 1))) << when << ", page " << page;
            TulkView* view = frame->GetFormView();
            const bool atFirst = first->HasWindow() ? ::GetFocus() == first->GetHwnd()
                                                    : ::GetFocus() == view->m_hWnd && view->GetFocusControl() == first;
            EXPECT_TRUE(atFirst) << when << ", page " << page << ": the walk did not come round";
        }
    }
};
}

TEST_F(SamplePass, EveryFieldAfterNewAfterSaveAndReopenAndAfterAReadTakesWhatItShows)
{
    ::SetWindowPos(frame->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
    ThenDialog(IDD_NEW_FORM, ChooseTemplate());
    Command(ID_FILE_NEW);
    ASSERT_TRUE(doc->HasForm());
    // The keys go to the main window from here on.
    ClickAt(RealInput::MiddleOf(tree->m_hWnd));
    ASSERT_NO_FATAL_FAILURE(ShowHiddenFields());
    ASSERT_NO_FATAL_FAILURE(PassEveryField("after Ny..."));

    const CString path = doc->GetPathName();
    ASSERT_TRUE(doc->OnFileSave());
    ASSERT_TRUE(doc->OnOpenDocument(path));
    doc->SetPathName(path);
    ASSERT_NO_FATAL_FAILURE(ShowHiddenFields());
    ASSERT_NO_FATAL_FAILURE(PassEveryField("after a save and a reopen"));

    Connect(Transport::Tcp);
    if (doc->IsModified()) {
        ASSERT_TRUE(doc->OnFileSave());
    }
    {
        MessageBoxScript boxes;
        boxes.Expect(0, IDYES).Expect(IDS_WRITE_DONE);
        ASSERT_TRUE(RunJob(32778));
        EXPECT_TRUE(boxes.Done());
    }
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_READ_SAME);
        ASSERT_TRUE(RunJob(32777));
        EXPECT_TRUE(boxes.Done());
    }
    ASSERT_NO_FATAL_FAILURE(ShowHiddenFields());
    ASSERT_NO_FATAL_FAILURE(PassEveryField("after a read"));
}
