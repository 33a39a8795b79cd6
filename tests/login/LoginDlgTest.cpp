// The login at start: making a new password file, refusing and admitting users, the users
// button, and a damaged password file.
#include "tests/login/LoginFixture.h"
#include "files/LoginDlg.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestDisks.h"
#include "forms/TextHelpers.h"

using namespace Drive;

namespace {
// Types a pair into the login dialog and presses OK.
void TryLogin(CDialog& dlg, const char* name, const char* password)
{
    Drive::SetText(dlg, IDC_LOGIN_NAME, name);
    Drive::SetText(dlg, IDC_LOGIN_PASSWORD, password);
    Drive::PressOK(dlg);
}

// Queues the step for the dialog that asks for a new system password. It runs only after this
// function has returned, so everything is captured by value; `password` is still just a pointer,
// and its text must live until the dialog has run. The two output pointers may be null when the
// caller does not want to know.
void NewSystemPassword(DialogScript& script, const char* password, CString* shownName = nullptr,
                       bool* oldEnabled = nullptr)
{
    script.Then(IDD_CHANGE_PASSWORD, [=](CDialog& dlg) {
        if (shownName) *shownName = dlg.GetDlgItemText(IDC_PW_USER);
        if (oldEnabled) *oldEnabled = Drive::IsEnabled(dlg, IDC_PW_OLD);
        Drive::SetText(dlg, IDC_PW_NEW, password);
        Drive::SetText(dlg, IDC_PW_VERIFY, password);
        DialogScript::Confirm(dlg);
    });
}
}

TEST_F(LoginTest, FirstStartMakesThePasswordFileAndResavesTheFiles)
{
    MakeDataFile("A0000010.ZTD", "");
    MakeDataFile("A0000020.ZTD", "");
    MessageBoxScript boxes;
    // The boxes are listed in the order they must appear: the question, the notice that the data
    // files are saved again, the success message, and last the refusal of the empty pair typed in
    // the login.
    boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES).Expect(IDS_REENCRYPT_FILES).Expect(IDS_PASSWORD_FILE_MADE)
        .Expect(IDS_WRONG_PASSWORD);
    DialogScript script;
    CString shownName;
    bool oldEnabled = true;
    // Queued before the login's own step, because the password dialog opens during the
    // initialisation of the login. The letter outside ASCII shows that the password comes through
    // the dialog, the file and the data files unchanged.
    NewSystemPassword(script, "S\xE4kert", &shownName, &oldEnabled);
    script.Then(IDD_LOGIN, [](CDialog& dlg) {
        // No user exists yet: every pair is refused.
        TryLogin(dlg, "", "");
        DialogScript::Cancel(dlg);
    });
    LoginDlg login;
    EXPECT_EQ(IDCANCEL, login.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(boxes.Done());

    EXPECT_STREQ("Systeml\xF6sen", shownName);
    EXPECT_FALSE(oldEnabled);
    EXPECT_STREQ("S\xE4kert", SystemPassword);
    // Read back from the file, because SystemPassword above only shows what is held in memory.
    CString stored;
    ASSERT_TRUE(PasswordFile().GetSystemPassword(stored));
    EXPECT_STREQ("S\xE4kert", stored);
    // Exactly one record: the new file holds the system password and no users.
    EXPECT_EQ(size_t(PasswordFile::kRecordSize), Bytes(KeyPath()).size());
    EXPECT_STREQ("S\xE4kert", MarkOf("A0000010.ZTD"));
    EXPECT_STREQ("S\xE4kert", MarkOf("A0000020.ZTD"));
}

TEST_F(LoginTest, FirstStartWithoutDataFilesShowsNoResavingMessage)
{
    MessageBoxScript boxes;
    boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES).Expect(IDS_PASSWORD_FILE_MADE);
    DialogScript script;
    NewSystemPassword(script, "sys");
    script.Then(IDD_LOGIN, DialogScript::Cancel);
    LoginDlg login;
    EXPECT_EQ(IDCANCEL, login.DoModal());
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(PasswordFile().IsValid());
}

