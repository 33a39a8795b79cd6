/*
 * Builds a single-document program inside the test process and gives tests short ways to drive it.
 * The frame factory stores the main window in the fixture, and the document and tree are then
 * taken from it. The helpers for tree text and dropped files work through that window, so they
 * need a completed SetUp.
 */
#include "tests/shell/ShellFixture.h"
#include "tests/common/DropFiles.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/SampleFolder.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/LoginDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "forms/Parser.h"

void ShellFixture::SetUp()
{
    ASSERT_NO_FATAL_FAILURE(UseSampleFolder(dir.Path()));
    app.AddDocTemplate(new CSingleDocTemplate(
        128, [] { return new TulkDoc; }, [this] { return frame = new MainFrame; }));
    // Creating the new document runs the factories above; frame stays null until then.
    app.OnFileNew();
    ASSERT_NE(nullptr, frame);
    doc = frame->GetDocument();
    tree = frame->GetTreeView();
    ASSERT_NE(nullptr, doc);
    ASSERT_NE(nullptr, tree);
    frame->MoveWindow(CRect(0, 0, 800, 600));
}

void ShellFixture::TearDown()
{
    // TearDown runs even when an assertion ended SetUp early, so doc may still be null.
    if (doc) doc->SetModifiedFlag(FALSE);
    OverrideProgramDir("");
}

void ShellFixture::Pump()
{
    MSG msg;
    // A null window takes messages for every window of this thread, and the loop ends once none is
    // waiting.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

CString ShellFixture::SaveSampleFile(const char* id, const char* phone, const char* password)
{
    // Every item of the template with its default, and one edited value.
    CDataMap values;
    if (!ReadSampleDefaults(dir.Path(), values)) return "";
    // Only the first empty item of type 5 gets the phone text; with none, the defaults are saved
    // unchanged.
    for (auto& e : values.GetItems())
        if (e.second && e.second->type == 5 && CString(e.second->GetText()).IsEmpty()) {
            e.second->SetText(phone);
            break;
        }
    CString path = dir / "FILES\\" + CString(id) + ".ZTD";
    DataFile file;
    EXPECT_TRUE(file.Save(path, SampleSystem::SystemName, password ? password : SystemPassword.c_str(), values, FALSE));
    return path;
}

CString ShellFixture::TreeText(HTREEITEM item) const
{
    // Zeroed, so a failed query gives an empty text; longer labels are cut to 127 characters.
    char buf[128] = {};
    TVITEMA it = {};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    tree->SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    return buf;
}

void ShellFixture::DropFile(const CString& path)
{
    DropFileOn(frame->m_hWnd, path);
}
