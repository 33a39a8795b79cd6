// The connection commands: TCP/IP through the dialog "dlgIpAddress", the modem through its dialog,
// disconnecting, and the port settings.
#include "tests/transfer/TransferFixture.h"
#include <atomic>
#include <thread>
#include "link/Comm.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include "shell/IpAddressDlg.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"

namespace {
// Fills the TCP/IP dialog from another thread once it is up and confirms it (or cancels it).
class IpDialogFiller {
public:
    // Must be created before the command that opens the dialog, because that command blocks the
    // test's thread until the dialog closes. The thread gives up after 20 seconds, which leaves
    // Found false. The texts are captured by value and do not depend on the caller's strings.
    IpDialogFiller(CString address, CString port, CString code, bool confirm = true)
        : thread_([=] {
              const DWORD start = ::GetTickCount();
              HWND dlg = nullptr;
              // Found only once shown: before, its initialisation would overwrite the texts.
              while (!dlg && ::GetTickCount() - start < 20000) {
                  // Searched by the system's dialog class and the window title, so a changed title
                  // would make the search run out.
                  dlg = ::FindWindowA("#32770", "Ange IP-Adress");
                  if (dlg && !::IsWindowVisible(dlg)) dlg = nullptr;
                  if (!dlg) ::Sleep(10);
              }
              if (!dlg) return;
              found_ = true;
              ::SetDlgItemTextA(dlg, IDC_IP_ADDRESS, address);
              ::SetDlgItemTextA(dlg, IDC_IP_PORT, port);
              ::SetDlgItemTextA(dlg, IDC_ID_CODE, code);
              // Setting the texts waits for the dialog to handle them, so the OK button already
              // reflects all three. It has to be read before the command below closes the dialog.
              okEnabled_ = ::IsWindowEnabled(::GetDlgItem(dlg, IDOK)) != FALSE;
              ::SendMessageA(dlg, WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
              // A dialog that refused its OK stays: it is cancelled, so the test goes on.
              if (::IsWindow(dlg) && ::IsWindowVisible(dlg)) ::SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
          })
    {
    }
    // Destroying a thread that can still be joined would end the program, and the thread writes to
    // this object's members.
    ~IpDialogFiller() { Join(); }
    void Join()
    {
        if (thread_.joinable()) thread_.join();
    }
    // Final once Join has returned; before that the thread may still be searching.
    bool Found() const { return found_; }
    bool OkEnabled() const { return okEnabled_; }

private:
    std::atomic<bool> found_{false};
    std::atomic<bool> okEnabled_{false};
    // Declared last so that both flags are initialised before the thread starts and writes to
    // them.
    std::thread thread_;
};
}

TEST_F(TransferTest, TcpIpThroughItsDialogThenAReadThenDisconnect)
{
    EXPECT_TRUE(Enabled(32846));
    EXPECT_FALSE(Enabled(32787));
    {
        // This script has a block of its own, so it is gone before the next one is set up for the
        // read.
        MessageBoxScript boxes;
        boxes.Expect(IDS_LINK_TCP_CONNECTED);
        IpDialogFiller filler("127.0.0.1", Sim().TcpPortText(), "123456");
        Command(32846);
        filler.Join();
        EXPECT_TRUE(filler.Found());
        EXPECT_TRUE(filler.OkEnabled());
        EXPECT_TRUE(boxes.Done());
    }
    ASSERT_TRUE(doc->IsConnected());
    EXPECT_TRUE(doc->IsViaTcp());
    EXPECT_STREQ("123456", Sim().Get("idcode"));
    // With a link open, neither way of connecting is offered, and disconnecting becomes possible.
    EXPECT_FALSE(Enabled(32846));
    EXPECT_FALSE(Enabled(32842));
    EXPECT_TRUE(Enabled(32787));
    // The job uses the open link; the local port is not touched.
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    MessageBoxScript boxes;
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    // The job leaves the link it found open, so disconnecting remains a separate command.
    EXPECT_TRUE(doc->IsViaTcp());
    Command(32787);
    EXPECT_FALSE(doc->IsConnected());
    EXPECT_FALSE(theComm.IsOpen());
    Central("WAIT end 1 10000");
    EXPECT_TRUE(Enabled(32846));
}

TEST_F(TransferTest, ARefusedIdCodeIsMessage91AndNoLink)
{
    Central("SET refuse_id 1");
    MessageBoxScript boxes;
    // One refusal gives two boxes in this order: the reason first, then that the link could not be
    // opened.
    boxes.Expect(IDS_LINK_BAD_ID).Expect(IDS_TCP_CANNOT_OPEN);
    IpDialogFiller filler("127.0.0.1", Sim().TcpPortText(), "123456");
    Command(32846);
    filler.Join();
    EXPECT_TRUE(boxes.Done());
    EXPECT_FALSE(doc->IsConnected());
    EXPECT_FALSE(theComm.IsOpen());
}

TEST_F(TransferTest, AnIpAddressTheDialogRefusesKeepsOkDisabledAndCancelConnectsNothing)
{
    struct Case {
        const char* address;
        const char* port;
        bool ok;
    };
    // The refused cases cover a zero address, a part above 255, a missing part, and ports just
    // outside 1 to 65535. The last case is valid and shows that OK does become enabled.
    for (Case c : {Case{"0.0.0.0", "1", false}, Case{"256.1.1.1", "1", false}, Case{"1.2.3", "1", false},
                   Case{"10.0.0.1", "0", false}, Case{"10.0.0.1", "65536", false}, Case{"10.0.0.1", "1", true}}) {
        // The last argument makes the filler cancel, so even the valid address must leave the
        // document unconnected.
        IpDialogFiller filler(c.address, c.port, "123456", false);
        Command(32846);
        filler.Join();
        EXPECT_EQ(c.ok, filler.OkEnabled()) << c.address << ":" << c.port;
        EXPECT_FALSE(doc->IsConnected());
    }
}

TEST_F(TransferTest, TheModemThroughItsDialogThenHangUpOnDisconnect)
{
    Central("SET serial modem");
    Profile::WriteString("", "RemotePort", Sim().ComPort());
    // The handler is set before the command, which does not return until the dialog is closed.
    ThenDialog(IDD_CONNECT_MODEM, [](CDialog& d) {
        ::SetDlgItemTextA(d, IDC_MODEM_PHONE, "0701234567");
        ::SetDlgItemTextA(d, IDC_ID_CODE, "123456");
        DialogScript::Confirm(d);
    });
    MessageBoxScript boxes;
    boxes.Expect(IDS_LINK_MODEM_CONNECTED);
    Command(32842);
    EXPECT_TRUE(boxes.Done());
    ASSERT_TRUE(doc->IsConnected());
    EXPECT_TRUE(doc->IsViaModem());
    EXPECT_STREQ("0701234567", Sim().Get("dialled"));
    // A read over the modem's line.
    Central("MEM PUT 0x100 4B414C4C4520202020202020FFFFFFFF");
    boxes.Expect(IDS_READ_NO_FILE);
    ASSERT_TRUE(RunJob(32777));
    EXPECT_TRUE(boxes.Done());
    EXPECT_TRUE(doc->IsViaModem());
    // The next dialog is preset with what was typed.
    CString shown;
    // The handler runs at the second connect command, after the disconnect, so the string it fills
    // is declared outside it.
    ThenDialog(IDD_CONNECT_MODEM, [&](CDialog& d) {
        char text[32] = {};
        ::GetDlgItemTextA(d, IDC_MODEM_PHONE, text, sizeof text);
        shown = text;
        DialogScript::Cancel(d);
    });
    Command(32787);
    EXPECT_FALSE(doc->IsConnected());
    // The hang-up reaches the simulator in its own time, so the test waits for it before it reads
    // the count of ends.
    Central("WAIT hangups 1 20000");
    EXPECT_EQ(1, Sim().GetInt("end"));
    Command(32842);
    EXPECT_STREQ("0701234567", shown);
}

TEST_F(TransferTest, PortCommandShowsThePortDialog)
{
    bool shown = false;
    ThenDialog(IDD_PORT, [&](CDialog& d) {
        shown = true;
        DialogScript::Cancel(d);
    });
    // The port settings are available without a link.
    EXPECT_TRUE(Enabled(32806));
    Command(32806);
    EXPECT_TRUE(shown);
}
