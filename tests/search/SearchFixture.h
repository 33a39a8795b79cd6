// A program folder with data files saved as the program saves them (so "DATA.ZTI" lists them):
// indexed customer texts and values that only a search without the index finds.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/ResultLists.h"
#include "tests/files/FilesFixture.h"

class SearchFolder : public ProgramFolder {
public:
    // FILES\<key>.ZTD with the indexed texts (flag 2, file-only) and the other values (device items).
    CString Save(const char* key, std::initializer_list<const char*> indexed,
                 std::initializer_list<const char*> others = {})
    {
        CDataMap map;
        UINT byte = 100;
        for (const char* text : indexed) AddItem(map, FileOnly(byte++), 5, 2, text);
        byte = 0;
        for (const char* text : others) AddItem(map, Device(byte += 16), 5, 0, text);
        CString path = Files(key) + ".ZTD";
        DataFile file;
        EXPECT_TRUE(file.Save(path, "KD 375", "system", map, FALSE)) << key;
        return path;
    }
};

inline std::vector<std::string> Keys(const CStringList& lines)
{
    std::vector<std::string> keys;
    for (POSITION p = lines.GetHeadPosition(); p;) keys.push_back(IndexFile::KeyOf(lines.GetNext(p)).str());
    return keys;
}

inline CStringList Words(std::initializer_list<const char*> words)
{
    CStringList list;
    for (const char* w : words) list.AddTail(w);
    return list;
}

// The shared result lists are emptied before and after each test that uses them.
struct CleanResultLists {
    CleanResultLists() { Clear(); }
    ~CleanResultLists() { Clear(); }
    static void Clear()
    {
        for (CStringList& l : theResultLists) l.RemoveAll();
    }
};
