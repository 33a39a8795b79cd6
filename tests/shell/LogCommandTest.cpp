// "&Logg": the event-log viewer on the open file's log, with the template's log definitions.
#include "tests/shell/ShellFixture.h"
#include "eventlog/EventLogDlg.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogLayout.h"
#include "forms/LogDefinitions.h"
#include "tests/common/SampleSystem.h"
#include "tests/common/TempDir.h"
#include "tests/common/TemplateWriter.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {
// Opens the log viewer through the frame's command and reads from within it the rows of a log and
// the titles of its event filter. A hook set before the command collects them from the dialog's
// controls and posts IDOK to close it; the results are compared when the command has returned.
// EventTitles outlives a single test, so the filter test allows for titles that other templates
// left there.
const UINT kViewLog = 32841;

// Builds one log line from the leading bytes of a 16-byte record; those not given stay 0xFF. Eight
// values, as in the switch-on below, leave eight bytes of 0xFF. Pass at most 16, since the loop
// does not check.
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
    // The log's path is derived from the document's, so the file must be open first, and the log
    // written before the viewer starts.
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
            // Copied out while the dialog is open, because the comparison comes after it has
            // closed.
            titles.push_back(row->entry->lines[0].str());
        }
        // Posted, not sent: the dialog is still being set up here and closes once it handles its
        // messages.
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, kViewLog, 0);
    SetEventLogInitHook(nullptr);
    EXPECT_TRUE(opened);
    // The reverse of the order written: the later record is listed first.
    EXPECT_EQ((std::vector<std::string>{"Tillkoppling", "Inbrottslarm"}), titles);
}

// Every template the run reads adds its event titles, also one read again and titles another
// system shares: the viewer's event filter still offers each title once, in order.
TEST_F(ShellFixture, TheEventFilterOffersEachTitleOnceAfterSeveralTemplateLoads)
{
    const std::vector<std::string> titles = {"Brandlarm", "Fr\xE5nkoppling", "Inbrottslarm", "Service",
                                             "Tillkoppling"};
    // Another system, whose log shares a title with the sample's.
    TemplateWriter other("KD 500  V2.0", "KD 500");
    other.Page("Allm\xE4nt");
    other.Text("Inget att st\xE4lla in", {10, 10, 100, 10});
    other.EndPage();
    // These texts end in a newline, which the titles looked for in the filter do not have.
    other.LogDefinitions({{0x01, {{22, "Inbrottslarm\n"}}}, {0x20, {{22, "Service\n"}}}});
    other.EndBody().Events({});
    ASSERT_TRUE(other.Save(dir / "FORMS\\KD500.FRM"));
    // Each round reads two templates that both name "Inbrottslarm", so three rounds add it 3 x 2 =
    // 6 times, the least the check below accepts.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(doc->LoadForm("KD 500  V2.0", TRUE, "KD500.FRM", FALSE));
        ASSERT_TRUE(doc->LoadForm(SampleSystem::SystemName, TRUE, SampleSystem::TemplateFile, FALSE));
    }
    int read = 0;
    for (POSITION p = EventTitles.GetHeadPosition(); p;) read += EventTitles.GetNext(p) == "Inbrottslarm";
    // Proves that the list really holds repeats; without them the filter would show each title
    // once with nothing to remove.
    ASSERT_GE(read, 6) << "a template was not read again";
    CString path = SaveSampleFile("T0000021", "1");
    ASSERT_TRUE(app.OpenDocumentFile(path));

    std::vector<std::string> offered;
    SetEventLogInitHook([&](HWND dlg) {
        HWND events = GetDlgItem(dlg, 1091);
        for (int i = 0, n = int(SendMessageA(events, CB_GETCOUNT, 0, 0)); i < n; ++i) {
            char text[256] = {};
            // The buffer takes 255 characters and the terminator. A longer title would be recorded
            // as empty, and the check for repeats would then find it beside the empty first entry.
            if (SendMessageA(events, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof text))
                SendMessageA(events, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            offered.push_back(text);
        }
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, kViewLog, 0);
    SetEventLogInitHook(nullptr);
    ASSERT_FALSE(offered.empty()) << "the viewer did not open";
    EXPECT_EQ("", offered.front()) << "no filter comes first";
    for (const std::string& title : titles)
        EXPECT_EQ(1, std::count(offered.begin(), offered.end(), title)) << title;
    // Whatever other templates of this run left: each once, in the combo's order.
    std::vector<std::string> once(offered);
    // Sorting a copy brings equal titles together, which adjacent_find needs, and leaves the
    // combo's own order for the last check.
    std::sort(once.begin(), once.end());
    EXPECT_EQ(once.end(), std::adjacent_find(once.begin(), once.end()));
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    }));
}
