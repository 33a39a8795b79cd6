// What the page view shows while a read from the central fills the document: every page it
// shows is painted whole, no value of the page shown before it left on screen.
#include "tests/transfer/TransferFixture.h"
#include "res/resource.h"
#include "shell/TulkView.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/WindowPixels.h"
#include <vector>

namespace {
class ReadPainting : public TransferTest {
protected:
    void Settle() { WindowPixels::Settle([this] { Pump(); }); }
    // Handles this thread's messages one at a time until done() holds or the time is up: a
    // state that lasts only from one message to the next is seen.
    template <class Done>
    bool EachMessageUntil(DWORD ms, Done done)
    {
        const DWORD start = ::GetTickCount();
        for (;;) {
            MSG msg;
            if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            } else {
                ::Sleep(5);
            }
            if (done()) return true;
            if (::GetTickCount() - start > ms) return false;
        }
    }
    // The view's pixels as they are on screen now.
    std::vector<COLORREF> Shown()
    {
        int w = 0, h = 0;
        return WindowPixels::Read(frame->GetFormView()->m_hWnd, w, h);
    }
    int StalePixels()
    {
        TulkView* view = frame->GetFormView();
        if (!view) return -1;
        return WindowPixels::Stale(view->m_hWnd, [this] { Settle(); });
    }
};
}

TEST_F(ReadPainting, TheReadsPagesAndTheSwitchBetweenCentralAndFileValuesArePaintedWhole)
{
    Connect(Transport::Tcp);
    WriteSample();
    ChangeTwoValuesInCentral();
    // Another page than the read shows first is on screen when the read begins.
    const int last = doc->GetPageCount() - 1;
    doc->SetPage(last);
    ::RedrawWindow(frame->GetFormView()->m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();

    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_DIFFERS);
    Command(32777);
    // The read loads the form again (no page shown), then shows its first decoded page once the
    // page's blocks are in.
    ASSERT_TRUE(EachMessageUntil(60000, [&] { return doc->GetCurrentPage() < 0 || doc->GetState() == 0; }));
    ASSERT_TRUE(EachMessageUntil(60000, [&] { return doc->GetCurrentPage() >= 0 || doc->GetState() == 0; }));
    const int first = doc->GetCurrentPage();
    ASSERT_GE(first, 0) << "the read showed no page";
    EXPECT_NE(last, first) << "the test needs another page than the one shown before the read";
    EXPECT_EQ(0, StalePixels()) << "the first decoded page, page " << first;

    ASSERT_TRUE(PumpUntil(60000, [&] { return doc->GetState() == 0 && !doc->GetProgressDialog(); }));
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(first, doc->GetCurrentPage());
    EXPECT_EQ(0, StalePixels()) << "at the end of the read";

    // A page the central and the file differ on: the switch changes what it shows.
    doc->SetPage(1);
    ASSERT_TRUE(doc->IsShowingDeviceValues());
    EXPECT_EQ(0, StalePixels()) << "the central's values";
    std::vector<COLORREF> device = Shown();
    Command(32780);
    ASSERT_FALSE(doc->IsShowingDeviceValues());
    EXPECT_EQ(0, StalePixels()) << "after \"&Fil\"";
    EXPECT_NE(device, Shown()) << "the file's values are not the central's on this page";
    Command(32779);
    ASSERT_TRUE(doc->IsShowingDeviceValues());
    EXPECT_EQ(0, StalePixels()) << "after \"&Tulk\"";
}
