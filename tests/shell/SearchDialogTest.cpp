// "Öppna..." and the search dialog of the document: shown, focused, and opening the file chosen.
#include "tests/shell/ShellFixture.h"
#include "tests/common/MessageBoxScript.h"
#include "files/FileIndex.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "forms/FileHelpers.h"
#include "framework/AfxIds.h"
#include "res/resource.h"

namespace {
void Click(SeekDlg& dlg, int id)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)));
}

// Selects the line of a key among the found files, as a click on it does.
void SelectKey(SeekDlg& dlg, const char* key)
{
    int index = 0;
    for (POSITION p = theResultLists[kFoundList].GetHeadPosition(); p; ++index)
        if (IndexFile::KeyOf(theResultLists[kFoundList].GetNext(p)) == key) break;
    HWND list = dlg.GetDlgItem(IDC_SEEK_LIST);
    ASSERT_NE(LB_ERR, int(::SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0))) << key;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
}

TEST_F(ShellFixture, OpenShowsTheHiddenSearchDialogOrGivesItTheFocus)
{
    ASSERT_NE(nullptr, theSeekDlg);
    ASSERT_NE(nullptr, theSeekDlg->m_hWnd);
    EXPECT_FALSE(theSeekDlg->IsWindowVisible());
    EXPECT_EQ(nullptr, ::GetWindow(theSeekDlg->m_hWnd, GW_OWNER));
    EXPECT_TRUE(frame->QueryCommand(ID_FILE_OPEN).m_enabled);

    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(theSeekDlg->IsWindowVisible());
    EXPECT_EQ(theSeekDlg->m_hWnd, ::GetActiveWindow());

    // Another window active: the command brings the dialog back to the front.
    ::SetActiveWindow(frame->m_hWnd);
    ASSERT_EQ(frame->m_hWnd, ::GetActiveWindow());
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(theSeekDlg->IsWindowVisible());
    EXPECT_EQ(theSeekDlg->m_hWnd, ::GetActiveWindow());

    // "Stäng" hides it; its words stay for the next time.
    theSeekDlg->SetDlgItemText(IDC_SEEK_WORDS, "kvar");
    Click(*theSeekDlg, IDCANCEL);
    EXPECT_FALSE(theSeekDlg->IsWindowVisible());
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    EXPECT_TRUE(theSeekDlg->IsWindowVisible());
    EXPECT_STREQ("kvar", theSeekDlg->GetDlgItemText(IDC_SEEK_WORDS));
    Click(*theSeekDlg, IDCANCEL);
}

TEST_F(ShellFixture, AFileChosenInTheSearchDialogOpensInTheDocument)
{
    for (CStringList& l : theResultLists) l.RemoveAll();
    CString first = SaveSampleFile("T0000021", "0701111111");
    CString second = SaveSampleFile("T0000022", "0702222222");
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    SeekDlg& dlg = *theSeekDlg;
    dlg.SetDlgItemText(IDC_SEEK_WORDS, "");
    Click(dlg, IDC_SEEK_SEARCH);
    ASSERT_EQ(2, theResultLists[kFoundList].GetCount());

    SelectKey(dlg, "T0000022");
    ASSERT_TRUE(::IsWindowEnabled(dlg.GetDlgItem(IDC_SEEK_OPEN)));
    Click(dlg, IDC_SEEK_OPEN);
    ASSERT_TRUE(doc->HasForm());
    EXPECT_STREQ(second, doc->GetPathName());
    EXPECT_EQ(4, doc->GetPageCount());
    // The dialog stays; the main window takes the focus.
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(frame->m_hWnd, ::GetActiveWindow());

    // A double click opens the line under it.
    SelectKey(dlg, "T0000021");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEEK_LIST, LBN_DBLCLK),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_SEEK_LIST)));
    EXPECT_STREQ(first, doc->GetPathName());
    Click(dlg, IDCANCEL);
    for (CStringList& l : theResultLists) l.RemoveAll();
}

// The file the document shows is not deleted under it: the refusal names the file, and the
// other files are deleted as before.
TEST_F(ShellFixture, TheOpenFileCannotBeDeletedFromTheSearchDialog)
{
    for (CStringList& l : theResultLists) l.RemoveAll();
    CString open = SaveSampleFile("T0000031", "0701111111");
    CString other = SaveSampleFile("T0000032", "0702222222");
    ASSERT_TRUE(app.OpenDocumentFile(open));
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    SeekDlg& dlg = *theSeekDlg;
    dlg.SetDlgItemText(IDC_SEEK_WORDS, "");
    Click(dlg, IDC_SEEK_SEARCH);

    SelectKey(dlg, "T0000031");
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_OPEN_FILE_NOT_DELETED);
        Click(dlg, IDC_SEEK_DELETE);
        EXPECT_TRUE(boxes.Done());
        EXPECT_NE(-1, boxes.Calls().at(0).text.Find("T0000031.ZTD"));
    }
    EXPECT_TRUE(FileExists(open));
    EXPECT_EQ(2, theResultLists[kFoundList].GetCount());
    CStringList none, indexed;
    ASSERT_TRUE(SearchIndex("DATA.ZTI", none, indexed));
    EXPECT_EQ(2, indexed.GetCount());

    SelectKey(dlg, "T0000032");
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_DELETE_QUESTION, IDYES).Expect(IDS_FILE_DELETED);
        Click(dlg, IDC_SEEK_DELETE);
        EXPECT_TRUE(boxes.Done());
    }
    EXPECT_FALSE(FileExists(other));
    EXPECT_STREQ(open, doc->GetPathName());
    Click(dlg, IDCANCEL);
    for (CStringList& l : theResultLists) l.RemoveAll();
}
