/*
 * Builds the application, frame and document anew for each test, and loads, clicks and reads pages
 * for the tests. SetUp points the program at a folder with the sample before the first document is
 * made; the template's factories then record the raw pointers the helpers use, and these are good
 * only while app_ lives. Page points go through ToClient on their way to mouse messages and pixel
 * reads, and Pump runs whatever is waiting in the message queue.
 */
#include "tests/view/ViewFrame.h"
#include "framework/CSingleDocTemplate.h"
#include "forms/CheckboxCH.h"
#include "forms/FileHelpers.h"
#include "forms/Visual.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/ProgramRunner.h"

CountingDoc::CountingDoc()
{
    OnCmd(32787, [this] { ++disconnects; });
}

void ViewFrame::SetUp()
{
    OverrideProgramDir(dir_.Path());
    ProgramRunner::MakeFolders(dir_.Path());
    ASSERT_TRUE(SampleSystem::Install(dir_.Path()));
    // Each test starts a run of its own: its first new document is the empty start document.
    FirstNewDocumentDone = FALSE;
    MainFrame::SetLoginStep(nullptr);
    app_ = std::make_unique<CWinApp>("KalvroViewTest");
    app_->AddDocTemplate(new CSingleDocTemplate(
        128, [this] { return doc_ = new CountingDoc; }, [this] { return frame_ = new MainFrame; }));
    app_->OnFileNew();
    ASSERT_NE(nullptr, frame_);
    ASSERT_NE(nullptr, doc_);
    view_ = frame_->GetFormView();
    tree_ = frame_->GetTreeView();
    ASSERT_NE(nullptr, view_);
    ASSERT_NE(nullptr, tree_);
    ::SetWindowPos(frame_->m_hWnd, HWND_TOP, 0, 0, 800, 600, SWP_SHOWWINDOW);
    Pump();
}

void ViewFrame::TearDown()
{
    app_.reset();  // the template deletes the frame, then the document
    doc_ = nullptr;
    frame_ = nullptr;
    OverrideProgramDir("");
}

void ViewFrame::LoadSample()
{
    // A failed ASSERT here returns from LoadSample alone; the calling test goes on unless it
    // checks for fatal failures.
    ASSERT_TRUE(doc_->LoadForm(SampleSystem::SystemName, TRUE, SampleSystem::TemplateFile, FALSE));
    Pump();
    ASSERT_EQ(0, doc_->GetCurrentPage());
}

void ViewFrame::ShowPage(int page)
{
    tree_->SelectPage(page);
    Pump();
}

void ViewFrame::Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the application takes here, as it may a shortcut key, must not be dispatched a
        // second time.
        if (!app_->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

std::vector<Visual*> ViewFrame::Controls() const
{
    std::vector<Visual*> out;
    doc_->GetPageControls(doc_->GetCurrentPage(), out);
    return out;
}

std::vector<Visual*> ViewFrame::Checkboxes() const
{
    std::vector<Visual*> out;
    for (Visual* c : Controls())
        if (dynamic_cast<CheckboxCH*>(c)) out.push_back(c);
    return out;
}

CPoint ViewFrame::ToClient(CPoint page) const
{
    CPoint pos = view_->GetScrollPosition();
    // With the view scrolled to (0, 60), page point (50, 300) is client point (50, 240).
    return CPoint(page.x - pos.x, page.y - pos.y);
}

void ViewFrame::Press(CPoint page)
{
    CPoint p = ToClient(page);
    // Sent, not posted: the view has handled the press when this returns, so no Pump is needed
    // before a check.
    view_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
}

void ViewFrame::Release(CPoint page)
{
    CPoint p = ToClient(page);
    view_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

void ViewFrame::Click(CPoint page)
{
    Press(page);
    Release(page);
}

void ViewFrame::SizeFrame(int width, int height)
{
    ::SetWindowPos(frame_->m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
}

COLORREF ViewFrame::ScreenPixel(CPoint page)
{
    // Paints any invalid part at once, so the pixel read below is not from before the last change.
    view_->UpdateWindow();
    CPoint p = ToClient(page);
    HDC dc = ::GetDC(view_->m_hWnd);
    COLORREF c = ::GetPixel(dc, p.x, p.y);
    ::ReleaseDC(view_->m_hWnd, dc);
    return c;
}
