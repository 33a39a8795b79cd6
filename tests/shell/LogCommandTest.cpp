// "&Logg": the event-log viewer on the open file's log, with the template's log definitions.
#include "tests/shell/ShellFixture.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogLayout.h"
#include "tests/common/TempDir.h"

namespace {
const UINT kViewLog = 32841;

std::string RecordLine(std::initializer_list<int> bytes)
{
    BYTE record[16];
    memset(record, 0xFF, sizeof record);
    int i = 0;
    for (int b : bytes) record[i++] = BYTE(b);
    CString line;
    RecordToHex(line, record);
    return line.str() + "\r\n";
}
}

TEST_F(ShellFixture, ViewLogOpensTheViewerOnTheOpenFilesLog)
{
    EXPECT_FALSE(frame->QueryCommand(kViewLog).m_enabled);
    CString path = SaveSampleFile("T0000020", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));
    ASSERT_TRUE(frame->QueryCommand(kViewLog).m_enabled);

    // A burglary alarm, then a switch-on by user 7: the sample system's definitions name them.
    std::string log = RecordLine({0x01, 9, 5, 8, 12, 1, 4, 0, 3}) + RecordLine({0x10, 9, 5, 8, 13, 1, 4, 7});
    CString logPath = GetLogFilePath(doc->GetPathName());
    ASSERT_FALSE(logPath.IsEmpty());
    ASSERT_TRUE(TempDir::WriteFile(logPath, log.data(), log.size()));

    std::vector<std::string> titles;
    bool opened = false;
    SetEventLogInitHook([&](HWND dlg) {
        opened = true;
        HWND list = GetDlgItem(dlg, 1105);
        int n = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            auto* row = reinterpret_cast<const LogListRow*>(SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0));
            titles.push_back(row->entry->lines[0].str());
        }
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, kViewLog, 0);
    SetEventLogInitHook(nullptr);
    EXPECT_TRUE(opened);
    EXPECT_EQ((std::vector<std::string>{"Tillkoppling", "Inbrottslarm"}), titles);
}
