// Converter scripts: the list of files beside the program, finding one by system names, and
// running a script on an image. Scripts are outside input: texts outside the text area, unknown
// operations, copies longer than 512 bytes and shifts or counts beyond a byte are refused before
// anything runs; addresses outside the image and bytes missing at the end run as blank reads,
// dropped writes and zeros.
#include <gtest/gtest.h>
#include <functional>
#include <type_traits>
#include "forms/ByteImage.h"
#include "forms/ConverterList.h"
#include "forms/FileHelpers.h"
#include "tests/common/TempDir.h"
#include "tests/conversions/CnvWriter.h"

namespace {
// Takes converter scripts from file to result. CnvWriter builds a script's bytes and Put writes
// them into the Convert folder of a temporary program directory. The tests then list them with
// LoadConverters or LoadConverterFile and look them up with FindConverter, or run them with
// ByteImage::ApplyConverter and compare single bytes. The list hangs on the global theConverters,
// so the fixture empties it after each test. The expected bytes rest on one model: operations read
// the source as it was and write into a new image of 0xFF bytes, and a refusal leaves the image
// untouched.
const char* kKd = "KD 375 v1.20";
const char* kOstavik = "Ostavik v2.01";

// Points the program directory at a temporary one, so that the tests see just the scripts they put
// there themselves. SetUp makes Convert, the folder Put writes into.
class ConverterFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        OverrideProgramDir(dir_.Path());
        ::CreateDirectoryA(dir_ / "Convert", nullptr);
    }
    void TearDown() override
    {
        // The list is global and outlives the fixture; entries left in it would upset the tests
        // that expect a null list or count the entries.
        FreeConverters();
        OverrideProgramDir("");
    }
    // Writes or replaces a file in Convert and returns its full path, but lists nothing: for that
    // a test calls LoadConverters or LoadConverterFile afterwards.
    CString Put(const char* name, const std::vector<BYTE>& bytes)
    {
        CString path = dir_ / "Convert\\" + name;
        TempDir::WriteFile(path, bytes.data(), bytes.size());
        return path;
    }
    TempDir dir_;
};

// Turns a result into its name, so that a failed comparison prints words instead of a number. The
// result is the index, so the names must stand in the order of ConverterCheck's values, and a new
// value needs its name at the same place.
const char* CheckName(ConverterCheck c)
{
    static const char* names[] = {"Ok",           "CannotOpen",      "TooLarge",         "ShortHeader",
                                  "BadMagic",     "BadTextLength",   "ShortTextArea",    "TextOutsideArea",
                                  "TextNotEnded", "BadLength",       "ShiftOutsideByte", "BadConditionChain",
                                  "UnknownOperation"};
    return names[int(c)];
}

// A script with every operation.
CnvWriter FullScript()
{
    CnvWriter w(kKd, kOstavik);
    // Bits takes source address, source shift, target address, target shift and bit count. If and
    // And take address, mask and wanted value; Then takes address, bits to clear and bits to set.
    w.Copy(0x10, 0x2010, 16)
        .Bits(0x20, 4, 0x2020, 0, 4)
        .If(0x30, 0x0F, 0x05)
        .And(0x31, 0xFF, 0xAA)
        .Then(0x2030, 0xF0, 0x03)
        .End();
    return w;
}

// Both conditions of FullScript hold for these values: 0x15 & 0x0F is 0x05, and 0xAA & 0xFF is
// 0xAA. The nibbles of 0xAB differ, which shows which of them a bit copy took.
void FillSource(ByteImage& img)
{
    for (int i = 0; i < 16; ++i) img.At(0x10 + i) = BYTE(i);
    img.At(0x20) = 0xAB;
    img.At(0x30) = 0x15;
    img.At(0x31) = 0xAA;
}
}

TEST_F(ConverterFiles, NoFolderOrNoFilesGivesAnEmptyList)
{
    TempDir::RemoveTree(dir_ / "Convert\\");
    LoadConverters();
    EXPECT_EQ(nullptr, theConverters);
    ::CreateDirectoryA(dir_ / "Convert", nullptr);
    // The bytes are a valid script, so nothing but the file's extension can keep it off the list.
    Put("readme.txt", FullScript().Bytes());
    LoadConverters();
    EXPECT_EQ(nullptr, theConverters);
    EXPECT_FALSE(FindConverter(kKd, kOstavik, nullptr));
}

