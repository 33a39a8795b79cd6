// "Port": the ports that open now, the preselection of the stored ports, the product, and what
// OK and Cancel store. COM2 and COM7 are ptys of simulated centrals mapped into the prefix.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include "forms/Names.h"
#include "framework/Profile.h"
#include "link/Comm.h"
#include "link/PortDlg.h"
#include "link/ProductSetting.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/common/SimCentral.h"
#include "tests/common/TestRegistry.h"
#include "tests/linkdialogs/DialogDrive.h"

using namespace Drive;

namespace {
// Ports of this machine (a COM1 on /dev/ttyS0) shut out while it lives: the prefix's device
// link points at a folder, which does not open as a port (without a link, or with a dangling
// one, Wine falls back to the machine's own port). Put back afterwards.
class HiddenPorts {
public:
    // Goes through COM1 to COM9 and redirects those that open at the moment. A number enters
    // hidden_ once its port has stopped opening, and the destructor restores the numbers in that
    // list.
    HiddenPorts()
    {
        for (int i = 1; i <= 9; ++i) {
            if (!PortExists(Port(i))) continue;
            CString link = DeviceLink(i);
            // An existing link is moved to ".kept" first, because ln -f would replace it and the
            // original target would be lost. The -n makes ln replace a link that points at a
            // folder; without it the new link would be made inside that folder.
            Shell("if [ -L " + link + " ]; then mv -f " + link + " " + link + ".kept; fi; ln -sfn / " + link);
            if (WaitUntil(Port(i), false)) hidden_.push_back(i);
        }
    }
    ~HiddenPorts()
    {
        for (int i : hidden_) {
            CString link = DeviceLink(i);
            // The folder link is removed before the kept one is moved back, since mv would
            // otherwise follow it and move the link into the folder. If there was no link to begin
            // with, removing ours is all that is needed.
            Shell("rm -f " + link + "; if [ -L " + link + ".kept ]; then mv -f " + link + ".kept " + link + "; fi");
            WaitUntil(Port(i), true);
        }
    }

private:
    static CString Port(int number)
    {
        CString name;
        name.Format("COM%d", number);
        return name;
    }
    // A path for the Linux shell, not for Wine: with the prefix /tmp/p and number 3 it is
    // "/tmp/p/dosdevices/com3".
    static CString DeviceLink(int number)
    {
        const char* prefix = std::getenv("WINEPREFIX");
        CString link;
        link.Format("%s/dosdevices/com%d", prefix ? prefix : "", number);
        return link;
    }
    // A Linux shell started through Wine; its effect is waited for by the caller.
    static void Shell(const CString& script)
    {
        // The script is wrapped in double quotes, so it must not contain any itself.
        // CreateProcessA takes a writable command line, hence the local string. A failed start is
        // not reported here; WaitUntil then simply sees no change.
        std::string line("/bin/sh -c \"" + std::string(script.c_str()) + "\"");
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    // Tries every 20 ms for up to ten seconds whether the port's state has become the wanted one.
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    static bool WaitUntil(const CString& port, bool opens)
    {
        for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < 10000; ::Sleep(20))
            if (bool(PortExists(port)) == opens) return true;
        return false;
    }
    std::vector<int> hidden_;
};

// What the dialog showed, copied while it was open, because its controls are gone by the time
// DoModal returns.
struct Shown {
    std::vector<CString> local, remote, products;
    CString localSel, remoteSel, productSel;
};

class PortDlgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TheSimCentral().IsRunning() || StartCom7()); }
    static bool StartCom7()
    {
        SimCentral::Options o;
        o.comPort = "COM7";
        return TheSimCentral().Start(o);
    }
    static void TearDownTestSuite() { com2_.reset(); }

    // Restores both ports before each test, since a test may have stopped the central on COM7 or
    // unmapped COM2.
    void SetUp() override
    {
        if (!TheSimCentral().IsRunning()) {
            ASSERT_TRUE(StartCom7()) << TheSimCentral().Error().c_str();
        }
        MapCom2(true);
    }

    static void MapCom2(bool mapped)
    {
        // Unmapping destroys the central; mapping does nothing while one is already running, so
        // loops can call this for each case. A failed ASSERT returns from this function only, and
        // the calling test goes on.
        if (!mapped) {
            com2_.reset();
            return;
        }
        if (com2_ && com2_->IsRunning()) return;
        com2_ = std::make_unique<SimCentral>();
        SimCentral::Options o;
        o.comPort = "COM2";
        ASSERT_TRUE(com2_->Start(o)) << com2_->Error().c_str();
    }

    // Runs the dialog, notes what it shows, then lets `act` choose and end it.
    static INT_PTR Show(Shown& shown, std::function<void(CDialog&)> act)
    {
        // The step runs inside DoModal, so capturing `shown` and `act` by reference is fine. `act`
        // has to end the dialog, or DoModal would not return. Done() then confirms that the dialog
        // really opened.
        DialogScript script;
        script.Then(IDD_PORT, [&](CDialog& d) {
            shown.local = Items(d, IDC_LOCAL_PORTS);
            shown.remote = Items(d, IDC_REMOTE_PORTS);
            shown.products = Items(d, IDC_PRODUCTS);
            shown.localSel = Selected(d, IDC_LOCAL_PORTS);
            shown.remoteSel = Selected(d, IDC_REMOTE_PORTS);
            shown.productSel = Selected(d, IDC_PRODUCTS);
            act(d);
        });
        PortDlg dlg(nullptr);
        INT_PTR r = dlg.DoModal();
        EXPECT_TRUE(script.Done());
        return r;
    }
    static INT_PTR Show(Shown& shown) { return Show(shown, DialogScript::Cancel); }

    static bool Has(const std::vector<CString>& v, const char* s)
    {
        for (const CString& x : v)
            if (x == s) return true;
        return false;
    }

    CleanProfile profile_;
    static std::unique_ptr<SimCentral> com2_;
};
std::unique_ptr<SimCentral> PortDlgTest::com2_;
}

