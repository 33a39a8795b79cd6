/*
 * Checks PasswordFile on LOGIN.KEY files that are written byte by byte or by the class itself. The
 * file is a row of 128-byte records, each with a name, a zero, a password, a zero and filler.
 * Record 0 has an empty name and holds the system password; users start at record 1.
 * SetSystemPassword creates the file or mends it, and WriteUsers needs a readable record 0 to be
 * there already, so the tests call or prepare them in that order. Contents are compared both
 * through the class and as raw bytes.
 */
#include <gtest/gtest.h>
#include "files/PasswordFile.h"
#include "tests/common/TestDisks.h"
#include <memory>
#include "tests/files/FilesFixture.h"

namespace {
// Two zeros are added, so names and passwords of up to 126 bytes together fit; anything longer
// would be cut by resize. Record("anna", "1") has 7 bytes of content and 121 of filler. The filler
// is not zero, so a missing terminator is not hidden by padding.
std::string Record(const std::string& name, const std::string& password, char filler = '\x77')
{
    std::string r = name + '\0' + password + '\0';
    r.resize(PasswordFile::kRecordSize, filler);
    return r;
}

CStringList List(std::initializer_list<const char*> items)
{
    CStringList list;
    for (const char* i : items) list.AddTail(i);
    return list;
}

std::vector<std::string> Items(const CStringList& list)
{
    std::vector<std::string> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p).str());
    return out;
}

struct Users {
    std::vector<std::string> names, passwords;
    bool read = false;
};

// Uses a PasswordFile of its own, so the result comes from the disk and not from the object under
// test. A name and its password have the same position in the two lists.
Users ReadAll()
{
    CStringList n, p;
    Users u;
    // The lists are returned even when reading fails, so tests that depend on success check read
    // as well.
    u.read = PasswordFile().ReadUsers(n, p) != FALSE;
    u.names = Items(n);
    u.passwords = Items(p);
    return u;
}

CString KeyPath(const ProgramFolder& folder) { return folder.Path() + "LOGIN.KEY"; }
}

TEST(PasswordFile, MissingFileFailsEverything)
{
    ProgramFolder folder;
    PasswordFile pf;
    CString pw;
    CStringList n, p;
    EXPECT_FALSE(pf.IsValid());
    EXPECT_FALSE(pf.GetSystemPassword(pw));
    EXPECT_FALSE(pf.ReadUsers(n, p));
    // Users cannot be written without a record 0 in front of them, so this call must not create
    // the file; the last check confirms that it did not.
    EXPECT_FALSE(pf.WriteUsers(List({"a"}), List({"b"})));
    EXPECT_FALSE(pf.CheckUser("", ""));
    EXPECT_FALSE(pf.ChangePassword("a", "b", "c"));
    EXPECT_FALSE(FileExists(KeyPath(folder)));
}

TEST(PasswordFile, EmptyFileIsValidButHasNoSystemPassword)
{
    ProgramFolder folder;
    WriteBytes(KeyPath(folder), "");
    PasswordFile pf;
    CString pw;
    // Validity goes by the size: 0 is a multiple of 128. There is still no record 0 to read a
    // password from.
    EXPECT_TRUE(pf.IsValid());
    EXPECT_FALSE(pf.GetSystemPassword(pw));
}

TEST(PasswordFile, NewSystemPasswordMakesRecordZero)
{
    ProgramFolder folder;
    PasswordFile pf;
    ASSERT_TRUE(pf.SetSystemPassword("Syst\xE9m"));
    std::string bytes = Bytes(KeyPath(folder));
    ASSERT_EQ(128u, bytes.size());
    // The empty name leaves a zero in front, then come six characters and the closing zero, 8
    // bytes in all. The length is given because the literal starts with a zero.
    EXPECT_EQ(std::string("\0Syst\xE9m\0", 8), bytes.substr(0, 8));
    CString pw;
    EXPECT_TRUE(pf.IsValid());
    ASSERT_TRUE(pf.GetSystemPassword(pw));
    EXPECT_STREQ("Syst\xE9m", pw);
    Users u = ReadAll();
    EXPECT_TRUE(u.read);
    EXPECT_TRUE(u.names.empty());
    // Record 0 is no user.
    EXPECT_FALSE(pf.CheckUser("", "Syst\xE9m"));
}