TEST_F(ConverterFiles, FindsByTheFirst13Characters)
{
    // The source name has 12 characters up to "v1.20", so the 13th is the space after it and
    // "build 7" is not compared. The target name is exactly 13 long, so " beta" does not count
    // either.
    CnvWriter w("KD 375 v1.20 build 7", "Ostavik v2.01");
    w.Blank(0x200).SystemId(-1).End();
    CString path = Put("ConvertA.cnv", w.Bytes());
    ::CreateDirectoryA(dir_ / "Convert\\folder.cnv", nullptr); // folders are not scripts
    LoadConverters();
    ConverterInfo found;
    ASSERT_TRUE(FindConverter("KD 375 v1.20 build 9", "Ostavik v2.01 beta", &found));
    EXPECT_STREQ(path, found.path);
    EXPECT_STREQ("Ostavik v2.01", found.targetName);
    EXPECT_STREQ("dst", found.targetText);
    EXPECT_EQ(0x200, found.blankAddress);
    EXPECT_EQ(-1, found.systemIdAddress);
    EXPECT_EQ(nullptr, found.next);
    EXPECT_FALSE(FindConverter("KD 375 v1.2", "Ostavik v2.01", &found)); // shorter: equal as a whole
    EXPECT_FALSE(FindConverter("Ostavik v2.01", "KD 375 v1.20", &found)); // one direction only
}

