// A program folder of its own for each test (FILES\, INDEX\ and LOGIN.KEY), the login's
// process-wide texts emptied, and functions that drive dialogs and write fixtures.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "files/DataFile.h"
#include "files/LoginDlg.h"
#include "files/PasswordFile.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/CDialog.h"
#include "tests/common/ControlDrive.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TempDir.h"

// Drives a dialog's controls as the keyboard and the mouse would, synchronously.
namespace Drive {
// The dialog's window must exist, so this belongs in a script step that runs while DoModal is
// open.
inline void SetText(CDialog& dlg, int id, const char* text) { ::SetDlgItemTextA(dlg.m_hWnd, id, text); }
using Controls::Click;
// SendMessage returns only when the OK handler has finished, message boxes included. The dialog
// may still be open afterwards if the handler refused the input, so a step can correct a field and
// press again.
inline void PressOK(CDialog& dlg) { dlg.SendMessage(WM_COMMAND, IDOK, 0); }
inline bool IsEnabled(CDialog& dlg, int id) { return Controls::Enabled(dlg.m_hWnd, id); }
}

using UserList = std::vector<std::pair<CString, CString>>;

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PasswordFile::GetPath() must lead to the same LOGIN.KEY as KeyPath(), because tests
        // write through one and look at the result through the other.
        OverrideProgramDir(dir_.Path());
        ::CreateDirectoryA(FilesDir(), nullptr);
        ::CreateDirectoryA(dir_ / Names::IndexDir, nullptr);
        CurrentUserName.Empty();
        CurrentUserPassword.Empty();
        SystemPassword.Empty();
        // A candidate left by an earlier test would let CheckTempKey accept a mark without showing
        // its dialog.
        TempKeyList.RemoveAll();
    }
    // dir_ is destroyed only after TearDown, so the override stops pointing at the folder before
    // the folder object goes.
    void TearDown() override { OverrideProgramDir(CString()); }

    CString FilesDir() const { return dir_ / Names::FilesDir; }
    CString KeyPath() const { return dir_ / Names::LoginFile; }
    // The name is appended without a separator, so Names::FilesDir has to end in a backslash.
    CString DataPath(const char* name) const { return FilesDir() + name; }

    // A failed ASSERT leaves only this function; the calling test goes on with whatever was
    // written.
    static void WritePasswords(const CString& system, const UserList& users)
    {
        PasswordFile file;
        ::DeleteFileA(PasswordFile::GetPath());
        // The file has just been deleted, so this call has to succeed with no file present.
        ASSERT_TRUE(file.SetSystemPassword(system));
        CStringList names, passwords;
        for (const auto& u : users) {
            names.AddTail(u.first);
            passwords.AddTail(u.second);
        }
        ASSERT_TRUE(file.WriteUsers(names, passwords));
    }

    // A failed read gives an empty list, the same result as a file without users.
    static UserList ReadPasswords()
    {
        CStringList names, passwords;
        UserList users;
        if (!PasswordFile().ReadUsers(names, passwords)) return users;
        // The two lists are parallel: entries at the same position make one user.
        for (POSITION n = names.GetHeadPosition(), p = passwords.GetHeadPosition(); n && p;) {
            const CString& name = names.GetNext(n);
            users.emplace_back(name, passwords.GetNext(p));
        }
        return users;
    }

    // A data file of FILES\ with a few items, two of them indexed.
    void MakeDataFile(const char* name, const CString& mark, const char* value = "Kalle")
    {
        CDataMap map;
        BitAddress a;
        a.Set(FALSE, 16, 0);
        DataItem* item = map.GetOrCreate(a);
        item->type = 1;
        item->SetText("3F");
        a.Set(TRUE, 10000, 0);
        item = map.GetOrCreate(a);
        // Flagged items supply the index line after the file's title: B0000001.ZTD with the value
        // "Lisa" gives "B0000001", "Lisa" and "Storgatan 1" separated by tabs. The unflagged "3F"
        // does not appear there.
        item->flags = DataItem::kIndexFlag;
        item->SetText(value);
        a.Set(TRUE, 20000, 0);
        item = map.GetOrCreate(a);
        item->flags = DataItem::kIndexFlag;
        item->SetText("Storgatan 1");
        ASSERT_TRUE(DataFile().Save(DataPath(name), "KD 375", mark, map, FALSE)) << name;
    }

    // The mark of a data file, or "<unreadable>".
    CString MarkOf(const char* name) const
    {
        CString key, system, mark;
        return DataFile().ReadHeader(DataPath(name), key, system, mark, FALSE) ? mark : CString("<unreadable>");
    }

    TempDir dir_;
};
