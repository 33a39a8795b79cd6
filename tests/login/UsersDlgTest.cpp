// The users dialog: lines of name and mask, adding, removing, the entry the password file
// cannot hold, and what reaches the file on OK and on cancel.
#include "tests/login/LoginFixture.h"
#include <algorithm>
#include "files/UsersDlg.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "forms/TextHelpers.h"

using namespace Drive;

namespace {
// One text per row in the order shown, each made of the name, a tab and the mask.
std::vector<CString> Lines(CDialog& dlg) { return Controls::ListLines(dlg.GetDlgItem(IDC_USERS_LIST)); }

// Returns after the click has been handled, including a message box it raised, so the list can be
// inspected at once. Whether the user was added is for the caller to check.
void Add(CDialog& dlg, const char* name, const char* password)
{
    SetText(dlg, IDC_USERS_NAME, name);
    SetText(dlg, IDC_USERS_PASSWORD, password);
    Click(dlg, IDC_USERS_ADD);
}

// The index counts from 0 in the sorted list, not in file order: with bo, anna and cecilia in the
// file, 1 selects bo.
void Select(CDialog& dlg, int index) { Controls::SelectLine(dlg, IDC_USERS_LIST, index); }

// Runs the users dialog with one step; the step confirms or cancels.
INT_PTR RunUsers(DialogScript::Step step)
{
    DialogScript script;
    script.Then(IDD_USERS, std::move(step));
    UsersDlg dlg;
    INT_PTR r = dlg.DoModal();
    // Checked here, after DoModal, so that a test whose dialog was never shown fails even if it
    // ignores the returned result.
    EXPECT_TRUE(script.Done());
    return r;
}

// The expected row for a user. The mask is the same constant for everyone, so a row tells nothing
// about the password, not even its length.
CString Mask(const char* name) { return CString(name) + "\t" + UsersDlg::kPasswordMask; }
}

// The file holds bo, anna, cecilia and the list must show anna, bo, cecilia. Remove stays disabled
// as long as no row is selected.
TEST_F(LoginTest, UsersAreListedByNameWithoutTheirPasswords)
{
    WritePasswords("sys", {{"bo", "b2"}, {"anna", "a1"}, {"cecilia", "c3"}});
    std::vector<CString> lines;
    bool removeEnabled = true;
    RunUsers([&](CDialog& dlg) {
        lines = Lines(dlg);
        removeEnabled = IsEnabled(dlg, IDC_USERS_REMOVE);
        DialogScript::Cancel(dlg);
    });
    EXPECT_EQ((std::vector<CString>{Mask("anna"), Mask("bo"), Mask("cecilia")}), lines);
    EXPECT_FALSE(removeEnabled);
}

// Row 1 of the sorted list is bo. Selecting it fills both fields, the password as plain text
// rather than as the mask.
TEST_F(LoginTest, SelectingAUserShowsItAndRemovingWritesTheRest)
{
    WritePasswords("sys", {{"bo", "b2"}, {"anna", "a1"}, {"cecilia", "c3"}});
    CString name, password;
    bool removeEnabled = false;
    EXPECT_EQ(IDOK, RunUsers([&](CDialog& dlg) {
        Click(dlg, IDC_USERS_REMOVE);  // nothing selected: nothing happens
        Select(dlg, 1);
        name = dlg.GetDlgItemText(IDC_USERS_NAME);
        password = dlg.GetDlgItemText(IDC_USERS_PASSWORD);
        removeEnabled = IsEnabled(dlg, IDC_USERS_REMOVE);
        Click(dlg, IDC_USERS_REMOVE);
        EXPECT_EQ((std::vector<CString>{Mask("anna"), Mask("cecilia")}), Lines(dlg));
        DialogScript::Confirm(dlg);
    }));
    EXPECT_STREQ("bo", name);
    EXPECT_STREQ("b2", password);
    EXPECT_TRUE(removeEnabled);
    // The remaining users come back in list order, anna before cecilia.
    EXPECT_EQ((UserList{{"anna", "a1"}, {"cecilia", "c3"}}), ReadPasswords());
    CString system;
    // Writing the users must leave the system password, kept in the same file, as it was.
    ASSERT_TRUE(PasswordFile().GetSystemPassword(system));
    EXPECT_STREQ("sys", system);
}