TEST_F(ConverterFiles, AmongSeveralForOnePairTheOneListedLastWins)
{
    Put("ConvertA.cnv", CnvWriter(kKd, kOstavik).Blank(0x100).Bytes());
    Put("ConvertB.cnv", CnvWriter(kKd, kOstavik).Blank(0x200).Bytes());
    Put("ConvertC.cnv", CnvWriter(kOstavik, kKd).Blank(0x300).Bytes());
    // The order of the listing is the file system's, so the expected winner is found by searching
    // the folder here and not assumed from the names. ConvertC.cnv converts the opposite way and
    // cannot win, though it is one of the three entries.
    CString last;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(dir_ / "Convert\\*.cnv", &fd);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    do {
        if (CString(fd.cFileName) != "ConvertC.cnv") last = fd.cFileName;
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    LoadConverters();
    int count = 0;
    for (ConverterInfo* c = theConverters; c; c = c->next) ++count;
    EXPECT_EQ(3, count);
    ConverterInfo found;
    ASSERT_TRUE(FindConverter(kKd, kOstavik, &found));
    EXPECT_STREQ(dir_ / "Convert\\" + last, found.path);
    FreeConverters();
    EXPECT_EQ(nullptr, theConverters);
}

TEST_F(ConverterFiles, HeaderLimits)
{
    // 512 is the longest text area allowed.
    std::vector<BYTE> full = CnvWriter(kKd, kOstavik).Bytes(512);
    EXPECT_EQ(ConverterCheck::Ok, LoadConverterFile(Put("ok512.cnv", full)));
    EXPECT_EQ(ConverterCheck::BadTextLength, LoadConverterFile(Put("l513.cnv", CnvWriter(kKd, kOstavik).Bytes(513))));
    // The header takes 40 bytes, so 39 is the longest file still too short for it.
    std::vector<BYTE> shortFile(full.begin(), full.begin() + 39);
    EXPECT_EQ(ConverterCheck::ShortHeader, LoadConverterFile(Put("short.cnv", shortFile)));
    EXPECT_EQ(ConverterCheck::BadMagic, LoadConverterFile(Put("magic.cnv", CnvWriter(kKd, kOstavik).Bytes(-1, "cnx"))));
    // The magic is four bytes with its NUL, so the first three being right is not enough.
    EXPECT_EQ(ConverterCheck::BadMagic, LoadConverterFile(Put("nonul.cnv", CnvWriter(kKd, kOstavik).Bytes(-1, "cnvX"))));
    EXPECT_EQ(ConverterCheck::CannotOpen, LoadConverterFile(dir_ / "Convert\\missing.cnv"));
    int count = 0;
    // Of the six loads above just ok512.cnv may have left an entry.
    for (ConverterInfo* c = theConverters; c; c = c->next) ++count;
    EXPECT_EQ(1, count);
}

namespace {
// One damaged script and the reason it must be refused for. bytes is a function, so a script is
// built when the test runs and not while the table is initialised.
struct RefusedCase {
    const char* what;
    std::function<std::vector<BYTE>()> bytes;
    ConverterCheck check;
};

// Adds no end operation: the script stops where ops stops, and reading on gives 0. The case of the
// conditions cut off before the action depends on this.
std::vector<BYTE> WithOp(const std::function<void(CnvWriter&)>& ops)
{
    CnvWriter w(kKd, kOstavik);
    ops(w);
    return w.Bytes();
}

// Overwrites four bytes from offset at, lowest byte first, so -3 is stored as FD FF FF FF. The
// caller keeps at + 4 within the bytes.
std::vector<BYTE> Patched(std::vector<BYTE> bytes, size_t at, int value)
{
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = BYTE(UINT(value) >> (8 * i));
    return bytes;
}

// Header offsets used here: 4 holds the length of the text area, 8 the place of the source name
// and 28 that of the second target text, both places counted from the start of the text area. The
// limits are tried from just outside: 513 bytes, 9 bits, shift 8.
const RefusedCase kRefused[] = {
    {"text length negative", [] { return Patched(CnvWriter(kKd, kOstavik).Bytes(), 4, -1); },
     ConverterCheck::BadTextLength},
    {"text area cut off",
     [] {
         auto b = CnvWriter(kKd, kOstavik).Bytes();
         // Leaves the 40 bytes of the header and five of the longer text area it announces.
         b.resize(45);
         return b;
     },
     ConverterCheck::ShortTextArea},
    {"source name past the area", [] { return Patched(CnvWriter(kKd, kOstavik).Bytes(), 8, 40); },
     ConverterCheck::TextOutsideArea},
    {"source name offset negative", [] { return Patched(CnvWriter(kKd, kOstavik).Bytes(), 8, -3); },
     ConverterCheck::TextOutsideArea},
    {"second target text past the area", [] { return Patched(CnvWriter(kKd, kOstavik).Bytes(), 28, 1000); },
     ConverterCheck::TextOutsideArea},
    {"text without its NUL",
     [] {
         CnvWriter w(kKd, kOstavik);
         int at = w.AddText("open");
         auto b = w.Bytes(at + 4); // the area ends right after "open"
         // The source name now starts inside the area, so its offset alone is no reason to refuse
         // it.
         return Patched(b, 8, at);
     },
     ConverterCheck::TextNotEnded},
    {"copy of 513 bytes", [] { return WithOp([](CnvWriter& w) { w.Copy(0, 0x1000, 513); }); },
     ConverterCheck::BadLength},
    {"bit copy of 9 bits", [] { return WithOp([](CnvWriter& w) { w.Bits(0, 0, 1, 0, 9); }); },
     ConverterCheck::ShiftOutsideByte},
    {"source shift 8", [] { return WithOp([](CnvWriter& w) { w.Bits(0, 8, 1, 0, 0); }); },
     ConverterCheck::ShiftOutsideByte},
    {"target shift 8", [] { return WithOp([](CnvWriter& w) { w.Bits(0, 0, 1, 8, 0); }); },
     ConverterCheck::ShiftOutsideByte},
    {"target shift 200", [] { return WithOp([](CnvWriter& w) { w.Bits(0, 0, 1, 200, 1); }); },
     ConverterCheck::ShiftOutsideByte},
    {"condition followed by neither 3 nor 2",
     [] { return WithOp([](CnvWriter& w) { w.Byte(3).Int(5).Byte(1).Byte(1).Byte(7); }); },
     ConverterCheck::BadConditionChain},
    {"conditions cut off before the action",  // the missing byte reads as 0
     [] { return WithOp([](CnvWriter& w) { w.Byte(3).Int(5).Byte(1).Byte(1).Byte(3).Int(6); }); },
     ConverterCheck::BadConditionChain},
    {"operation 4", [] { return WithOp([](CnvWriter& w) { w.Copy(0, 0, 1).Byte(4); }); },
     ConverterCheck::UnknownOperation},
    {"operation 0xFF", [] { return WithOp([](CnvWriter& w) { w.Byte(0xFF); }); }, ConverterCheck::UnknownOperation},
};
}

TEST_F(ConverterFiles, RefusedScriptsAreNeitherListedNorRun)
{
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.what);
        CString path = Put("ConvertX.cnv", c.bytes());
        // The script goes two ways, into the list and through ApplyConverter, and both must give
        // the same reason.
        EXPECT_STREQ(CheckName(c.check), CheckName(LoadConverterFile(path)));
        EXPECT_EQ(nullptr, theConverters);
        ByteImage img;
        FillSource(img);
        // Starts as Ok, so that a refusal which does not fill in its reason fails the comparison
        // below.
        ConverterCheck why = ConverterCheck::Ok;
        EXPECT_FALSE(img.ApplyConverter(path, &why));
        EXPECT_STREQ(CheckName(c.check), CheckName(why));
        EXPECT_EQ(0xAB, img.At(0x20)); // the image is as it was
        EXPECT_EQ(5, img.At(0x15));
    }
}