TEST_F(PortDlgTest, OffersThePortsThatOpenInBothListsAndTheTwoProducts)
{
    Shown shown;
    EXPECT_EQ(IDCANCEL, Show(shown));
    EXPECT_TRUE(Has(shown.local, "COM2"));
    EXPECT_TRUE(Has(shown.local, "COM7"));
    EXPECT_FALSE(Has(shown.local, "COM9"));
    EXPECT_EQ(shown.local, shown.remote);
    for (const CString& port : shown.local) EXPECT_TRUE(PortExists(port)) << port.c_str();
    // The order is that of the text, not of the number: "COM10" would come before "COM2".
    EXPECT_TRUE(std::is_sorted(shown.local.begin(), shown.local.end(),
                               [](const CString& a, const CString& b) { return a.Compare(b) < 0; }));
    EXPECT_EQ((std::vector<CString>{"Ostavik", "KD 375"}), shown.products);

    // A port that has gone is no longer offered.
    MapCom2(false);
    EXPECT_EQ(IDCANCEL, Show(shown));
    EXPECT_FALSE(Has(shown.local, "COM2"));
    EXPECT_FALSE(Has(shown.remote, "COM2"));
    EXPECT_TRUE(Has(shown.local, "COM7"));
}

TEST_F(PortDlgTest, PreselectsTheStoredPortElseCom2ElseTheFirst)
{
    // Each list falls back on its own: the stored port if it is offered, else COM2, else the first
    // entry. So "COM7" and "COM9" without COM2 give COM7 on the local side and the first port on
    // the remote side. "com7" finds COM7, so case does not matter here.
    struct Case {
        const char* local;
        const char* remote;
        bool com2;
        const char* localSel;   // null: the first port of the list
        const char* remoteSel;
    } cases[] = {
        {"COM7", "COM2", true, "COM7", "COM2"},
        {"com7", "", true, "COM7", "COM2"},
        {"COM9", "COM7", true, "COM2", "COM7"},
        {"", "COM9", true, "COM2", "COM2"},
        {"COM7", "COM9", false, "COM7", nullptr},
        {"COM2", "", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " / " + c.remote + (c.com2 ? " with COM2" : " without COM2"));
        // Has to happen before the dialog opens, since the dialog lists the ports that open at
        // that time.
        MapCom2(c.com2);
        Profile::WriteString("", Names::LocalPort, c.local);
        Profile::WriteString("", Names::RemotePort, c.remote);
        Shown shown;
        EXPECT_EQ(IDCANCEL, Show(shown));
        ASSERT_FALSE(shown.local.empty());
        EXPECT_STREQ(c.localSel ? c.localSel : shown.local[0].c_str(), shown.localSel);
        EXPECT_STREQ(c.remoteSel ? c.remoteSel : shown.remote[0].c_str(), shown.remoteSel);
        // Cancel stores nothing.
        EXPECT_STREQ(c.local, Profile::GetString("", Names::LocalPort));
        EXPECT_STREQ(c.remote, Profile::GetString("", Names::RemotePort));
    }
}