// One user in the file and five added give six. An entry with only a name or only a password is
// taken without a question; just the wholly empty one needs confirmation.
TEST_F(LoginTest, AddedUsersAreWrittenInListOrderAndDuplicatesKept)
{
    WritePasswords("sys", {{"bo", "b2"}});
    RunUsers([](CDialog& dlg) {
        Add(dlg, "anna", "a1");
        Add(dlg, "anna", "other");
        Add(dlg, "name only", "");
        Add(dlg, "", "password only");
        // The tab is also what separates name and mask in a row, so a name read back by splitting
        // the row would be cut to "Tab".
        Add(dlg, "Tab\tin name", "t");
        DialogScript::Confirm(dlg);
    });
    UserList users = ReadPasswords();
    ASSERT_EQ(6u, users.size());
    // The list sorts by its text; both "anna" lines are written.
    EXPECT_EQ(2, std::count_if(users.begin(), users.end(), [](const auto& u) { return u.first == "anna"; }));
    EXPECT_NE(users.end(), std::find(users.begin(), users.end(), std::make_pair(CString("anna"), CString("other"))));
    EXPECT_NE(users.end(), std::find(users.begin(), users.end(), std::make_pair(CString(""), CString("password only"))));
    EXPECT_NE(users.end(), std::find(users.begin(), users.end(), std::make_pair(CString("Tab\tin name"), CString("t"))));
}