TEST_F(ConverterFiles, AScriptCutShortReadsTheMissingBytesAsZero)
{
    CnvWriter w(kKd, kOstavik);
    // The copy takes bytes 0 to 12; the conditional setting 13 to 33: operation byte, condition,
    // 3 at 20, condition, 2 at 27, action address at 28, clear mask at 32, set mask at 33.
    w.Copy(0x10, 0x2010, 16).If(0x30, 0x0F, 0x05).And(0x31, 0xFF, 0xAA).Then(0x2030, 0x0F, 0x0C).End();
    std::vector<BYTE> whole = w.Bytes();
    // The script is the last part of the file, so it starts at the file's length less its own.
    size_t scriptStart = whole.size() - w.Script().size();
    // cut is the number of script bytes kept, so the first missing byte has the index cut. Cuts at
    // 10 to 12 leave part of the copy's last number, yet nothing may be copied: a number cut short
    // counts as missing altogether.
    for (size_t cut = 0; cut <= w.Script().size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at " << cut);
        std::vector<BYTE> part(whole.begin(), whole.begin() + ptrdiff_t(scriptStart + cut));
        CString path = Put("cut.cnv", part);
        ByteImage img;
        FillSource(img);
        ConverterCheck why;
        // At 13 the operation byte itself is missing and reads as 0, the end, so the script is
        // still valid. At 27 the byte 2 before the action is missing, and from 28 on the chain is
        // complete.
        bool chainBroken = cut > 13 && cut <= 27;  // a missing byte after a condition reads as 0
        bool done = img.ApplyConverter(path, &why);
        ASSERT_EQ(!chainBroken, done);
        if (chainBroken) {
            EXPECT_STREQ("BadConditionChain", CheckName(why));
            EXPECT_EQ(0xAB, img.At(0x20));
            continue;
        }
        // A copy whose length is missing copies nothing.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(cut >= 13 ? i : 0xFF, img.At(0x2010 + i));
        // An action without its address acts on address 0 and changes nothing there; without a
        // mask it clears or sets nothing.
        int expected = cut < 33 ? 0xFF : cut == 33 ? 0xF0 : 0xFC;
        // With byte 32 present, clearing 0x0F leaves 0xF0; with byte 33 too, setting 0x0C makes it
        // 0xFC.
        EXPECT_EQ(expected, img.At(0x2030));
        EXPECT_EQ(0xFF, img.At(0));
    }
}

TEST_F(ConverterFiles, OutsideTheImageReadsAreBlankAndWritesDropped)
{
    CnvWriter w(kKd, kOstavik);
    // 1048576 is the first address past the image. Both header addresses lie a few bytes below it
    // and must come back from the list as written.
    w.Blank(1048576 - 7).SystemId(1048576 - 4);
    w.Copy(1048576 - 100, 0x100, 200)  // partly outside: every byte reads blank
        .Copy(0x10, 1048576 - 8, 16)   // partly outside: nothing written
        .Copy(0x10, -16, 16)
        .Copy(0x7FFFFF00, 0x200, 512)  // the end would wrap round
        .Copy(0x10, 0x300, -1)         // a negative length copies nothing
        .Copy(0x10, 0x40, 1)
        .Bits(1048576, 0, 0x40, 0, 4)  // blank source bits
        .Bits(0x20, 0, 1048576, 0, 8)
        .If(-5, 0xFF, 0xFF).Then(0x50, 0xF0, 0x00)  // a blank byte meets the condition
        .If(0x20, 0, 0).Then(-1, 0xFF, 0x00)
        .End();
    CString path = Put("outside.cnv", w.Bytes());
    ASSERT_EQ(ConverterCheck::Ok, LoadConverterFile(path));
    ConverterInfo found;
    ASSERT_TRUE(FindConverter(kKd, kOstavik, &found));
    EXPECT_EQ(1048576 - 7, found.blankAddress);
    EXPECT_EQ(1048576 - 4, found.systemIdAddress);
    ByteImage img;
    FillSource(img);
    // The top of the source would otherwise be blank anyway, and a copy of just the 100 bytes
    // inside the image would go unnoticed at 0x100.
    for (int a = 1048576 - 100; a < 1048576; ++a) img.At(a) = 0x11;
    ASSERT_TRUE(img.ApplyConverter(path));
    EXPECT_EQ(0xFF, img.At(0x100));
    EXPECT_EQ(0xFF, img.At(0x100 + 99));
    // The source byte at 0x10 is 0, so a partial write would show here.
    EXPECT_EQ(0xFF, img.At(1048576 - 8));
    EXPECT_EQ(0xFF, img.At(0x200));
    EXPECT_EQ(0xFF, img.At(0x300));
    // The one-byte copy put 0 here first; the blank source then supplied four set bits.
    EXPECT_EQ(0x0F, img.At(0x40));
    EXPECT_EQ(0x0F, img.At(0x50));
}

