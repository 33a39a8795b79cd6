// A file of the data folder is the data folder's however its path is spelt (relative, in other
// letters' case, with "..") and whatever the case of its name on disk: "Spara" writes it there
// without the other-folder question.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/IndexFile.h"
#include "forms/Names.h"
#include "forms/SameFile.h"
#include "tests/common/CurrentFolder.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/PageEditbox.h"
#include "tests/shell/ShellFixture.h"

namespace {
// The names of the data files on disk in a folder.
std::vector<std::string> DataFileNames(const CString& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(folder + "*" + Names::DataExt, &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (::FindNextFileA(h, &found));
    ::FindClose(h);
    return names;
}

// The lines of "DATA.ZTI" keyed by id, in any case.
int IndexLinesFor(const char* id)
{
    CStringList all, found;
    SearchIndex(Names::DataIndex, all, found);
    int n = 0;
    for (POSITION p = found.GetHeadPosition(); p;) n += IndexFile::KeyOf(found.GetNext(p)).CompareNoCase(id) == 0;
    return n;
}
}

TEST_F(ShellFixture, AFileOfTheDataFolderIsSavedThereHoweverItsPathIsSpelt)
{
    CurrentFolder current(dir.Path());
    const CString files = dir / "FILES\\";
    struct Case {
        const char* id;     // the file as stored
        const char* onDisk; // its name on disk
        CString typed;      // the path it is opened by
    } cases[] = {
        {"T0000050", "T0000050.ZTD", "FILES\\T0000050.ZTD"},
        {"T0000051", "T0000051.ZTD", "files\\t0000051.ztd"},
        {"T0000052", "T0000052.ZTD", "FILES\\..\\Files\\T0000052.ZTD"},
        {"T0000053", "T0000053.ZTD", dir / "fIlEs\\T0000053.ZTD"},
        {"T0000054", "t0000054.ztd", dir / "FILES\\t0000054.ztd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.str());
        CString stored = SaveSampleFile(c.id, "1");
        ASSERT_TRUE(::MoveFileA(stored, files + c.onDisk));
        const std::vector<std::string> before = DataFileNames(files);
        ASSERT_TRUE(app.OpenDocumentFile(c.typed));
        EXPECT_TRUE(IsSameFile(doc->GetPathName(), files + c.onDisk));
        EXPECT_EQ(':', doc->GetPathName()[1]) << "the full path: " << doc->GetPathName().c_str();
        ASSERT_TRUE(Type(FirstEditbox(doc), '7'));
        CString typedValue = TextOf(FirstEditbox(doc));
        {
            MessageBoxScript boxes;  // no question, no failure
            EXPECT_TRUE(doc->OnFileSave());
            EXPECT_TRUE(boxes.Calls().empty());
        }
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(before, DataFileNames(files)) << "the same file, under its own name";
        DataFile saved;
        CString key, system, password;
        ASSERT_TRUE(saved.ReadHeader(files + c.onDisk, key, system, password, FALSE));
        EXPECT_STREQ(c.id, key) << "the key in capitals";
        ASSERT_TRUE(saved.Load(files + c.onDisk, FALSE));
        bool found = false;
        for (const auto& e : saved.GetMap().GetItems())
            if (e.second && typedValue == e.second->GetText()) found = true;
        EXPECT_TRUE(found) << "the edit was saved";
        EXPECT_EQ(1, IndexLinesFor(c.id));
    }
}