TEST_F(LoginTest, DecliningANewPasswordFileEndsTheLogin)
{
    // There are two ways to decline: answering No, where the password dialog never opens, or
    // answering Yes and then cancelling that dialog. Neither may leave a file behind.
    struct Case {
        int answer;
        bool cancelChange;
    } cases[] = {{IDNO, false}, {IDYES, true}};
    for (const Case& c : cases) {
        MessageBoxScript boxes;
        boxes.Expect(IDS_MAKE_PASSWORD_FILE, c.answer);
        DialogScript script;
        if (c.cancelChange) script.Then(IDD_CHANGE_PASSWORD, DialogScript::Cancel);
        // The login ends inside its initialisation; nothing is left to do in it.
        script.Then(IDD_LOGIN, [](CDialog&) {});
        LoginDlg login;
        EXPECT_EQ(IDCANCEL, login.DoModal());
        EXPECT_TRUE(script.Done());
        EXPECT_FALSE(FileExists(KeyPath())) << c.answer;
    }
}

TEST_F(LoginTest, RefusesWrongPairsAndAdmitsAUser)
{
    // The user with an empty name and password is a real entry, so the pair ""/"" is admitted
    // here. The pair ""/"sys" is refused: the system password does not open the login. Names and
    // passwords are both case-sensitive, as "Anna" and "b2" show.
    WritePasswords("sys", {{"anna", "a1"}, {"bo", "B2"}, {"", ""}});
    struct Attempt {
        const char* name;
        const char* password;
        bool admitted;
    } attempts[] = {
        {"anna", "wrong", false}, {"Anna", "a1", false}, {"bo", "b2", false}, {"", "sys", false},
        {"anna", "a1", true},     {"bo", "B2", true},    {"", "", true},
    };
    for (const Attempt& a : attempts) {
        MessageBoxScript boxes;
        if (!a.admitted) boxes.Expect(IDS_WRONG_PASSWORD);
        DialogScript script;
        script.Then(IDD_LOGIN, [&](CDialog& dlg) {
            TryLogin(dlg, a.name, a.password);
            // A refusal leaves the dialog open, so the step has to cancel it; an admitted pair has
            // already ended it.
            if (!a.admitted) DialogScript::Cancel(dlg);
        });
        LoginDlg login;
        EXPECT_EQ(a.admitted ? IDOK : IDCANCEL, login.DoModal()) << a.name << "/" << a.password;
        EXPECT_TRUE(boxes.Done());
        // The typed texts stay even when refused.
        EXPECT_STREQ(a.name, CurrentUserName);
        EXPECT_STREQ(a.password, CurrentUserPassword);
        EXPECT_STREQ("sys", SystemPassword);
    }
}

// A password file that may only be read (marked read-only by an administrator, on a
// write-protected medium) is intact: nobody is asked to make a new one, and users log in.
TEST_F(LoginTest, APasswordFileThatMayOnlyBeReadLetsUsersIn)
{
    for (ReadOnlyWay way : kReadOnlyWays) {
        SCOPED_TRACE(NameOf(way));
        WritePasswords("sys", {{"anna", "a1"}});
        // Set up after the file has been written, and gone at the end of each pass, so the next
        // pass can write the file again.
        ReadOnlyFiles readOnly(way, {KeyPath()});
        DialogScript script;
        script.Then(IDD_LOGIN, [](CDialog& dlg) { TryLogin(dlg, "anna", "a1"); });
        LoginDlg login;
        EXPECT_EQ(IDOK, login.DoModal());
        EXPECT_TRUE(script.Done());
        EXPECT_STREQ("sys", SystemPassword);
    }
}