TEST_F(PortDlgTest, ProductIsKD375OnlyForTheExactText)
{
    // Unlike the ports, the product is compared exactly: another case or a trailing blank, as in
    // "KD 375 ", falls back to "Ostavik".
    struct Case { const char* stored; const char* shown; } cases[] = {
        {"KD 375", "KD 375"}, {"Ostavik", "Ostavik"}, {"", "Ostavik"}, {"kd 375", "Ostavik"},
        {"KD 375 ", "Ostavik"}, {"KD", "Ostavik"},
    };
    for (const Case& c : cases) {
        Profile::WriteString("", Product::Entry, c.stored);
        Shown shown;
        EXPECT_EQ(IDCANCEL, Show(shown));
        EXPECT_STREQ(c.shown, shown.productSel) << "'" << c.stored << "'";
    }
}

TEST_F(PortDlgTest, OkStoresTheThreeSelections)
{
    Profile::WriteString("", Names::LocalPort, "COM2");
    Profile::WriteString("", Names::RemotePort, "COM2");
    Shown shown;
    // The remote port is left alone on purpose: OK must store its preselection, COM2, along with
    // the two choices made here.
    EXPECT_EQ(IDOK, Show(shown, [](CDialog& d) {
        Select(d, IDC_LOCAL_PORTS, "COM7");
        Select(d, IDC_PRODUCTS, "KD 375");
        DialogScript::Confirm(d);
    }));
    EXPECT_STREQ("COM7", Profile::GetString("", Names::LocalPort));
    EXPECT_STREQ("COM2", Profile::GetString("", Names::RemotePort));
    EXPECT_STREQ("KD 375", Profile::GetString("", Product::Entry));

    // A stored port that is not found: OK stores what was shown in its place.
    Profile::WriteString("", Names::RemotePort, "COM9");
    EXPECT_EQ(IDOK, Show(shown, [](CDialog& d) {
        Select(d, IDC_PRODUCTS, "Ostavik");
        DialogScript::Confirm(d);
    }));
    EXPECT_STREQ("COM7", Profile::GetString("", Names::LocalPort));
    EXPECT_STREQ("COM2", Profile::GetString("", Names::RemotePort));
    EXPECT_STREQ("Ostavik", Profile::GetString("", Product::Entry));

    // Cancel after choosing stores nothing.
    EXPECT_EQ(IDCANCEL, Show(shown, [](CDialog& d) {
        Select(d, IDC_LOCAL_PORTS, "COM2");
        Select(d, IDC_PRODUCTS, "KD 375");
        DialogScript::Cancel(d);
    }));
    EXPECT_STREQ("COM7", Profile::GetString("", Names::LocalPort));
    EXPECT_STREQ("Ostavik", Profile::GetString("", Product::Entry));
}

TEST_F(PortDlgTest, WithoutAPortOkStoresOnlyTheProduct)
{
    MapCom2(false);
    TheSimCentral().Stop();
    // Created after both centrals have stopped, so it only has to deal with ports of the machine
    // itself. It lives to the end of the test, so the ports stay hidden while the dialog runs.
    HiddenPorts hidden;
    for (int i = 1; i <= 9; ++i) {
        CString name;
        name.Format("COM%d", i);
        ASSERT_FALSE(PortExists(name)) << name.c_str();
    }
    // With empty lists there is no selection to store, so these two names must survive the OK and
    // not be overwritten with empty text.
    Profile::WriteString("", Names::LocalPort, "COM5");
    Profile::WriteString("", Names::RemotePort, "COM6");
    Shown shown;
    EXPECT_EQ(IDOK, Show(shown, [](CDialog& d) {
        Select(d, IDC_PRODUCTS, "KD 375");
        DialogScript::Confirm(d);
    }));
    EXPECT_TRUE(shown.local.empty());
    EXPECT_TRUE(shown.remote.empty());
    EXPECT_STREQ("", shown.localSel);
    EXPECT_STREQ("COM5", Profile::GetString("", Names::LocalPort));
    EXPECT_STREQ("COM6", Profile::GetString("", Names::RemotePort));
    EXPECT_STREQ("KD 375", Profile::GetString("", Product::Entry));
}
