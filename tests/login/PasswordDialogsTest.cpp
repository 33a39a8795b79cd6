// The change and check dialogs, the temporary passwords, and that no typed password reaches
// the debug log.
#include "tests/login/LoginFixture.h"
#include "files/ChangePasswordDlg.h"
#include "files/CheckKeyDlg.h"
#include "files/TempKeyDlg.h"
#include "files/UsersDlg.h"
#include "res/resource.h"
#include "tests/common/DebugLogCapture.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"

using namespace Drive;

namespace {
// The texts for the three fields of the change dialog, in the order the aggregate initialisers
// give them.
struct Typed {
    const char* current;
    const char* fresh;
    const char* verify;
};

// Only fills the fields; the caller decides how the dialog is ended. The text is set even when the
// current-password field is disabled, since setting a control's text does not require it to be
// enabled.
void FillChange(CDialog& dlg, const Typed& t)
{
    SetText(dlg, IDC_PW_OLD, t.current);
    SetText(dlg, IDC_PW_NEW, t.fresh);
    SetText(dlg, IDC_PW_VERIFY, t.verify);
}

// Queues one showing of the dialog. All three fields are overwritten, so an omitted argument is
// typed as an empty text and becomes an empty candidate. The capture is by value because the step
// runs after this function has returned.
void GiveCandidates(DialogScript& script, const char* a, const char* b = "", const char* c = "")
{
    script.Then(IDD_TEMP_KEYS, [=](CDialog& dlg) {
        SetText(dlg, IDC_TEMP_KEY1, a);
        SetText(dlg, IDC_TEMP_KEY2, b);
        SetText(dlg, IDC_TEMP_KEY3, c);
        DialogScript::Confirm(dlg);
    });
}

// Copies the list from head to tail, so the newest candidate comes first.
std::vector<CString> Candidates()
{
    std::vector<CString> v;
    for (POSITION p = TempKeyList.GetHeadPosition(); p;) v.push_back(TempKeyList.GetNext(p));
    return v;
}
}

// The {"wrong", "new", "other"} case fixes the order of the checks: both are wrong, yet only the
// wrong-password message is expected. "Old" and "New" show that both comparisons are
// case-sensitive, and an empty new password is accepted when the verification is empty too.
TEST_F(LoginTest, ChangeDialogChecksTheCurrentPasswordThenTheVerification)
{
    struct Case {
        BOOL askCurrent;
        Typed typed;
        UINT message;  // 0: accepted
    } cases[] = {
        {TRUE, {"old", "new", "new"}, 0},
        {TRUE, {"Old", "new", "new"}, IDS_WRONG_PASSWORD},
        {TRUE, {"old", "new", "New"}, IDS_PASSWORD_MISMATCH},
        {TRUE, {"wrong", "new", "other"}, IDS_WRONG_PASSWORD},
        {TRUE, {"old", "", ""}, 0},
        {FALSE, {"", "n\xE4", "n\xE4"}, 0},
        {FALSE, {"", "a", "b"}, IDS_PASSWORD_MISMATCH},
    };
    for (const Case& c : cases) {
        MessageBoxScript boxes;
        if (c.message) boxes.Expect(c.message);
        DialogScript script;
        CString shown;
        script.Then(IDD_CHANGE_PASSWORD, [&](CDialog& dlg) {
            // Copied inside the step because the control is gone once DoModal has returned.
            shown = dlg.GetDlgItemText(IDC_PW_USER);
            EXPECT_EQ(bool(c.askCurrent), IsEnabled(dlg, IDC_PW_OLD));
            FillChange(dlg, c.typed);
            PressOK(dlg);
            // A refused OK leaves the dialog open, so the step has to cancel it; DoModal then
            // gives IDCANCEL.
            if (c.message) DialogScript::Cancel(dlg);
        });
        ChangePasswordDlg dlg("anna", "old", c.askCurrent);
        EXPECT_EQ(c.message ? IDCANCEL : IDOK, dlg.DoModal()) << c.typed.current << "/" << c.typed.fresh;
        EXPECT_TRUE(boxes.Done());
        EXPECT_STREQ("anna", shown);
        if (!c.message) {
            EXPECT_STREQ(c.typed.fresh, dlg.GetNewPassword());
        }
    }
}

// All three attempts happen in one run of the dialog: wrong case and a trailing space each bring a
// message and leave it open, and the exact text closes it with IDOK.
TEST_F(LoginTest, CheckDialogWantsExactlyTheExpectedPassword)
{
    MessageBoxScript boxes;
    boxes.Expect(IDS_WRONG_PASSWORD).Expect(IDS_WRONG_PASSWORD);
    DialogScript script;
    script.Then(IDD_CHECK_KEY, [](CDialog& dlg) {
        SetText(dlg, IDC_LOGIN_PASSWORD, "SYS");
        PressOK(dlg);
        SetText(dlg, IDC_LOGIN_PASSWORD, "sys ");
        PressOK(dlg);
        SetText(dlg, IDC_LOGIN_PASSWORD, "sys");
        PressOK(dlg);
    });
    CheckKeyDlg dlg("sys");
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(boxes.Done());
}