TEST_F(LoginTest, TriesAreNotLimited)
{
    WritePasswords("sys", {{"anna", "a1"}});
    MessageBoxScript boxes;
    for (int i = 0; i < 5; ++i) boxes.Expect(IDS_WRONG_PASSWORD);
    DialogScript script;
    script.Then(IDD_LOGIN, [](CDialog& dlg) {
        // All tries happen in the same dialog: five refusals, each with its box, and then the
        // right pair is still admitted.
        for (int i = 0; i < 5; ++i) TryLogin(dlg, "anna", "x");
        TryLogin(dlg, "anna", "a1");
    });
    LoginDlg login;
    EXPECT_EQ(IDOK, login.DoModal());
    EXPECT_TRUE(boxes.Done());
}

TEST_F(LoginTest, UsersButtonAsksForTheSystemPasswordOnce)
{
    WritePasswords("sys", {{"anna", "a1"}});
    MessageBoxScript boxes;
    boxes.Expect(IDS_WRONG_PASSWORD);
    DialogScript script;
    std::vector<CString> listed;
    script.Then(IDD_LOGIN, [](CDialog& dlg) {
        Click(dlg, IDC_LOGIN_USERS);  // cancelled at the check
        Click(dlg, IDC_LOGIN_USERS);  // a user's password is not enough, then the system password
        Click(dlg, IDC_LOGIN_USERS);  // unlocked: straight to the users
        TryLogin(dlg, "cecilia", "c3");
    });
    // The following steps are queued in the order the three clicks open the dialogs: the first
    // click gets a check that is cancelled, the second a check and then the user list, the third
    // the user list alone. A check that came up a third time would not match the script.
    script.Then(IDD_CHECK_KEY, DialogScript::Cancel);
    script.Then(IDD_CHECK_KEY, [](CDialog& dlg) {
        // A user's password brings the one expected refusal box and leaves the check open, so the
        // system password can be typed into the same dialog.
        SetText(dlg, IDC_LOGIN_PASSWORD, "a1");
        PressOK(dlg);
        SetText(dlg, IDC_LOGIN_PASSWORD, "sys");
        DialogScript::Confirm(dlg);
    });
    script.Then(IDD_USERS, [](CDialog& dlg) {
        // Added while the login is open: the login must use the changed list at once, since
        // "cecilia" logs in right after the dialogs close.
        SetText(dlg, IDC_USERS_NAME, "cecilia");
        SetText(dlg, IDC_USERS_PASSWORD, "c3");
        Click(dlg, IDC_USERS_ADD);
        DialogScript::Confirm(dlg);
    });
    script.Then(IDD_USERS, DialogScript::Cancel);
    LoginDlg login;
    EXPECT_EQ(IDOK, login.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(boxes.Done());
    EXPECT_STREQ("cecilia", CurrentUserName);
}

TEST_F(LoginTest, AfterANewFileTheUsersButtonOpensAnEmptyListWithoutAsking)
{
    MessageBoxScript boxes;
    boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES).Expect(IDS_PASSWORD_FILE_MADE);
    DialogScript script;
    NewSystemPassword(script, "sys");
    // Starts at -1, so an empty list, 0, can be told from a step that never ran.
    int lines = -1;
    script.Then(IDD_LOGIN, [](CDialog& dlg) {
        // No step for IDD_CHECK_KEY is queued: whoever has just chosen the system password is not
        // asked for it again.
        Click(dlg, IDC_LOGIN_USERS);
        TryLogin(dlg, "anna", "a1");
    });
    script.Then(IDD_USERS, [&](CDialog& dlg) {
        lines = int(::SendMessageA(dlg.GetDlgItem(IDC_USERS_LIST), LB_GETCOUNT, 0, 0));
        SetText(dlg, IDC_USERS_NAME, "anna");
        SetText(dlg, IDC_USERS_PASSWORD, "a1");
        Click(dlg, IDC_USERS_ADD);
        DialogScript::Confirm(dlg);
    });
    LoginDlg login;
    EXPECT_EQ(IDOK, login.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(0, lines);
    EXPECT_EQ((UserList{{"anna", "a1"}}), ReadPasswords());
}

TEST_F(LoginTest, ADamagedPasswordFileIsReplacedByAValidOne)
{
    std::string record0(PasswordFile::kRecordSize, 'x');  // no 0x00: unreadable
    std::string valid;
    {
        WritePasswords("old", {{"anna", "a1"}});
        valid = Bytes(KeyPath());
    }
    // Each case damages the file in another way. Length alone does not reveal them all: with
    // record 0 replaced the size is unchanged, and an empty file has a size of 0, which is also a
    // whole number of records.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside a record", valid + "abc"},
        {"shorter than a record", valid.substr(0, 50)},
        {"record 0 unreadable", record0 + valid.substr(PasswordFile::kRecordSize)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TempDir::WriteFile(KeyPath(), c.bytes.data(), c.bytes.size()));
        {
            // The inner block ends the first login with its scripts before the second login sets
            // up its own.
            MessageBoxScript boxes;
            boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES).Expect(IDS_PASSWORD_FILE_MADE);
            DialogScript script;
            NewSystemPassword(script, "new");
            script.Then(IDD_LOGIN, DialogScript::Cancel);
            LoginDlg login;
            login.DoModal();
            EXPECT_TRUE(boxes.Done()) << c.what;
        }
        EXPECT_TRUE(PasswordFile().IsValid()) << c.what;
        // Shows that the old contents are really replaced: if the new records were only written
        // over the start of the first case's file, its three extra bytes would remain as a
        // remainder of 3.
        EXPECT_EQ(0u, Bytes(KeyPath()).size() % PasswordFile::kRecordSize) << c.what;
        // The next start goes straight to the login.
        MessageBoxScript none;
        DialogScript script;
        // No step for a new password and no box is expected now; a file still taken as damaged
        // would ask for one again.
        script.Then(IDD_LOGIN, DialogScript::Cancel);
        LoginDlg again;
        again.DoModal();
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_STREQ("new", SystemPassword) << c.what;
    }
}