TEST_F(ConverterFiles, BitCopyPastBit7KeepsTheLowBitsOfEveryResult)
{
    CnvWriter w(kKd, kOstavik);
    w.Bits(0x20, 4, 0x70, 6, 8)  // 0xAB >> 4 = 0x0A; moved up by 6 only its low 2 bits stay
        .Bits(0x20, 6, 0x71, 0, 5) // 0xAB >> 6 = 0x02 into the low 5 bits
        .Copy(0x30, 0x72, 1)
        .Bits(0x20, 0, 0x72, 4, 8); // 0xAB's low nibble over 0x15's high one
    CString path = Put("past.cnv", w.Bytes());
    ASSERT_EQ(ConverterCheck::Ok, LoadConverterFile(path));
    ByteImage img;
    FillSource(img);
    ASSERT_TRUE(img.ApplyConverter(path));
    // 0x0A << 6 is 0x280, of which the byte keeps 0x80. Bits 6 and 7 alone are replaced, so 0xFF
    // becomes 0x3F | 0x80.
    EXPECT_EQ(0xBF, img.At(0x70));
    // The five low bits of 0xFF give way to 0x02: 0xE0 | 0x02.
    EXPECT_EQ(0xE2, img.At(0x71));
    EXPECT_EQ(0xB5, img.At(0x72));
}

TEST_F(ConverterFiles, EmptyScriptLeavesABlankImage)
{
    // Without an end operation the script runs out of bytes, reads 0 and ends just the same.
    for (bool withEnd : {false, true}) {
        CnvWriter w(kKd, kOstavik);
        if (withEnd) w.End().Byte(0x77); // nothing after the end is read
        CString path = Put("empty.cnv", w.Bytes());
        ByteImage img;
        FillSource(img);
        // Makes the source larger than 65536 bytes; the result must not inherit that size.
        img.At(200000) = 1;
        ASSERT_TRUE(img.ApplyConverter(path));
        EXPECT_EQ(65536, img.GetSize());
        for (int a = 0; a < 65536; ++a) ASSERT_EQ(0xFF, img.At(a)) << a;
    }
}

TEST_F(ConverterFiles, EveryOperationRuns)
{
    CString path = Put("full.cnv", FullScript().Bytes());
    ByteImage img;
    FillSource(img);
    img.At(0x2020) = 0x11; // the target starts blank whatever the source holds here
    ASSERT_TRUE(img.ApplyConverter(path));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i, img.At(0x2010 + i));
    EXPECT_EQ(0xFF, img.At(0x10)); // not copied: lost
    EXPECT_EQ(0xFA, img.At(0x2020)); // high nibble of 0xAB into the low nibble, high nibble kept
    EXPECT_EQ(0x0F, img.At(0x2030)); // both conditions hold: (0xFF & ~0xF0) | 0x03
}