// The first dialog leaves "", "b", "a". In the second, "c" goes to the front, while "a" and the
// empty text are already known and keep their places, giving "c", "", "b", "a".
TEST_F(LoginTest, CandidatesAreKeptNewestFirstAndOnlyOnce)
{
    DialogScript script;
    GiveCandidates(script, "a", "b", "");
    GiveCandidates(script, "c", "a", "");
    for (int i = 0; i < 2; ++i) {
        TempKeyDlg dlg;
        EXPECT_EQ(IDOK, dlg.DoModal());
    }
    EXPECT_EQ((std::vector<CString>{"c", "", "b", "a"}), Candidates());
}

TEST_F(LoginTest, CheckTempKeyAsksUntilTheMarkIsGivenOrTheUserCancels)
{
    {
        // Without asking no dialog is shown.
        EXPECT_FALSE(CheckTempKey("x", FALSE));
    }
    {
        DialogScript script;
        // The first dialog does not contain "x", so a second is shown; there the match is in the
        // second field, which shows that each answer is searched beyond its first candidate.
        GiveCandidates(script, "wrong");
        GiveCandidates(script, "also wrong", "x");
        EXPECT_TRUE(CheckTempKey("x", TRUE));
        EXPECT_TRUE(script.Done());
    }
    {
        // Given once, it is known for the rest of the run.
        EXPECT_TRUE(CheckTempKey("x", FALSE));
        // TRUE only permits asking. No dialog is scripted here, because a known mark is found
        // before the question comes up.
        EXPECT_TRUE(CheckTempKey("x", TRUE));
    }
    {
        DialogScript script;
        script.Then(IDD_TEMP_KEYS, DialogScript::Cancel);
        // Cancel ends the asking with FALSE instead of showing the dialog again.
        EXPECT_FALSE(CheckTempKey("y", TRUE));
        EXPECT_TRUE(script.Done());
    }
    {
        // An empty candidate (given above with "wrong") matches an empty mark.
        EXPECT_TRUE(CheckTempKey("", FALSE));
    }
}

TEST_F(LoginTest, AFileWithAnotherSystemPasswordOpensWithATemporaryPassword)
{
    // The mark "Annan" differs from the system password set below, so the file depends on a
    // temporary password. Of the two candidates given, "annan" fails on case and "Annan" matches.
    MakeDataFile("B0000001.ZTD", "Annan", "Lisa");
    SystemPassword = "egen";
    CString key, system, mark;
    DataFile file;
    ASSERT_TRUE(file.ReadHeader(DataPath("B0000001.ZTD"), key, system, mark, FALSE));
    ASSERT_NE(SystemPassword, mark);
    DialogScript script;
    GiveCandidates(script, "annan", "Annan");
    EXPECT_TRUE(CheckTempKey(mark, TRUE));
    ASSERT_TRUE(file.Load(DataPath("B0000001.ZTD"), FALSE));
    EXPECT_EQ(CString("B0000001\tLisa\tStorgatan 1"), file.GetIndexLine());
}

// Each password has a text of its own, so a hit in the log tells which dialog or field it came
// from. The run covers a refused and an accepted login, the system password check, adding a user,
// changing a password and giving a temporary one.
TEST_F(LoginTest, NoTypedPasswordReachesTheDebugLog)
{
    // Capturing starts before the password file is written, so that writing is covered as well.
    DebugLogCapture log;
    WritePasswords("Sys-9pw", {{"anna", "Anna-1pw"}});
    {
        MessageBoxScript boxes;
        boxes.Expect(IDS_WRONG_PASSWORD);
        DialogScript script;
        script.Then(IDD_LOGIN, [](CDialog& dlg) {
            SetText(dlg, IDC_LOGIN_NAME, "anna");
            SetText(dlg, IDC_LOGIN_PASSWORD, "Typo-2pw");
            PressOK(dlg);
            // The click returns only after the check dialog and then the users dialog have run,
            // using the two steps queued below. The login dialog is still open afterwards and
            // takes the right password.
            Click(dlg, IDC_LOGIN_USERS);
            SetText(dlg, IDC_LOGIN_PASSWORD, "Anna-1pw");
            PressOK(dlg);
        });
        script.Then(IDD_CHECK_KEY, [](CDialog& dlg) {
            SetText(dlg, IDC_LOGIN_PASSWORD, "Sys-9pw");
            DialogScript::Confirm(dlg);
        });
        script.Then(IDD_USERS, [](CDialog& dlg) {
            SetText(dlg, IDC_USERS_NAME, "bo");
            SetText(dlg, IDC_USERS_PASSWORD, "Bo-3pw");
            Click(dlg, IDC_USERS_ADD);
            DialogScript::Confirm(dlg);
        });
        LoginDlg login;
        EXPECT_EQ(IDOK, login.DoModal());
    }
    {
        DialogScript script;
        script.Then(IDD_CHANGE_PASSWORD, [](CDialog& dlg) {
            FillChange(dlg, {"Anna-1pw", "New-4pw", "New-4pw"});
            DialogScript::Confirm(dlg);
        });
        // Queued before the change dialog opens but used only by the CheckTempKey call further
        // down; the steps are taken in the order in which the dialogs appear.
        GiveCandidates(script, "Temp-5pw");
        ChangePasswordDlg change("anna", "Anna-1pw", TRUE);
        EXPECT_EQ(IDOK, change.DoModal());
        EXPECT_TRUE(CheckTempKey("Temp-5pw", TRUE));
    }
    std::string lines = log.Lines();
    for (const char* secret : {"Sys-9pw", "Anna-1pw", "Typo-2pw", "Bo-3pw", "New-4pw", "Temp-5pw"})
        EXPECT_EQ(std::string::npos, lines.find(secret)) << secret;
}