TEST_F(LoginTest, APasswordFileThatCannotBeWrittenEndsTheLogin)
{
    // One case fails when the file is opened, the other because the password does not fit into a
    // record. Both must end the login with the same message and leave nothing changed.
    struct Case {
        const char* what;
        std::string password;
        bool folderInPlace;  // a folder in the file's place cannot be opened as the password file
    } cases[] = {
        {"folder in the file's place", "sys", true},
        {"password too long for a record", std::string(126, 'x'), false},
    };
    for (const Case& c : cases) {
        if (c.folderInPlace) {
            ASSERT_TRUE(::CreateDirectoryA(KeyPath(), nullptr));
        }
        MakeDataFile("A0000010.ZTD", "");
        MessageBoxScript boxes;
        boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES).Expect(IDS_PASSWORD_FILE_NOT_MADE);
        DialogScript script;
        NewSystemPassword(script, c.password.c_str());
        script.Then(IDD_LOGIN, [](CDialog&) {});
        LoginDlg login;
        EXPECT_EQ(IDCANCEL, login.DoModal()) << c.what;
        EXPECT_TRUE(boxes.Done()) << c.what;
        // The system's reason when it refused the file; none for a password it cannot hold.
        const CString told = boxes.Calls().back().text;
        // Find gives 0 when the system's text opens the message and -1 when it is absent, so this
        // checks both that the reason is there and that it comes first.
        EXPECT_EQ(c.folderInPlace ? 0 : -1, told.Find(SystemErrorText(ERROR_ACCESS_DENIED))) << told.c_str();
        EXPECT_NE(-1, told.Find(LoadStr(IDS_PASSWORD_FILE_NOT_MADE))) << told.c_str();
        // Nothing took the refused password.
        EXPECT_STREQ("", SystemPassword) << c.what;
        EXPECT_STREQ("", MarkOf("A0000010.ZTD")) << c.what;
        EXPECT_FALSE(PasswordFile().IsValid()) << c.what;
        ::RemoveDirectoryA(KeyPath());
    }
}