TEST_F(ConverterFiles, BitCopyKeepsTheOtherBitsOfTheTarget)
{
    CnvWriter w(kKd, kOstavik);
    // The third operation has a bit count of 0 and must leave 0x40 alone; the last replaces all
    // eight bits of a blank byte.
    w.Copy(0x40, 0x40, 1).Bits(0x41, 4, 0x40, 0, 4).Bits(0x41, 0, 0x40, 4, 0).Bits(0x41, 0, 0x42, 0, 8);
    CString path = Put("bits.cnv", w.Bytes());
    ByteImage img;
    img.At(0x40) = 0x5C;
    img.At(0x41) = 0xAB;
    ASSERT_TRUE(img.ApplyConverter(path));
    // 0x5C keeps its high nibble 5 and takes 0xA, the high nibble of 0xAB.
    EXPECT_EQ(0x5A, img.At(0x40));
    EXPECT_EQ(0xAB, img.At(0x42));
}

TEST_F(ConverterFiles, ConditionsReadTheImageAsItWas)
{
    CnvWriter w(kKd, kOstavik);
    // 0x15 is not 0x00, so the first condition fails although the second holds, and the action
    // needs both. The rest of the chain must still be stepped over, or the next operation would be
    // read from the wrong place.
    w.If(0x30, 0xFF, 0x00).And(0x31, 0xFF, 0xAA).Then(0x50, 0xFF, 0x01) // first fails: nothing set
        .Copy(0x31, 0x30, 1)                                             // operands above were consumed
        .If(0x30, 0x0F, 0x05).Then(0x51, 0x0F, 0x00)                     // reads 0x15, not the copy
        .Copy(0x30, 0x60, 2);
    CString path = Put("cond.cnv", w.Bytes());
    ByteImage img;
    FillSource(img);
    ASSERT_TRUE(img.ApplyConverter(path));
    EXPECT_EQ(0xFF, img.At(0x50));
    EXPECT_EQ(0xAA, img.At(0x30));
    // Had the condition read the copied 0xAA, its low nibble 0x0A would not match 0x05 and this
    // byte would have stayed 0xFF.
    EXPECT_EQ(0xF0, img.At(0x51));
    EXPECT_EQ(0x15, img.At(0x60));
    EXPECT_EQ(0xAA, img.At(0x61));
}

TEST_F(ConverterFiles, AFailingScriptLosesNothing)
{
    CnvWriter w(kKd, kOstavik);
    // The copy is valid and comes first, so the unknown operation after it must be found before
    // the copy can reach the image.
    w.Copy(0x10, 0x10, 16).Byte(9);
    CString path = Put("bad.cnv", w.Bytes());
    ByteImage img;
    FillSource(img);
    EXPECT_FALSE(img.ApplyConverter(path));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i, img.At(0x10 + i));
    EXPECT_FALSE(img.ApplyConverter(dir_ / "Convert\\missing.cnv"));
    EXPECT_EQ(0xAB, img.At(0x20));
}

TEST_F(ConverterFiles, CopiesReachTheTopOfTheImage)
{
    CnvWriter w(kKd, kOstavik);
    // The second copy reads the addresses the first one writes and must get the source's bytes,
    // not the new ones. The upper range ends exactly at 1048576, the highest end allowed.
    w.Copy(0, 1048576 - 512, 512).Copy(1048576 - 512, 0, 512);
    CString path = Put("top.cnv", w.Bytes());
    ByteImage img;
    img.At(0) = 1;
    img.At(511) = 2;
    ASSERT_TRUE(img.ApplyConverter(path));
    EXPECT_EQ(1048576, img.GetSize());
    EXPECT_EQ(1, img.At(1048576 - 512));
    EXPECT_EQ(2, img.At(1048575));
    EXPECT_EQ(0xFF, img.At(0)); // the source's top was blank
}

TEST(ConverterCodes, OperationsAndTheChainByteAreKindsOfTheirOwn)
{
    // Both kinds have a code 2; one must never be taken for the other.
    static_assert(!std::is_same_v<ConverterOpCode, ConverterChainCode>);
    // Scoped enums do not convert by themselves, so mixing up the two kinds fails to compile, and
    // getting the number takes the explicit int(...) used below.
    static_assert(!std::is_convertible_v<ConverterOpCode, ConverterChainCode>);
    static_assert(!std::is_convertible_v<ConverterOpCode, int>);
    // These numbers stand in the script files, so changing one would change what existing scripts
    // mean.
    EXPECT_EQ(2, int(ConverterOpCode::Bits));
    EXPECT_EQ(2, int(ConverterChainCode::Action));
    EXPECT_EQ(3, int(ConverterChainCode::Condition));
}
