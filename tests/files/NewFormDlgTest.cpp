/*
 * Runs NewFormDlg modally against a small FORM.ZTI and checks which templates it offers and what
 * it hands back. RunDialog queues a scripted step, and DoModal then triggers it: the step copies
 * the list box into Shown and lets the test's own function choose, confirm or cancel. The getters
 * are read after DoModal has returned. Tests that need templates write the index before running
 * the dialog.
 */
#include <gtest/gtest.h>
#include <functional>
#include "files/NewFormDlg.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/files/FilesFixture.h"

namespace {
const char kIndex[] =
    "KD375.FRM\tKD 375 v2.1\tLarmcentral\r\n"
    "OST.FRM\tOstavik 1.0\tKD-kompatibel\r\n"
    "KD375B.FRM\tKD 375 v3.0\tLarmcentral\r\n"
    "..\\LOGIN.KEY\tKD 375 v9\tLarmcentral\r\n"
    "BARE.FRM\r\n";

struct Shown {
    std::vector<std::string> items;
    // A list box reports "no selection" as -1, so -2 remains just when the scripted step never
    // ran.
    int selected = -2;
    INT_PTR result = 0;
    CString system, formFile;
};

// Runs the dialog; act sees it after its initialisation and ends it.
Shown RunDialog(const CString& filter, std::function<void(CDialog&)> act)
{
    Shown shown;
    DialogScript script;
    // Capturing by reference works because the step runs inside DoModal below, while shown and act
    // still exist.
    script.Then(IDD_NEW_FORM, [&](CDialog& dlg) {
        HWND list = dlg.GetDlgItem(IDC_FORM_LIST);
        int n = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT does not know the size of the buffer; the lines in kIndex are far shorter
            // than 256.
            char text[256] = {};
            ::SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            shown.items.push_back(text);
        }
        shown.selected = int(::SendMessageA(list, LB_GETCURSEL, 0, 0));
        act(dlg);
    });
    NewFormDlg dlg;
    if (!filter.IsEmpty()) dlg.SetSystem(filter);
    shown.result = dlg.DoModal();
    EXPECT_TRUE(script.Done());
    shown.system = dlg.GetSystem();
    shown.formFile = dlg.GetFormFile();
    return shown;
}

// Setting the selection by message sends the dialog no notification. An index of -1 clears the
// selection.
void Select(CDialog& dlg, int index)
{
    ::SendMessageA(dlg.GetDlgItem(IDC_FORM_LIST), LB_SETCURSEL, WPARAM(index), 0);
}
}

TEST(NewFormDlg, ListsEveryTemplateWithoutItsFileName)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("FORM.ZTI"), kIndex);
    Shown s = RunDialog("", DialogScript::Confirm);
    // A line that names no plain file in "FORMS\" is no template and is not offered.
    EXPECT_EQ((std::vector<std::string>{"KD 375 v2.1\tLarmcentral", "Ostavik 1.0\tKD-kompatibel",
                                        "KD 375 v3.0\tLarmcentral", ""}),
              s.items);
    EXPECT_EQ(0, s.selected);
    EXPECT_EQ(IDOK, s.result);
    EXPECT_STREQ("KD375.FRM", s.formFile);
    EXPECT_STREQ("KD 375 v2.1", s.system);
}

TEST(NewFormDlg, FilterSearchesSystemAndRootLabelOnly)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("FORM.ZTI"), kIndex);
    // The case differs on purpose, and "V3" rules out the v2.1 line. The v9 line would not match
    // either, and is refused for its key anyway.
    Shown s = RunDialog("KD 375 V3", [](CDialog& dlg) { DialogScript::Confirm(dlg); });
    EXPECT_EQ((std::vector<std::string>{"KD 375 v3.0\tLarmcentral"}), s.items);
    EXPECT_STREQ("KD375B.FRM", s.formFile);
    EXPECT_STREQ("KD 375 v3.0", s.system);

    s = RunDialog("KOMPATIBEL", DialogScript::Cancel);  // in the root label only
    EXPECT_EQ((std::vector<std::string>{"Ostavik 1.0\tKD-kompatibel"}), s.items);
    EXPECT_EQ(IDCANCEL, s.result);

    MessageBoxScript boxes;
    boxes.Expect(IDS_NO_SYSTEMS);
    // The step leaves the dialog open, so the IDCANCEL comes from the dialog itself.
    s = RunDialog("OST.FRM", [](CDialog&) {});  // in the file name only: nothing
    EXPECT_EQ(IDCANCEL, s.result);
    EXPECT_STREQ("", s.formFile);
}

TEST(NewFormDlg, ALineWithoutTabGivesItsWholeTextAsFormFile)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("FORM.ZTI"), kIndex);
    Shown s = RunDialog("", [](CDialog& dlg) {
        // BARE.FRM is the fifth line of the index but has position 3 in the list, since the
        // refused line takes no place. The choice must therefore be mapped back to the right line.
        Select(dlg, 3);
        DialogScript::Confirm(dlg);
    });
    EXPECT_EQ(IDOK, s.result);
    EXPECT_STREQ("BARE.FRM", s.formFile);
    EXPECT_STREQ("", s.system);
}

TEST(NewFormDlg, DoubleClickChoosesAndNoSelectionCancels)
{
    ProgramFolder folder;
    WriteBytes(folder.Index("FORM.ZTI"), kIndex);
    Shown s = RunDialog("", [](CDialog& dlg) {
        Select(dlg, 1);
        // Posted, not sent, so the dialog handles it after the step has returned.
        dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FORM_LIST, LBN_DBLCLK),
                        reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_FORM_LIST)));
    });
    EXPECT_EQ(IDOK, s.result);
    EXPECT_STREQ("OST.FRM", s.formFile);
    EXPECT_STREQ("Ostavik 1.0", s.system);

    s = RunDialog("", [](CDialog& dlg) {
        Select(dlg, -1);
        DialogScript::Confirm(dlg);
    });
    EXPECT_EQ(IDCANCEL, s.result);
}

TEST(NewFormDlg, NoIndexOrAnEmptyOneEndsWithMessage32)
{
    ProgramFolder folder;
    MessageBoxScript boxes;
    boxes.Expect(IDS_NO_SYSTEMS);
    // The new folder has no FORM.ZTI at all.
    Shown s = RunDialog("", [](CDialog&) {});
    EXPECT_EQ(IDCANCEL, s.result);
    EXPECT_TRUE(s.items.empty());
    EXPECT_NE(-1, boxes.Calls().at(0).text.Find("\"skapa index\" under \"inst\xE4llningar\""));
}
