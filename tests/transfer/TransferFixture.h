// The program's document, frame and views against the simulated central: the sample
// installation in a program folder of the test's own, short link timing, the central's pty as
// the local port.
#pragma once
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include "framework/CDialog.h"
#include "framework/CWinApp.h"
#include "framework/CSingleDocTemplate.h"
#include "link/LinkTiming.h"
#include "shell/MainFrame.h"
#include "shell/TulkDoc.h"
#include "shell/TulkTreeView.h"
#include "tests/common/PumpUntil.h"
#include "tests/common/SimCentral.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestRegistry.h"
#include "tests/transfer/WorkerPosts.h"

// Every delay of the link cut down; put back afterwards.
struct ShortLinkTiming {
    ShortLinkTiming();
    ~ShortLinkTiming() { theLinkTiming = saved; }
    LinkTiming saved;
};

enum class Transport { Tcp, Serial };
// The device form of a file ID as 16 hex digits, as the central's "fileid" setting takes it.
CString FileIdHex(const char* id);
std::string TransportName(const ::testing::TestParamInfo<Transport>& info);

class TransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    SimCentral& Sim() { return TheSimCentral(); }
    void Central(const CString& command);
    // Pumps this thread's messages until done() holds or the time is up.
    template <class Done>
    bool PumpUntil(DWORD ms, Done done)
    {
        return ::PumpUntil(ms, [this] { Pump(); }, done);
    }
    // As the program's loop does: the modeless dialogs (the progress dialog) and the frame's
    // keys take their messages first.
    void Pump();
    // A menu command as the frame runs it (only when its rule enables it).
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    bool Enabled(UINT id) { return frame->QueryCommand(id).m_enabled != FALSE; }
    bool Checked(UINT id) { return frame->QueryCommand(id).m_check != 0; }
    // A job command, then the messages until the job has ended; false when it did not.
    bool RunJob(UINT id, DWORD ms = 60000);
    // Connects: over TCP the link is opened on the document's link object (the document then
    // reuses it); over the pty the first job opens the local port itself.
    void Connect(Transport transport);

    // A data file of the sample system with every field's default and one phone number.
    // With a user name, user 0 of the installation is called so.
    CString SaveSampleFile(const char* id, const char* phone, const char* userName = nullptr);
    // Opens the sample file and writes it; the central then holds it.
    void WriteSample(const char* id = "T1A2B3C0");
    // The central's memory: block address -> 32 hex digits.
    std::map<int, std::string> CentralMemory();
    // Changes two values in the central after WriteSample: page 1's first section's exit time
    // (0x220) and page 3's line resistance index (0x320).
    void ChangeTwoValuesInCentral();
    // The memory a write of the open document gives (fields, system block, file ID).
    std::map<int, std::string> ExpectedImage(const CString& centralName);
    // Commands the central received, in order, as "06 04 04 0A".
    std::string ReceivedCommands();
    // Pumps until the central has sent this many blocks of a read.
    bool UntilBlocksSent(int count);
    // The main frame's regular check for a job's end, run now.
    void RunJobCheck() { frame->SendMessage(WM_TIMER, 1, 0); }
    // Pumps until the worker has posted msg (as WorkerPosts counts) and the frame has taken every
    // message of the worker out of its queue: handed on, or held while a box is open.
    bool UntilReachedFrame(const WorkerPosts& posts, UINT msg);

    // The progress dialogs of the jobs come and go by themselves (counted); any other dialog
    // takes the next step, or fails the test and is cancelled.
    void ThenDialog(UINT templateId, std::function<void(CDialog&)> step) { dialogSteps.emplace_back(templateId, step); }
    int progressDialogs = 0;
    std::deque<std::pair<UINT, std::function<void(CDialog&)>>> dialogSteps;

    TempDir dir;
    CleanProfile profile;
    ShortLinkTiming timing;
    CWinApp app{"KalvroTransferTest"};
    MainFrame* frame = nullptr;
    TulkDoc* doc = nullptr;
    TulkTreeView* tree = nullptr;
};