namespace {
// A timer callback gets no data of its own, so the login's handle is passed through this global.
// It must be set before the timer starts.
HWND gShownLogin;

// Clicks "Användare..." once the login is on screen, as the user would.
void CALLBACK ClickUsersWhenShown(HWND, UINT, UINT_PTR timer, DWORD)
{
    // While the login is not yet visible the timer just keeps ticking. It is stopped before the
    // click, because the click opens a modal dialog whose message loop would go on delivering
    // ticks and click again.
    if (!::IsWindowVisible(gShownLogin)) return;
    ::KillTimer(nullptr, timer);
    ::SendMessageA(gShownLogin, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_USERS, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(gShownLogin, IDC_LOGIN_USERS)));
}
}

TEST_F(LoginTest, DialogsOpenedFromTheLoginKeepItDisabled)
{
    // As at start: the login runs while the main window exists but is not shown.
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Kalvro", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    // A modal dialog disables its parent. One that took this hidden window as its parent, and not
    // the login, would leave the login enabled, and the steps below would record true.
    AfxSetMainWnd(&main);
    struct Case {
        const char* what;
        bool fileGone;  // the password file vanished after the login opened
        std::vector<UINT> dialogs;
    } cases[] = {
        {"system password check", false, {IDD_CHECK_KEY}},
        {"users", false, {IDD_CHECK_KEY, IDD_USERS}},
        {"new password file", true, {IDD_CHANGE_PASSWORD}},
    };
    for (const Case& c : cases) {
        WritePasswords("sys", {{"anna", "a1"}});
        MessageBoxScript boxes;
        if (c.fileGone) boxes.Expect(IDS_MAKE_PASSWORD_FILE, IDYES);
        DialogScript script;
        std::vector<bool> loginEnabled;
        // The step runs before the login is on screen, so it starts a timer and does not click
        // itself. With fileGone the file is deleted only now: the login has opened normally, and
        // the click then leads to the question about a new file.
        script.Then(IDD_LOGIN, [&](CDialog& dlg) {
            gShownLogin = dlg.m_hWnd;
            if (c.fileGone) ::DeleteFileA(KeyPath());
            ::SetTimer(nullptr, 0, 20, ClickUsersWhenShown);
        });
        for (size_t i = 0; i < c.dialogs.size(); ++i) {
            bool last = i + 1 == c.dialogs.size();
            // Every dialog but the last is confirmed with the system password, which opens the
            // next one. `last` is copied because it belongs to one turn of the loop, while the
            // variables captured by reference live until DoModal has returned.
            script.Then(c.dialogs[i], [&, last](CDialog& dlg) {
                loginEnabled.push_back(::IsWindowEnabled(gShownLogin) != FALSE);
                if (!last) {
                    SetText(dlg, IDC_LOGIN_PASSWORD, "sys");
                    DialogScript::Confirm(dlg);
                    return;
                }
                // The last dialog is cancelled, and the login's own Cancel is posted and not sent,
                // so that it is handled after this step has returned.
                DialogScript::Cancel(dlg);
                ::PostMessageA(gShownLogin, WM_COMMAND, IDCANCEL, 0);
            });
        }
        LoginDlg login;
        EXPECT_EQ(IDCANCEL, login.DoModal()) << c.what;
        EXPECT_TRUE(script.Done()) << c.what;
        EXPECT_TRUE(boxes.Done()) << c.what;
        // Compares the number of entries too: for the users case it must be exactly two times
        // false, one for each dialog.
        EXPECT_EQ(std::vector<bool>(c.dialogs.size(), false), loginEnabled) << c.what;
    }
    // The window is a local of this test, so the global pointer to it is cleared before it goes;
    // later tests would otherwise find a dead window.
    AfxSetMainWnd(nullptr);
    main.DestroyWindow();
}
