// Writing the open file into the simulated central and reading it back into the document:
// the central's memory byte for byte, the order of the commands, the comparison's three results.
#include "tests/transfer/TransferFixture.h"
#include "files/DataFile.h"
#include "forms/Form.h"
#include "forms/Names.h"
#include "link/Comm.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/SampleSystem.h"
#include <regex>

class ReadWrite : public TransferTest, public ::testing::WithParamInterface<Transport> {
protected:
    int MarkedPages()
    {
        int marked = 0;
        for (int i = 0; i < doc->GetPageCount(); ++i)
            if (tree->GetPageState(i) & 2) marked |= 1 << i;
        return marked;
    }
};

INSTANTIATE_TEST_SUITE_P(Link, ReadWrite, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

TEST_P(ReadWrite, TheWrittenImageIsInTheCentralByteForByteErasedFirstAndTheClockLast)
{
    Connect(GetParam());
    Central("MEM PUT 0x5000 00112233445566778899AABBCCDDEEFF");
    WriteSample();
    std::map<int, std::string> expected = ExpectedImage(SampleSystem::SystemName);
    EXPECT_EQ(expected, CentralMemory()) << "the old block is erased, blank blocks never sent";
    // System block: characters 8-15 of the central's name; file ID at 0x10 in its device form.
    EXPECT_EQ(std::string("56312E3020202020"), expected[0x00].substr(0, 16));
    std::string commands = ReceivedCommands();
    std::string shape = std::regex_replace(commands, std::regex("(04 )+04"), "04*");
    EXPECT_EQ("90 06 04* 0A", shape);
    EXPECT_EQ(int(expected.size()), Sim().GetInt("writes"));
    EXPECT_FALSE(doc->Differs());
}

TEST_P(ReadWrite, ReadingBackTheWrittenFileFindsItIdentical)
{
    Connect(GetParam());
    WriteSample();
    CString stored = doc->GetPathName();
    // The read: the stored file is found by the central's file ID.
    // The read replaces what the document shows: the form starts again from its defaults.
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_SAME);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(doc->ComparisonFound());
    EXPECT_FALSE(doc->Differs());
    EXPECT_EQ(0, MarkedPages());
    EXPECT_EQ(stored, doc->GetPathName());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetCurrentPage() >= 0) << "the first decoded page is shown";
    EXPECT_FALSE(Enabled(32779));
}

TEST_P(ReadWrite, ChangedValuesInTheCentralMarkExactlyTheirPagesAndTheViewCommandsSwitch)
{
    Connect(GetParam());
    WriteSample();
    ChangeTwoValuesInCentral();
    // The read replaces what the document shows: the form starts again from its defaults.
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_DIFFERS);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(doc->Differs());
    EXPECT_EQ((1 << 1) | (1 << 3), MarkedPages());
    EXPECT_TRUE(Enabled(32779));
    EXPECT_TRUE(Checked(32779));
    EXPECT_FALSE(Checked(32780));
    Command(32780);
    EXPECT_FALSE(doc->IsShowingDeviceValues());
    EXPECT_TRUE(Checked(32780));
    EXPECT_FALSE(Checked(32779));
    Command(32779);
    EXPECT_TRUE(doc->IsShowingDeviceValues());
}

TEST_P(ReadWrite, ACentralWithoutAStoredFileGivesResult80AndAModifiedDocument)
{
    Connect(GetParam());
    WriteSample("T1A2B3D0");
    ASSERT_TRUE(::DeleteFileA(doc->GetPathName()));
    // The read replaces what the document shows: the form starts again from its defaults.
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(doc->ComparisonFound());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(dir / "FILES\\T1A2B3D0.ZTD", doc->GetPathName()) << "named after the central's file ID";
}

TEST_P(ReadWrite, ACentralWithoutAFileIdGivesResult80AndANewName)
{
    Connect(GetParam());
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(doc->IsModified());
    CString name = doc->GetPathName();
    EXPECT_EQ(0, name.Find(dir / "FILES\\T"));
    EXPECT_TRUE(doc->HasForm());
}
