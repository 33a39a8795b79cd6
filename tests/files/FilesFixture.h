// A program folder of its own for each test (FILES\, INDEX\, FORMS\), the computer letter set
// so that no file ID asks for it, and writers of data files byte by byte.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "files/ScrambleTable.h"
#include "forms/CDataMap.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TempDir.h"

// The program folder is one setting for the whole process. The object built last decides it, and
// destroying any of them clears it, so with two alive the earlier one cannot be used again once
// the later one has gone.
class ProgramFolder {
public:
    ProgramFolder()
    {
        ::CreateDirectoryA(dir_ / "FILES", nullptr);
        ::CreateDirectoryA(dir_ / "INDEX", nullptr);
        ::CreateDirectoryA(dir_ / "FORMS", nullptr);
        OverrideProgramDir(dir_.Path());
        Profile::WriteString("", Names::ComputerID, "Q");
    }
    ~ProgramFolder() { OverrideProgramDir(""); }
    const CString& Path() const { return dir_.Path(); }
    CString Files(const char* name) const { return dir_.Path() + Names::FilesDir + name; }
    // An empty name gives the folder itself with its trailing backslash, and "*" gives a search
    // pattern for its files.
    CString Index(const char* name) const { return dir_.Path() + Names::IndexDir + name; }
    CString Forms(const char* name) const { return dir_.Path() + Names::FormsDir + name; }

private:
    // Members are destroyed after the destructor's body, so the override is cleared before the
    // folder goes.
    TempDir dir_;
};

inline void WriteBytes(const CString& path, const std::string& bytes)
{
    // ASSERT_TRUE needs a function that returns void, and it ends just this helper: after a
    // failure the calling test goes on.
    ASSERT_TRUE(TempDir::WriteFile(path, bytes.data(), bytes.size())) << path.c_str();
}

// Scrambling is its own inverse.
inline std::string Scrambled(const std::string& plain)
{
    const ScrambleBytes& t = GetScrambleTable();
    std::string out = plain;
    // The table starts over after kScrambleTableSize bytes, so a byte's position in the file
    // decides its mask.
    for (size_t i = 0; i < out.size(); ++i) out[i] = char(BYTE(out[i]) ^ t[i % kScrambleTableSize]);
    return out;
}

// The plain bytes of a data file, built field by field.
struct PlainFile {
    std::string bytes;

    PlainFile& Raw(const std::string& s) { bytes += s; return *this; }
    // Highest byte first: 0x01020304 is stored as 01 02 03 04.
    PlainFile& Int(UINT v)
    {
        bytes += char(v >> 24);
        bytes += char(v >> 16);
        bytes += char(v >> 8);
        bytes += char(v);
        return *this;
    }
    PlainFile& Text(const std::string& s) { bytes += s; bytes += '\0'; return *this; }
    PlainFile& Header(const std::string& key = "A1B2C3D0", const std::string& password = "secret",
                      const std::string& system = "KD 375")
    {
        // The zero byte is added as a counted string, because a literal would end at it and add
        // nothing.
        Raw("<ZT_DATA>:").Raw(key).Raw(std::string(1, '\0')).Raw("\x01");
        std::string field = password;
        field += '\0';
        // Password, zero and filler make 128 bytes: "secret" takes 6 + 1 and leaves 121 of filler.
        field.resize(128, '\x5A');
        return Raw(field).Text(system);
    }
    PlainFile& Item(UINT flags, UINT address, UINT type, const std::string& text)
    {
        return Int(flags).Int(address).Int(type).Text(text);
    }
    // Call it last. The sum covers all bytes so far, the closing 1 included, but not itself.
    PlainFile& End()
    {
        Int(1);
        UINT sum = 0;
        for (char c : bytes) sum += BYTE(c);
        return Int(sum);
    }
    void WriteTo(const CString& path) const { WriteBytes(path, Scrambled(bytes)); }
};

// The top bit marks the address and the rest counts bits: FileOnly(100) is 0x80000000 + 800 =
// 0x80000320, while Device(2) is plain 16.
inline UINT FileOnly(UINT byte, UINT bit = 0) { return 0x80000000u | (byte * 8 + bit); }
inline UINT Device(UINT byte, UINT bit = 0) { return byte * 8 + bit; }

inline DataItem* AddItem(CDataMap& map, UINT address, BYTE type, BYTE flags, const char* text)
{
    BitAddress a;
    // An address with the top bit set turns negative as an int, but its bits stay the same.
    a.SetValue(int(address));
    DataItem* item = map.GetOrCreate(a);
    item->type = type;
    item->flags = flags;
    item->SetText(text);
    return item;
}

// Every item as "address/type/flags/text" in map order.
inline std::vector<std::string> Describe(const CDataMap& map)
{
    std::vector<std::string> out;
    for (const auto& e : map.GetItems()) {
        if (!e.second) continue;
        char head[64];
        wsprintfA(head, "%08X/%u/%u/", UINT(e.first), e.second->type, e.second->flags);
        out.push_back(std::string(head) + e.second->GetText());
    }
    return out;
}
