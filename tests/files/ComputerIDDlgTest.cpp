/*
 * Drives the computer ID dialog by script and checks what it shows and what it leaves in the
 * profile. A DialogScript handler is registered first, because DoModal returns only after that
 * handler has confirmed or cancelled the dialog. The filter reduces text to one capital letter or
 * nothing, and it applies both to typing and to the value read on opening.
 */
#include <gtest/gtest.h>
#include "files/ComputerIDDlg.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/TestRegistry.h"

TEST(ComputerIDDlg, FilterKeepsOneCapitalLetter)
{
    // \xE5 is a letter, but outside A to Z, so it gives the empty text just as a digit or a space
    // does.
    struct { const char* in; const char* out; } cases[] = {
        {"a", "A"}, {"Z", "Z"}, {"ab", "A"}, {"1", ""}, {" ", ""}, {"\xE5", ""}, {"", ""},
    };
    for (auto& c : cases) EXPECT_STREQ(c.out, ComputerIDDlg::FilterId(c.in)) << c.in;
}

static CString RunTyping(const char* typed, bool confirm)
{
    CString shown;
    DialogScript script;
    script.Then(IDD_COMPUTER_ID, [&](CDialog& dlg) {
        HWND edit = dlg.GetDlgItem(IDC_COMPUTER_ID);
        // Clears the value the dialog opened with, so that the result comes from the typed text
        // alone.
        SetWindowTextA(edit, "");
        DialogScript::Type(edit, typed);
        // Read before the dialog closes, while the edit box still exists.
        shown = dlg.GetDlgItemText(IDC_COMPUTER_ID);
        if (confirm) DialogScript::Confirm(dlg); else DialogScript::Cancel(dlg);
    });
    ComputerIDDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(script.Done());
    return shown;
}

TEST(ComputerIDDlg, TypedLettersAreFilteredAndStored)
{
    // One profile serves all the cases: "1" runs after "a" has stored "A", so an empty result
    // shows that OK overwrites the old value.
    CleanProfile clean;
    struct { const char* typed; const char* shown; } cases[] = {
        {"a", "A"}, {"1", ""}, {" ", ""}, {"\xE5", ""}, {"q", "Q"},
    };
    for (auto& c : cases) {
        EXPECT_STREQ(c.shown, RunTyping(c.typed, true)) << c.typed;
        EXPECT_STREQ(c.shown, Profile::GetString("", Names::ComputerID, "unset")) << c.typed;
    }
}

TEST(ComputerIDDlg, OpensWithTheStoredValueAndCancelKeepsIt)
{
    CleanProfile clean;
    // Stored in lower case on purpose: the box shows "B", so a Cancel that wrote the shown text
    // back would change the entry.
    Profile::WriteString("", Names::ComputerID, "b");
    CString initial;
    {
        DialogScript script;
        script.Then(IDD_COMPUTER_ID, [&](CDialog& dlg) {
            initial = dlg.GetDlgItemText(IDC_COMPUTER_ID);
            DialogScript::Cancel(dlg);
        });
        ComputerIDDlg dlg;
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    EXPECT_STREQ("B", initial);
    RunTyping("x", false);
    EXPECT_STREQ("b", Profile::GetString("", Names::ComputerID, ""));

    Profile::WriteString("", Names::ComputerID, "7");
    {
        DialogScript script;
        script.Then(IDD_COMPUTER_ID, [&](CDialog& dlg) {
            initial = dlg.GetDlgItemText(IDC_COMPUTER_ID);
            DialogScript::Confirm(dlg);
        });
        ComputerIDDlg dlg;
        EXPECT_EQ(IDOK, dlg.DoModal());
    }
    EXPECT_STREQ("", initial);
    // OK with an empty box stores the empty text.
    EXPECT_STREQ("", Profile::GetString("", Names::ComputerID, "unset"));
}
