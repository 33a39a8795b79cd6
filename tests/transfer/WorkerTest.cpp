// The transfer worker on its own: the messages it posts with their order, progress values and
// status texts, what reaches the central, the product check with its converter, and how every
// failure ends the job.
#include <gtest/gtest.h>
#include <fstream>
#include "forms/ConverterList.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "link/Comm.h"
#include "link/CommMessages.h"
#include "link/CommWorker.h"
#include "res/resource.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestRegistry.h"
#include "tests/conversions/CnvWriter.h"
#include "tests/transfer/TransferFixture.h"
#include "tests/transfer/WorkerRecorder.h"

// Each test runs once over each link. The recorder takes the main frame's place, and the link is
// opened here in SetUp, because the worker uses theComm as it finds it.
class Worker : public ::testing::TestWithParam<Transport> {
protected:
    static void SetUpTestSuite()
    {
        if (!TheSimCentral().IsRunning()) {
            SimCentral::Options options;
            ASSERT_TRUE(TheSimCentral().Start(options)) << TheSimCentral().Error().c_str();
        }
    }
    void SetUp() override
    {
        Central("RESET");
        Central("SET ack_timeout_ms 150");
        Central("SET rx_gap_ms 100");
        Central("SET name KD 375  V1.0");
        OverrideProgramDir(dir.Path());
        ::CreateDirectoryA(dir / "Convert", nullptr);
        if (GetParam() == Transport::Serial) {
            ASSERT_TRUE(theComm.OpenPort(TheSimCentral().ComPort(), FALSE));
        } else {
            MessageBoxScript boxes;
            boxes.Expect(IDS_LINK_TCP_CONNECTED);
            ASSERT_TRUE(theComm.ConnectTcp("127.0.0.1", TheSimCentral().TcpPortText(), "123456"));
        }
        Central("QUIET 60");
        Central("CLEAR");
        // The link gets the job's own abort event, so one SetEvent reaches both the worker and the
        // link.
        theComm.SetAbortEvent(rec.job.abortEvent.Get());
    }
    void TearDown() override
    {
        // theComm is global and outlives the recorder, so it must let go of the event before the
        // job that owns it is destroyed.
        theComm.SetAbortEvent(INVALID_HANDLE_VALUE);
        theComm.Close();
        FreeConverters();
        OverrideProgramDir("");
    }
    void Central(const CString& command) { ASSERT_TRUE(TheSimCentral().Command(command)) << TheSimCentral().Error().c_str(); }
    // A write job of fields: Dec bytes at the given addresses.
    void WriteJob(std::initializer_list<std::pair<int, const char*>> fields)
    {
        rec.job.read = FALSE;
        // The worker takes the map over and leaves the pointer null after the run, so each write
        // needs a new one.
        rec.job.data = new CDataMap;
        for (auto& f : fields) {
            BitAddress at;
            at.Set(FALSE, UINT(f.first), 0);
            DataItem* item = rec.job.data->GetOrCreate(at);
            // Eight bits make the field exactly one byte: "200" is stored as C8.
            item->GetSize().SetValue(8);
            item->type = 0;
            item->SetText(f.second);
        }
        rec.job.systemName = "KD 375  V1.0";
        rec.job.fileId = FileIdToBytes("T1A2B3C0");
        // These two addresses add two blocks to every write job, so a single field at 0x20 gives
        // three blocks: 0x00, 0x10 and 0x20.
        rec.job.systemBlockAddress = 0x00;
        rec.job.fileIdAddress = 0x10;
    }
    // The address is sent in decimal, 0x20 as 32, and the first line of the answer holds the
    // block's 32 hex digits.
    std::string Memory(int address) { return std::string(TheSimCentral().Lines(CString("MEM GET ") + std::to_string(address).c_str())[0].c_str()); }
    // A converter that moves the byte at 0x20 to 0x40 and keeps the block of the system ID.
    void InstallConverter(const char* from, const char* to)
    {
        CnvWriter w(from, to);
        w.Blank(0x100).SystemId(0x108);
        w.Copy(0x20, 0x40, 1).Copy(0x100, 0x100, 16).End();
        auto bytes = w.Bytes();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when LoadConverters reads the folder.
        std::ofstream(std::string(ConverterPath().c_str()), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        LoadConverters();
    }
    CString ConverterPath() { return dir / "Convert\\a.cnv"; }

    // Members are destroyed in reverse order, so the recorder ends its worker while the short
    // timing, the profile and the folder are still in place.
    TempDir dir;
    CleanProfile profile;
    ShortLinkTiming timing;
    WorkerRecorder rec;
};

INSTANTIATE_TEST_SUITE_P(Link, Worker, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

TEST_P(Worker, AWriteErasesWritesEveryBlockButTheBlankOnesSetsTheClockAndReportsInOrder)
{
    WriteJob({{0x20, "7"}, {0x35, "200"}, {0x60, "255"}, {0x61, "255"}});
    // 0x60: a block of sixteen 0xFF bytes, counted but never sent.
    for (int i = 2; i < 16; ++i) {
        // WriteJob has filled 0x60 and 0x61; the loop adds 0x62 to 0x6F, and the block is then
        // 0xFF throughout.
        BitAddress at;
        at.Set(FALSE, UINT(0x60 + i), 0);
        DataItem* item = rec.job.data->GetOrCreate(at);
        item->GetSize().SetValue(8);
        item->SetText("255");
    }
    EXPECT_EQ(1, rec.Run());
    // The worker has taken the map and freed the job of it.
    EXPECT_EQ(nullptr, rec.job.data);
    EXPECT_EQ("STARTED STATUS", rec.Kinds().substr(0, 14));
    EXPECT_EQ((std::vector<std::string>{"Raderar tulk...", "Skriver till tulk..."}), rec.Statuses());
    std::vector<int> progress = rec.Progress();
    ASSERT_GE(progress.size(), 5u);
    // Erase up to 50, then 50 + n * 50 / 4 for each of the four blocks, then 100.
    std::vector<int> tail(progress.end() - 5, progress.end());
    // Five blocks: 0x00, 0x10 (system block and file ID), 0x20, 0x30 and the blank 0x60.
    EXPECT_EQ((std::vector<int>{70, 80, 90, 100, 100}), tail);
    // The first of five blocks: 50 + 1 * 50 / 5 = 60. The tail goes on with 70, 80, 90 and 100 and
    // ends with the closing 100.
    EXPECT_EQ(60, progress[progress.size() - 6]);
    // Where the erase ends and the blocks begin.
    EXPECT_EQ(50, progress[progress.size() - 7]);
    EXPECT_EQ("FINISHED", rec.Kinds().substr(rec.Kinds().size() - 8));
    EXPECT_EQ("56312E3020202020FFFFFFFFFFFFFFFF", Memory(0x00)) << "characters 8-15 of the central's name";
    EXPECT_EQ(FileIdToBytes("T1A2B3C0").GetLength(), 8);
    EXPECT_EQ("07FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", Memory(0x20));
    // 0x35 is the sixth byte of block 0x30, so C8 (200) follows five untouched bytes.
    EXPECT_EQ("FFFFFFFFFFC8FFFFFFFFFFFFFFFFFFFF", Memory(0x30));
    // Five blocks less the blank one leave 0x00, 0x10, 0x20 and 0x30.
    EXPECT_EQ(4, TheSimCentral().GetInt("writes")) << "0x60 is blank";
    EXPECT_EQ("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", Memory(0x60));
    EXPECT_EQ(1, TheSimCentral().GetInt("erases"));
    EXPECT_FALSE(TheSimCentral().GetOnceSet("clock").IsEmpty());
}

TEST_P(Worker, TheAlternativeModeWritesWithoutEraseFromZeroToAHundred)
{
    WriteJob({{0x20, "7"}});
    rec.job.altTransferMode = TRUE;
    EXPECT_EQ(1, rec.Run());
    EXPECT_EQ(0, TheSimCentral().GetInt("erases"));
    EXPECT_EQ((std::vector<std::string>{"Skriver till tulk..."}), rec.Statuses());
    // With no erase the three blocks share the whole range: 1 * 100 / 3 = 33, 2 * 100 / 3 = 66, 3
    // * 100 / 3 = 100, and then the closing 100.
    EXPECT_EQ((std::vector<int>{33, 66, 100, 100}), rec.Progress());
}

TEST_P(Worker, AFieldThatDoesNotConvertStopsTheWriteBeforeAnythingIsSent)
{
    // A known pattern, so that the last check can tell an untouched block from an erased one.
    Central("MEM PUT 0x20 00112233445566778899AABBCCDDEEFF");
    WriteJob({{0x20, "7"}, {0x30, "abc"}});
    MessageBoxScript boxes;
    boxes.Expect(IDS_FIELDS_NOT_CONVERTED);
    EXPECT_EQ(0, rec.Run());
    EXPECT_TRUE(boxes.Done());
    // The box names the field by byte address and bit, so the user can find it.
    EXPECT_NE(std::string::npos, boxes.Calls()[0].text.Find("0x30:0"));
    // The fields are converted before the link is used, so not even the started message is posted.
    EXPECT_EQ("FINISHED", rec.Kinds());
    Central("QUIET 60");
    EXPECT_TRUE(TheSimCentral().Lines("RECEIVED").empty()) << "not even the name request";
    EXPECT_EQ("00112233445566778899AABBCCDDEEFF", Memory(0x20));
}

TEST_P(Worker, AnotherProductWithoutConverterIsMessage79AndLeavesTheCentralAlone)
{
    Central("SET name OSTAVIK V2.0");
    Central("MEM PUT 0x20 00112233445566778899AABBCCDDEEFF");
    WriteJob({{0x20, "7"}});
    MessageBoxScript boxes;
    // The Convert folder is empty, so there is no question to ask, only the refusal.
    boxes.Expect(IDS_OTHER_PRODUCT);
    EXPECT_EQ(0, rec.Run());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(0, TheSimCentral().GetInt("erases"));
    EXPECT_EQ("00112233445566778899AABBCCDDEEFF", Memory(0x20));
}

TEST_P(Worker, TheSameFirstThirteenCharactersAskNothing)
{
    Central("SET name KD 375  V1.0 XYZ");
    WriteJob({{0x20, "7"}});
    // "KD 375  V1.0 " is thirteen characters long; the two names differ only from the fourteenth
    // on, in XYZ and ABC.
    rec.job.systemName = "KD 375  V1.0 ABC";
    EXPECT_EQ(1, rec.Run());
    // The digits spell "V1.0 XYZ", so the system block comes from the name the central gave and
    // not from the job's.
    EXPECT_EQ("56312E302058595A", Memory(0x00).substr(0, 16)) << "the central's characters 8-15 whatever they are";
}

TEST_P(Worker, TheConversionQuestion)
{
    struct Case {
        int answer;
        int result;
    };
    // Closing the question with Cancel must count as No, so only the first case changes the
    // central.
    for (Case c : {Case{IDYES, 1}, Case{IDNO, 0}, Case{IDCANCEL, 0}}) {
        // Each round starts with fresh counters and an empty memory, or the erase and writes of
        // the Yes round would show up in the rounds that must leave the central alone.
        Central("CLEAR");
        Central("MEM CLEAR");
        Central("SET name OSTAVIK V2.0 ");
        InstallConverter("KD 375  V1.0    ", "OSTAVIK V2.0    ");
        WriteJob({{0x20, "7"}});
        MessageBoxScript boxes;
        boxes.Expect(IDS_CONVERT_ASK, c.answer);
        EXPECT_EQ(c.result, rec.Run()) << c.answer;
        EXPECT_TRUE(boxes.Done());
        if (c.result) {
            // The script copied 0x20 to 0x40; the converter's target name from its ninth
            // character at 0x108, and the blank address 0x100 holds 0xFF.
            EXPECT_EQ("07FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", Memory(0x40));
            // The second half spells "V2.0" and four blanks, the converter's target name from its
            // ninth character; the first half is the blank part of the block.
            EXPECT_EQ("FFFFFFFFFFFFFFFF56322E3020202020", Memory(0x100));
        } else {
            EXPECT_EQ(0, TheSimCentral().GetInt("erases")) << c.answer;
            EXPECT_EQ(0, TheSimCentral().GetInt("writes"));
        }
        FreeConverters();
        rec.messages.clear();
    }
}

TEST_P(Worker, AnAbortSetWhileTheConversionQuestionIsOpenStopsTheWriteBeforeTheMemoryIsTouched)
{
    // With the erase and in the alternative mode, where the first block is the first change.
    for (BOOL alternative : {FALSE, TRUE}) {
        // The round before left the link aborted, and an aborted link would stop this one for the
        // wrong reason.
        theComm.ClearAborted();
        Central("CLEAR");
        Central("MEM PUT 0x20 00112233445566778899AABBCCDDEEFF");
        Central("SET name OSTAVIK V2.0 ");
        InstallConverter("KD 375  V1.0    ", "OSTAVIK V2.0    ");
        WriteJob({{0x20, "7"}});
        rec.job.altTransferMode = alternative;
        MessageBoxScript boxes;
        // The action runs while the box is open, so the abort is already set when the answer Yes
        // comes back; the abort must win.
        boxes.Expect(IDS_CONVERT_ASK, IDYES, [this] { ::SetEvent(rec.job.abortEvent.Get()); });
        EXPECT_EQ(0, rec.Run()) << alternative;
        EXPECT_TRUE(boxes.Done());
        // The flag must agree with the central's own counters below: nothing was erased or
        // written.
        EXPECT_FALSE(rec.job.centralChanged);
        EXPECT_EQ(0, TheSimCentral().GetInt("erases")) << alternative;
        EXPECT_EQ(0, TheSimCentral().GetInt("writes")) << alternative;
        EXPECT_EQ("00112233445566778899AABBCCDDEEFF", Memory(0x20));
        FreeConverters();
        rec.messages.clear();
    }
}

TEST_P(Worker, AConverterWhoseScriptFailsStopsTheWriteWithItsOwnMessage)
{
    Central("SET name OSTAVIK V2.0");
    InstallConverter("KD 375  V1.0    ", "OSTAVIK V2.0    ");
    // Listed at start, gone by the time of the write.
    ASSERT_TRUE(::DeleteFileA(ConverterPath()));
    WriteJob({{0x20, "7"}});
    MessageBoxScript boxes;
    // The question still comes because the loaded list knows the converter; the missing file shows
    // only when the script is to run.
    boxes.Expect(IDS_CONVERT_ASK, IDYES).Expect(IDS_CONVERSION_FAILED);
    EXPECT_EQ(0, rec.Run());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ(0, TheSimCentral().GetInt("erases"));
}

TEST_P(Worker, AReadPostsNameBlocksInOrderProgressAndTheEndBlock)
{
    // Three blocks from 0x1000 on, then one at the very end of the memory, so the gap between them
    // is covered as well.
    Central("MEM FILL 0x1000 3 1");
    Central("MEM FILL 0x1FFF0 1 2");
    rec.job.read = TRUE;
    EXPECT_EQ(1, rec.Run());
    EXPECT_EQ("STARTED NAME STATUS BLOCK PROGRESS BLOCK PROGRESS BLOCK PROGRESS BLOCK PROGRESS PROGRESS BLOCK FINISHED",
              rec.Kinds());
    // The name arrives filled up with blanks to sixteen characters.
    EXPECT_EQ("KD 375  V1.0    ", rec.messages[1].text);
    EXPECT_EQ(0u, rec.messages[1].wp);
    EXPECT_EQ((std::vector<std::string>{"L\xE4ser tulk..."}), rec.Statuses());
    // The end block has the address -1 and comes after the closing progress of 100, as the list of
    // kinds shows.
    EXPECT_EQ((std::vector<int>{0x1000, 0x1010, 0x1020, 0x1FFF0, -1}), rec.Blocks());
    // Progress is the end of the block over the memory size, scaled to 90. The first three all
    // round down to 2 (0x1010 * 90 = 370080, divided by 131071), and the last, 0x20000 * 90 /
    // 131071, gives 90.
    EXPECT_EQ((std::vector<int>{(0x1010 * 90) / 131071, (0x1020 * 90) / 131071, (0x1030 * 90) / 131071, 90, 100}),
              rec.Progress());
    EXPECT_EQ("0x01", std::string(TheSimCentral().Get("readcmd").c_str()));
}

TEST_P(Worker, TheAlternativeModeReadsWith0x30)
{
    rec.job.read = TRUE;
    rec.job.altTransferMode = TRUE;
    EXPECT_EQ(1, rec.Run());
    EXPECT_EQ("0x30", std::string(TheSimCentral().Get("readcmd").c_str()));
}

TEST_P(Worker, ARefusedContinueEndsTheReadWithoutTouchingTheLink)
{
    rec.job.read = TRUE;
    // The recorder now answers the name with the abort event instead of the continue event.
    rec.continueRead = false;
    EXPECT_EQ(0, rec.Run());
    EXPECT_EQ("STARTED NAME FINISHED", rec.Kinds());
    // This abort only ends the worker's wait for an answer, unlike one set among the blocks, which
    // marks the link as aborted.
    EXPECT_FALSE(theComm.IsAborted()) << "the end command still goes out";
}

TEST_P(Worker, BlocksThatDoNotAscendFailTheReadBeforeTheLaterOneIsPosted)
{
    Central("MEM FILL 0x1000 3 1");
    Central("SET readorder down");
    rec.job.read = TRUE;
    MessageBoxScript boxes;
    boxes.Expect(IDS_BLOCKS_OUT_OF_ORDER);
    EXPECT_EQ(0, rec.Run());
    EXPECT_TRUE(boxes.Done());
    // The central sends 0x1020 first; 0x1010 is lower, so it is refused before it is posted, and
    // no end block follows.
    EXPECT_EQ((std::vector<int>{0x1020}), rec.Blocks());
}

TEST_P(Worker, ALogReadTakesTheFileIdAndStoresARepeatedRecordOnce)
{
    CString id = "T1A2B3C0";
    Central("SET fileid " + FileIdHex(id));
    // The central sends the newest first: 1, 2, 3 (the number of 2 again), 4.
    Central("LOG ADD 01000000000000000000000000000004 48");
    Central("LOG ADD 01000000000000000000000000000003 32");
    Central("LOG ADD 01000000000000000000000000000002 32");
    Central("LOG ADD 01000000000000000000000000000001 16");
    rec.job.read = TRUE;
    rec.job.log = TRUE;
    EXPECT_EQ(1, rec.Run());
    EXPECT_EQ(id, LastLogFileId);
    // The name message carries 1 for a log read and 0 for a memory read.
    EXPECT_EQ(1u, rec.messages[1].wp);
    // Four records of 16 bytes were sent and two share a number, so three are kept: 3 * 16 = 48.
    EXPECT_EQ(48, rec.job.logBytes.GetSize());
    EXPECT_EQ(0x04, rec.job.logBytes[47]);
    EXPECT_EQ((std::vector<std::string>{"L\xE4ser logg..."}), rec.Statuses());
    // Three steps of 6 for four records sent: the repeated one does not move the bar.
    EXPECT_EQ((std::vector<int>{6, 12, 18, 100}), rec.Progress());
}

TEST_P(Worker, ALogReadRightAfterAMemoryReadNeedsNoTimeOut)
{
    Central("MEM FILL 0x1000 2 1");
    rec.job.read = TRUE;
    EXPECT_EQ(1, rec.Run());
    Central("LOG ADD 01000000000000000000000000000001 16");
    rec.job.log = TRUE;
    // Filled beforehand, so that an empty ID at the end proves that the read itself cleared it.
    LastLogFileId = "junk";
    const DWORD start = ::GetTickCount();
    // The second run uses the same worker thread and the same open link, so the packets really
    // follow each other.
    EXPECT_EQ(1, rec.Run());
    // The "no file ID" answer equals the memory read's end packet: only the name request between
    // them keeps it from being taken for a repeat (which would wait out the time-outs).
    EXPECT_LT(::GetTickCount() - start, 3u * theLinkTiming.factorUnitMs);
    EXPECT_TRUE(LastLogFileId.IsEmpty());
    EXPECT_EQ(16, rec.job.logBytes.GetSize());
}

TEST_P(Worker, AnAbortStopsAReadWhoseBlocksKeepFlowingAndNoEndCommandFollows)
{
    Central("SET readall 0 0x40000");
    rec.job.read = TRUE;
    rec.onMessage = [](WorkerRecorder& r, const WorkerMessage& m) {
        // Runs on the test's thread while the worker reads on, so some blocks are still posted
        // after the abort. Rising from 0 in steps of 16, 0x200 is the 33rd block, and the limit of
        // 200 below leaves room for those on their way.
        if (m.msg == WM_COMM_BLOCK && m.address == 0x200) ::SetEvent(r.job.abortEvent.Get());
    };
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(0, rec.Run(30000));
    EXPECT_LT(::GetTickCount() - start, 10000u);
    EXPECT_LT(rec.Blocks().size(), 200u) << "the read stopped soon after the abort";
    EXPECT_TRUE(theComm.IsAborted());
    // An aborted link refuses further commands, so the end command cannot go out either.
    EXPECT_FALSE(theComm.SendCommand(0xA0, ""));
}

TEST_P(Worker, WithoutALinkTheJobIsMessage72)
{
    // Undoes the connection that SetUp made; the job must then fail before it posts a started
    // message.
    theComm.Close();
    rec.job.read = TRUE;
    MessageBoxScript boxes;
    boxes.Expect(IDS_PORT_CANNOT_OPEN);
    EXPECT_EQ(0, rec.Run());
    EXPECT_TRUE(boxes.Done());
    EXPECT_EQ("FINISHED", rec.Kinds());
}

TEST(WorkerPost, APostThatCannotBeDeliveredFailsAtOnceForAWindowThatIsGone)
{
    // A window made and destroyed gives a handle that was once valid, as when the main frame
    // closes under a running worker.
    HWND gone = ::CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ::DestroyWindow(gone);
    const DWORD start = ::GetTickCount();
    // Failing at once matters because a worker that kept trying to reach a closed window would
    // hold up its own end.
    EXPECT_FALSE(PostWorkerText(gone, WM_COMM_STATUS, 0, "x"));
    EXPECT_LT(::GetTickCount() - start, 1000u);
}