// Setting the system password is the way to repair a file: it replaces record 0 whatever it held,
// keeps the whole records after it and cuts off an incomplete tail.
TEST(PasswordFile, SystemPasswordKeepsTheUsersAndMendsADamagedFile)
{
    ProgramFolder folder;
    struct {
        const char* what;
        std::string before;
        // Whole records that remain: 128 + 128 + 7 bytes of "garbage" become 256, while the 5
        // bytes of "short" become a single new record of 128.
        size_t sizeAfter;
        std::vector<std::string> users;
    } cases[] = {
        {"valid", Record("", "old") + Record("anna", "1"), 256, {"anna"}},
        {"incomplete last record", Record("", "old") + Record("anna", "1") + "garbage", 256, {"anna"}},
        {"shorter than a record", "short", 128, {}},
        {"record 0 without terminator", std::string(128, 'x') + Record("bo", "2") + "x", 256, {"bo"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(KeyPath(folder), c.before);
        PasswordFile pf;
        ASSERT_TRUE(pf.SetSystemPassword("new"));
        std::string after = Bytes(KeyPath(folder));
        EXPECT_EQ(c.sizeAfter, after.size());
        EXPECT_TRUE(pf.IsValid());
        if (c.sizeAfter > 128) {
            // The user records must be the same byte for byte, filler included, not just give the
            // same names.
            EXPECT_EQ(c.before.substr(128, c.sizeAfter - 128), after.substr(128));
        }
        CString pw;
        EXPECT_TRUE(pf.GetSystemPassword(pw));
        EXPECT_STREQ("new", pw);
        EXPECT_EQ(c.users, ReadAll().names);
    }
}

TEST(PasswordFile, PairsUpTo125CharactersFit)
{
    ProgramFolder folder;
    PasswordFile pf;
    ASSERT_TRUE(pf.SetSystemPassword(std::string(125, 's').c_str()));
    // Byte 0 ends the empty name, so the 125 characters fill bytes 1 to 125. Byte 126 is the
    // closing zero, which leaves one byte of filler.
    EXPECT_EQ('s', Bytes(KeyPath(folder))[125]);
    std::string before = Bytes(KeyPath(folder));
    EXPECT_FALSE(pf.SetSystemPassword(std::string(126, 't').c_str()));
    // A refusal has to come before the first write; the old password is still in the file.
    EXPECT_EQ(before, Bytes(KeyPath(folder)));

    // 60 + 65 = 125 reaches the limit exactly. The limit is on name and password together, so one
    // more character in the password is refused below and the old one stays valid.
    std::string name(60, 'n'), pw(65, 'p');
    ASSERT_TRUE(pf.WriteUsers(List({name.c_str()}), List({pw.c_str()})));
    EXPECT_TRUE(pf.CheckUser(name.c_str(), pw.c_str()));
    EXPECT_FALSE(pf.ChangePassword(name.c_str(), pw.c_str(), (pw + "x").c_str()));
    EXPECT_TRUE(pf.CheckUser(name.c_str(), pw.c_str()));
}

TEST(PasswordFile, UsersRoundTripInOrder)
{
    ProgramFolder folder;
    PasswordFile pf;
    ASSERT_TRUE(pf.SetSystemPassword("sys"));
    // Neither an empty user nor a repeated name is dropped or merged, because the administrator's
    // list has to come back as it was written.
    ASSERT_TRUE(pf.WriteUsers(List({"Anna", "\xC5ke \xD6stberg", "", "Anna"}), List({"a1", "\xE5\xE4\xF6", "", "a2"})));
    Users u = ReadAll();
    EXPECT_EQ((std::vector<std::string>{"Anna", "\xC5ke \xD6stberg", "", "Anna"}), u.names);
    EXPECT_EQ((std::vector<std::string>{"a1", "\xE5\xE4\xF6", "", "a2"}), u.passwords);
    // Record 0 and four users.
    EXPECT_EQ(5u * 128, Bytes(KeyPath(folder)).size());
    EXPECT_TRUE(pf.CheckUser("Anna", "a1"));
    EXPECT_TRUE(pf.CheckUser("Anna", "a2"));   // either record of the name
    // Matches the third user written, whose name and password are both empty. Record 0 also has an
    // empty name, but its password is "sys".
    EXPECT_TRUE(pf.CheckUser("", ""));         // the empty user
    EXPECT_FALSE(pf.CheckUser("anna", "a1"));  // case counts
    EXPECT_FALSE(pf.CheckUser("Anna", "A1"));
    CString pw;
    EXPECT_TRUE(pf.GetSystemPassword(pw));
    EXPECT_STREQ("sys", pw);

    // Fewer users cut the file; none leaves record 0 alone.
    ASSERT_TRUE(pf.WriteUsers(List({"Bo"}), List({"b"})));
    EXPECT_EQ(256u, Bytes(KeyPath(folder)).size());
    ASSERT_TRUE(pf.WriteUsers(List({}), List({})));
    EXPECT_EQ(128u, Bytes(KeyPath(folder)).size());
    EXPECT_TRUE(pf.GetSystemPassword(pw));
    EXPECT_STREQ("sys", pw);
}

TEST(PasswordFile, WritingUsersNeverDropsOne)
{
    ProgramFolder folder;
    PasswordFile pf;
    ASSERT_TRUE(pf.SetSystemPassword("sys"));
    ASSERT_TRUE(pf.WriteUsers(List({"Anna", "Bo"}), List({"a", "b"})));
    std::string before = Bytes(KeyPath(folder));
    // With the empty password this makes 126 characters, one more than a new pair may have.
    std::string tooLong(126, 'x');
    // A pair that cannot be stored in the middle of the list: nothing is written.
    EXPECT_FALSE(pf.WriteUsers(List({"Anna", tooLong.c_str(), "Cilla"}), List({"a", "", "c"})));
    EXPECT_EQ(before, Bytes(KeyPath(folder)));
    // Lists of different lengths are no pairs.
    EXPECT_FALSE(pf.WriteUsers(List({"Anna", "Bo"}), List({"a"})));
    EXPECT_EQ(before, Bytes(KeyPath(folder)));
    // A record 0 that cannot be read is not thrown away with the users after it.
    std::string damaged = std::string(128, 'x') + before.substr(128);
    WriteBytes(KeyPath(folder), damaged);
    EXPECT_FALSE(pf.WriteUsers(List({"Cilla"}), List({"c"})));
    EXPECT_EQ(damaged, Bytes(KeyPath(folder)));
}

TEST(PasswordFile, WritingTheSameUsersKeepsTheContent)
{
    ProgramFolder folder;
    PasswordFile pf;
    ASSERT_TRUE(pf.SetSystemPassword("sys"));
    ASSERT_TRUE(pf.WriteUsers(List({"Anna", "Bo"}), List({"a", "b"})));
    std::string first = Bytes(KeyPath(folder));
    ::Sleep(1100);  // the filler is seeded with the time in seconds
    ASSERT_TRUE(pf.WriteUsers(List({"Anna", "Bo"}), List({"a", "b"})));
    std::string second = Bytes(KeyPath(folder));
    EXPECT_EQ(first.substr(0, 128), second.substr(0, 128));  // record 0 is kept as it was
    // Users get fresh filler at each write, so the bytes differ although names and passwords are
    // equal. Comparing raw files therefore says nothing about whether the users changed.
    EXPECT_NE(first, second);
    EXPECT_EQ((std::vector<std::string>{"Anna", "Bo"}), ReadAll().names);
}

TEST(PasswordFile, ChangePasswordRewritesTheFirstMatchInPlace)
{
    ProgramFolder folder;
    WriteBytes(KeyPath(folder), Record("", "sys") + Record("Anna", "a") + Record("Bo", "b") + Record("Anna", "a"));
    PasswordFile pf;
    EXPECT_FALSE(pf.ChangePassword("Anna", "wrong", "new"));
    // The name and password do match record 0, so this would succeed if the search began there
    // instead of at record 1.
    EXPECT_FALSE(pf.ChangePassword("", "sys", "new"));  // record 0 is no user
    ASSERT_TRUE(pf.ChangePassword("Anna", "a", "ny"));
    Users u = ReadAll();
    EXPECT_EQ((std::vector<std::string>{"Anna", "Bo", "Anna"}), u.names);
    // Two records match "Anna" with "a". The first gets the new password and the other keeps the
    // old one, which still logs in.
    EXPECT_EQ((std::vector<std::string>{"ny", "b", "a"}), u.passwords);
    EXPECT_EQ(512u, Bytes(KeyPath(folder)).size());
}

// A damaged record hides only itself: the users after it log in, and rewriting the users keeps
// its bytes as they were (after the users written).
TEST(PasswordFile, AnUnreadableRecordIsPassedOverAndKept)
{
    ProgramFolder folder;
    // The name is ended, but the 125 bytes after it hold no second zero, so the password has no
    // end. The size is still exactly 128, so the records behind it keep their places.
    const std::string damaged = std::string("Bo\0", 3) + std::string(125, 'b');
    WriteBytes(KeyPath(folder), Record("", "sys") + Record("Anna", "a") + damaged + Record("Cilla", "c"));
    PasswordFile pf;
    Users u = ReadAll();
    EXPECT_TRUE(u.read);
    EXPECT_EQ((std::vector<std::string>{"Anna", "Cilla"}), u.names);
    EXPECT_TRUE(pf.CheckUser("Anna", "a"));
    EXPECT_TRUE(pf.CheckUser("Cilla", "c"));
    ASSERT_TRUE(pf.ChangePassword("Cilla", "c", "x"));
    EXPECT_TRUE(pf.CheckUser("Cilla", "x"));
    // Record 2 begins at 2 * 128 = 256. Changing the record after it must not touch it.
    EXPECT_EQ(damaged, Bytes(KeyPath(folder)).substr(256, 128));

    ASSERT_TRUE(pf.WriteUsers(List({"Cilla", "Dan"}), List({"x", "d"})));
    std::string after = Bytes(KeyPath(folder));
    ASSERT_EQ(512u, after.size());
    // Order after the rewrite: record 0, Cilla, Dan, and the damaged record at 3 * 128 = 384. Anna
    // is not in the new list and is gone.
    EXPECT_EQ(damaged, after.substr(384, 128));
    EXPECT_EQ((std::vector<std::string>{"Cilla", "Dan"}), ReadAll().names);

    // A size that is no multiple of 128 makes the file invalid; the records before still read.
    WriteBytes(KeyPath(folder), Record("", "sys") + Record("Anna", "a") + "xx");
    EXPECT_FALSE(pf.IsValid());
    EXPECT_EQ((std::vector<std::string>{"Anna"}), ReadAll().names);
}

// An older program stored name and password of 126 bytes together (no filler byte): such a user
// logs in, and later rewrites keep the record as it is instead of failing.
TEST(PasswordFile, AStoredPairOf126BytesSurvivesEveryRewrite)
{
    ProgramFolder folder;
    // 60 + 66 characters and two zeros fill the 128 bytes exactly. That is one character more than
    // WriteUsers takes for a new pair.
    const std::string name(60, 'n'), password(66, 'p');
    const std::string full = Record(name, password);
    ASSERT_EQ(128u, full.size());
    WriteBytes(KeyPath(folder), Record("", "sys") + full + Record("Bo", "b"));
    PasswordFile pf;
    EXPECT_TRUE(pf.CheckUser(name.c_str(), password.c_str()));
    Users u = ReadAll();
    ASSERT_EQ(2u, u.names.size());
    EXPECT_EQ(name, u.names[0]);
    EXPECT_EQ(password, u.passwords[0]);

    // The long pair moves from record 1 to record 2, so the stored bytes have to be found by name
    // and password, not by position.
    ASSERT_TRUE(pf.WriteUsers(List({"Bo", name.c_str(), "Ny"}), List({"b", password.c_str(), "n"})));
    std::string after = Bytes(KeyPath(folder));
    ASSERT_EQ(512u, after.size());
    // Record 2 starts at 256 and is identical to the old one.
    EXPECT_EQ(full, after.substr(256, 128));
    EXPECT_EQ((std::vector<std::string>{"Bo", name, "Ny"}), ReadAll().names);
    ASSERT_TRUE(pf.WriteUsers(List({name.c_str()}), List({password.c_str()})));
    EXPECT_EQ(full, Bytes(KeyPath(folder)).substr(128));
    // A new pair of that length still cannot be stored, and a second copy has no record to keep.
    EXPECT_FALSE(pf.WriteUsers(List({name.c_str(), (name + "x").c_str()}), List({password.c_str(), password.substr(1).c_str()})));
    // One stored record serves one entry of the list.
    EXPECT_FALSE(pf.WriteUsers(List({name.c_str(), name.c_str()}), List({password.c_str(), password.c_str()})));
    EXPECT_EQ(full, Bytes(KeyPath(folder)).substr(128));
}

TEST(PasswordFile, AFileHeldElsewhereFailsEverything)
{
    ProgramFolder folder;
    WriteBytes(KeyPath(folder), Record("", "sys") + Record("Anna", "a"));
    std::string before = Bytes(KeyPath(folder));
    // Share mode 0 keeps the class from opening the file even for reading, so the checks below
    // expect a plain failure from each call, logins included.
    HANDLE held = ::CreateFileA(KeyPath(folder), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    PasswordFile pf;
    CString pw;
    CStringList n, p;
    EXPECT_FALSE(pf.IsValid());
    EXPECT_FALSE(pf.GetSystemPassword(pw));
    EXPECT_FALSE(pf.SetSystemPassword("x"));
    EXPECT_FALSE(pf.ReadUsers(n, p));
    // Even an empty list, which would just cut the file after record 0, is refused.
    EXPECT_FALSE(pf.WriteUsers(List({}), List({})));
    EXPECT_FALSE(pf.CheckUser("Anna", "a"));
    EXPECT_FALSE(pf.ChangePassword("Anna", "a", "b"));
    ::CloseHandle(held);
    EXPECT_EQ(before, Bytes(KeyPath(folder)));
}

// A password file that may only be read (marked read-only by an administrator, on a
// write-protected medium) still lets everyone log in; every write is refused with the system's
// reason and leaves it as it was.
TEST(PasswordFile, AFileThatMayOnlyBeReadLogsInAndRefusesWritesWithTheReason)
{
    for (ReadOnlyWay way : kReadOnlyWays) {
        SCOPED_TRACE(NameOf(way));
        const DWORD reason = RefusalOf(way);
        ProgramFolder folder;
        WriteBytes(KeyPath(folder), Record("", "sys") + Record("Anna", "a"));
        const std::string before = Bytes(KeyPath(folder));
        // Held by pointer so that the protection can be lifted in the middle of the test. It is
        // set up after the file has been written, which would otherwise be refused too.
        auto readOnly = std::make_unique<ReadOnlyFiles>(way, std::vector<CString>{KeyPath(folder)});
        PasswordFile pf;
        CString pw;
        EXPECT_TRUE(pf.IsValid());
        EXPECT_TRUE(pf.GetSystemPassword(pw));
        EXPECT_STREQ("sys", pw);
        EXPECT_TRUE(pf.CheckUser("Anna", "a"));
        EXPECT_EQ(std::vector<std::string>{"Anna"}, ReadAll().names);

        EXPECT_FALSE(pf.SetSystemPassword("x"));
        // GetSystemError is read straight after each refused write, as it belongs to the call
        // before it.
        EXPECT_EQ(reason, pf.GetSystemError());
        EXPECT_FALSE(pf.WriteUsers(List({"Bo"}), List({"b"})));
        EXPECT_EQ(reason, pf.GetSystemError());
        EXPECT_FALSE(pf.ChangePassword("Anna", "a", "b"));
        EXPECT_EQ(reason, pf.GetSystemError());
        // Lifts the protection before the final comparison and before the folder is removed.
        readOnly.reset();
        EXPECT_EQ(before, Bytes(KeyPath(folder)));
    }
}