// The file as an older program may have left it: a damaged record between users and a pair of
// 126 bytes. Adding a user through the dialog keeps all of them.
TEST_F(LoginTest, AddingAUserKeepsDamagedAndLongRecords)
{
    // Builds a record as name, zero byte, password, zero byte, filled up to the record size with
    // 0x33. Bytes beyond the size would be cut off by the resize.
    auto record = [](const std::string& name, const std::string& password) {
        std::string r = name + '\0' + password + '\0';
        r.resize(PasswordFile::kRecordSize, '\x33');
        return r;
    };
    // Without a single zero byte, neither a name nor a password ends inside this record.
    const std::string damaged(PasswordFile::kRecordSize, 'd');
    // 70 + 56 is 126 bytes, one more than the dialog accepts for a new entry, but a pair already
    // in the file must survive.
    const std::string longName(70, 'L'), longPassword(56, 'p');
    // The system password is the first record, stored with an empty name.
    const std::string bytes =
        record("", "sys") + damaged + record("Bo", "b") + record(longName, longPassword) + record("Test", "t");
    {
        // Written directly, because WritePasswords goes through PasswordFile and offers no way to
        // place a damaged record.
        HANDLE f = ::CreateFileA(KeyPath(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        DWORD done = 0;
        ::WriteFile(f, bytes.data(), DWORD(bytes.size()), &done, nullptr);
        ::CloseHandle(f);
    }
    size_t lines = 0;
    EXPECT_EQ(IDOK, RunUsers([&](CDialog& dlg) {
        lines = Lines(dlg).size();
        Add(dlg, "Ny", "n");
        DialogScript::Confirm(dlg);
    }));
    // Bo, the long pair and Test. Neither the system password nor the damaged record is listed.
    EXPECT_EQ(3u, lines);
    UserList users = ReadPasswords();
    EXPECT_EQ(4u, users.size());
    for (const char* name : {"Bo", "Test", "Ny"})
        EXPECT_NE(users.end(), std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.first == name; }))
            << name;
    EXPECT_NE(users.end(), std::find(users.begin(), users.end(),
                                     std::make_pair(CString(longName.c_str()), CString(longPassword.c_str()))));
    // The long pair must still be accepted as a login, not just be listed.
    EXPECT_TRUE(PasswordFile().CheckUser(longName.c_str(), longPassword.c_str()));
    // The damaged record is still in the file, byte for byte.
    HANDLE f = ::CreateFileA(KeyPath(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    // The buffer must hold more than six records; otherwise a file that had grown too far would be
    // cut to the buffer and look shorter than it is.
    std::string after(1024, '\0');
    DWORD got = 0;
    ::ReadFile(f, &after[0], DWORD(after.size()), &got, nullptr);
    ::CloseHandle(f);
    after.resize(got);
    // The five original records and the one for Ny.
    EXPECT_EQ(6u * PasswordFile::kRecordSize, after.size());
    EXPECT_NE(std::string::npos, after.find(damaged));
}

TEST_F(LoginTest, AnEmptyUserNeedsConfirmation)
{
    WritePasswords("sys", {});
    // IDNO comes first because both runs confirm and write the same file: the refusal leaves it
    // without users, so the second run starts empty and ends with exactly one line.
    for (int answer : {IDNO, IDYES}) {
        MessageBoxScript boxes;
        boxes.Expect(IDS_EMPTY_USER, answer);
        size_t lines = 0;
        RunUsers([&](CDialog& dlg) {
            Add(dlg, "", "");
            lines = Lines(dlg).size();
            DialogScript::Confirm(dlg);
        });
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(answer == IDYES ? 1u : 0u, lines);
    }
    EXPECT_EQ((UserList{{"", ""}}), ReadPasswords());
}

// The limit is 125 bytes for name and password together: 100 + 25 and 0 + 125 fit, while 100 + 26,
// 126 + 0 and 60 + 66 are refused. The last case shows that letters outside ASCII count one byte
// each here.
TEST_F(LoginTest, AnEntryTooLongForThePasswordFileIsRefusedAndNoUserIsLost)
{
    WritePasswords("sys", {{"anna", "a1"}, {"bo", "b2"}});
    const std::string name100(100, 'n');
    struct Case {
        std::string name, password;
        bool fits;
    } cases[] = {
        {name100, std::string(25, 'p'), true},
        {name100, std::string(26, 'p'), false},
        {std::string(126, 'n'), "", false},
        {"", std::string(125, 'p'), true},
        {std::string(60, '\xE5'), std::string(66, '\xF6'), false},
    };
    for (const Case& c : cases) {
        // Every case starts again from two users. "zorro" sorts after each added name, so a long
        // entry that spoiled what is written after it would show.
        WritePasswords("sys", {{"anna", "a1"}, {"zorro", "z9"}});
        MessageBoxScript boxes;
        if (!c.fits) boxes.Expect(IDS_USER_TOO_LONG);
        size_t lines = 0;
        RunUsers([&](CDialog& dlg) {
            Add(dlg, c.name.c_str(), c.password.c_str());
            lines = Lines(dlg).size();
            DialogScript::Confirm(dlg);
        });
        EXPECT_TRUE(boxes.Done());
        EXPECT_EQ(c.fits ? 3u : 2u, lines) << c.name.size() << "+" << c.password.size();
        UserList users = ReadPasswords();
        EXPECT_EQ(c.fits ? 3u : 2u, users.size());
        EXPECT_NE(users.end(), std::find(users.begin(), users.end(), std::make_pair(CString("zorro"), CString("z9"))));
        if (!c.fits) {
            // Stops here if no box was recorded, since the next line indexes the first call.
            ASSERT_EQ(1u, boxes.Calls().size());
            EXPECT_NE(-1, boxes.Calls()[0].text.Find("125"));
        }
    }
}

// Adding and removing change only the dialog's list until OK, so the file must be identical byte
// for byte. Row 0 is anna, also after cecilia has been added.
TEST_F(LoginTest, CancellingTheUsersDialogLeavesTheFileAlone)
{
    WritePasswords("sys", {{"anna", "a1"}, {"bo", "b2"}});
    std::string before = Bytes(KeyPath());
    EXPECT_EQ(IDCANCEL, RunUsers([](CDialog& dlg) {
        Add(dlg, "cecilia", "c3");
        Select(dlg, 0);
        Click(dlg, IDC_USERS_REMOVE);
        DialogScript::Cancel(dlg);
    }));
    EXPECT_EQ(before, Bytes(KeyPath()));
}

TEST_F(LoginTest, UsersDialogOnAMissingOrInvalidFileShowsMessage45)
{
    std::string odd(130, 'x');
    // The missing file has to be tried first: the fixture's new folder has no LOGIN.KEY, and the
    // invalid one written in the second round is not removed.
    for (bool present : {false, true}) {
        if (present) {
            ASSERT_TRUE(TempDir::WriteFile(KeyPath(), odd.data(), odd.size()));
        }
        MessageBoxScript boxes;
        boxes.Expect(IDS_PASSWORD_FILE_BAD);
        // The step does nothing, since the dialog ends itself with IDCANCEL after the message.
        EXPECT_EQ(IDCANCEL, RunUsers([](CDialog&) {}));
        EXPECT_TRUE(boxes.Done());
    }
}

TEST_F(LoginTest, UsersThatCannotBeSavedKeepTheDialogOpen)
{
    WritePasswords("sys", {{"anna", "a1"}});
    MessageBoxScript boxes;
    boxes.Expect(IDS_USERS_NOT_SAVED);
    EXPECT_EQ(IDCANCEL, RunUsers([&](CDialog& dlg) {
        Add(dlg, "bo", "b2");
        {
            // Another program holds the file shut.
            HANDLE held = ::CreateFileA(KeyPath(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            // The other handle was opened with share mode 0, so the save fails with a sharing
            // violation. It is closed only after PressOK has returned, which keeps the file shut
            // during the whole attempt.
            PressOK(dlg);
            ::CloseHandle(held);
        }
        // The unsaved user is still in the list, so the user could try OK again.
        EXPECT_EQ(2u, Lines(dlg).size());
        DialogScript::Cancel(dlg);
    }));
    EXPECT_TRUE(boxes.Done());
    // The system's reason comes first and the dialog's own message follows directly.
    EXPECT_STREQ(SystemErrorText(ERROR_SHARING_VIOLATION) + LoadStr(IDS_USERS_NOT_SAVED), boxes.Calls().at(0).text);
    // The failed save must not have cost the user who was already in the file.
    EXPECT_EQ((UserList{{"anna", "a1"}}), ReadPasswords());
}
