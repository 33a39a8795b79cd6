// The TCP/IP dialog: its validation, its enabling of OK, the ID code and the stored address.
#include <gtest/gtest.h>
#include <functional>
#include "forms/Names.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include "shell/IpAddressDlg.h"
#include "tests/common/TestRegistry.h"
#include "tests/linkdialogs/DialogDrive.h"

using namespace Drive;

// Checks the address and port rules first as plain functions and then in the dialog, driven
// through its real dialog procedure. RunDialog leaves a one-time step in gStep, WithStep calls it
// once the dialog has initialised, and the step fills the controls and posts the command that ends
// the dialog. A step that ended nothing would leave the modal loop waiting. Results are read from
// the return value, the profile and the global IpIdCode.
TEST(IpAddressValidation, AddressesAndPortsAsTheDialogTakesThem)
{
    struct Case { const char* text; bool valid; } addresses[] = {
        {"10.0.0.1", true}, {"127.0.0.1", true}, {"255.255.255.255", true}, {"0.0.0.1", true},
        {"1.0.0.0", true}, {"01.2.3.004", true},
        {"0.0.0.0", false}, {"000.0.00.0", false}, {"256.1.1.1", false}, {"1.2.3.256", false},
        {"1.2.3", false}, {"1.2.3.4.5", false}, {"1..2.3", false}, {".1.2.3", false},
        {"1.2.3.", false}, {"1.2.3.4.", false}, {" 1.2.3.4", false}, {"1.2.3.4 ", false},
        {"1.2.3.-4", false}, {"1.2.3.+4", false}, {"1.2.3.99999999999999999999", false},
        {"a.b.c.d", false}, {"localhost", false}, {"", false}, {"1,2,3,4", false},
    };
    for (const Case& c : addresses) EXPECT_EQ(c.valid, IsValidIpAddress(c.text)) << "'" << c.text << "'";
    EXPECT_FALSE(IsValidIpAddress(nullptr));

    // A port is 1 to 65535, digits only. Leading zeros do not count, so "0080" passes as 80, but
    // "00" is still zero and is refused.
    Case ports[] = {
        {"1", true}, {"65535", true}, {"4001", true}, {"0080", true},
        {"0", false}, {"00", false}, {"65536", false}, {"99999999999999999999", false},
        {"", false}, {"80a", false}, {" 80", false}, {"80 ", false}, {"+80", false}, {"-1", false}, {"8.0", false},
    };
    for (const Case& c : ports) EXPECT_EQ(c.valid, IsValidIpPort(c.text)) << "'" << c.text << "'";
    EXPECT_FALSE(IsValidIpPort(nullptr));
}

// The socket layer reads a part with a leading zero as octal: the address is stored as the
// dialog understood it.
TEST(IpAddressValidation, StoredAddressHasNoLeadingZeros)
{
    // Read as octal, "010" would be 8 and the address a different one; here its parts become 10,
    // 0, 1 and 8.
    EXPECT_STREQ("10.0.1.8", CanonicalIpAddress("010.000.01.008"));
    EXPECT_STREQ("192.168.1.20", CanonicalIpAddress("192.168.1.20"));
}

namespace {
// Runs the dialog as the document does, with a step after its initialisation.
std::function<void(HWND)> gStep;

// The real procedure handles each message first, so at WM_INITDIALOG the step finds the controls
// already filled from the profile. Its return value is passed on unchanged.
INT_PTR CALLBACK WithStep(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR r = IpAddressDlgProc(dlg, msg, wp, lp);
    if (msg == WM_INITDIALOG && gStep) {
        // The step is taken out and gStep cleared before the call, so it runs once. The explicit
        // nullptr is needed because a moved-from std::function is not guaranteed to be empty.
        auto step = std::move(gStep);
        gStep = nullptr;
        step(dlg);
    }
    return r;
}

// Returns the value the dialog ended with. The ID code is cleared first, so whatever IpIdCode
// holds afterwards was stored by this run. The step runs before this function returns, so it may
// capture the caller's locals by reference.
INT_PTR RunDialog(std::function<void(HWND)> step)
{
    gStep = std::move(step);
    IpIdCode[0] = 0;
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), IpAddressDlgName, nullptr, WithStep, 0);
}

void Fill(HWND dlg, const char* address, const char* port, const char* code)
{
    ::SetDlgItemTextA(dlg, IDC_IP_ADDRESS, address);
    ::SetDlgItemTextA(dlg, IDC_IP_PORT, port);
    ::SetDlgItemTextA(dlg, IDC_ID_CODE, code);
}

class IpAddressDlgTest : public ::testing::Test {
protected:
    void SetUp() override { IpIdCode[0] = 0; }
    CleanProfile profile_;
};
}

TEST_F(IpAddressDlgTest, IsTheDialogResourceNamedByText)
{
    EXPECT_TRUE(::FindResourceA(nullptr, "dlgIpAddress", MAKEINTRESOURCEA(5)));
    CString title, labels;
    RunDialog([&](HWND dlg) {
        char buf[64] = {};
        ::GetWindowTextA(dlg, buf, sizeof buf);
        title = buf;
        for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            // Only the static labels are wanted. Their ID of -1 can be read back as 0xFFFF or as
            // -1, so both are accepted; controls with an ID of their own are skipped.
            if (::GetDlgCtrlID(c) != 0xFFFF && ::GetDlgCtrlID(c) != -1) continue;
            ::GetWindowTextA(c, buf, sizeof buf);
            labels += CString(buf) + "|";
        }
        EXPECT_TRUE(HasStyle(dlg, IDC_ID_CODE, ES_PASSWORD));
        EXPECT_FALSE(HasStyle(dlg, IDC_IP_ADDRESS, ES_PASSWORD));
        EXPECT_STREQ("Avbryt", Text(dlg, IDCANCEL));
        EXPECT_STREQ("OK", Text(dlg, IDOK));
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_STREQ("Ange IP-Adress", title);
    EXPECT_STREQ("IP-Adress:|Port:|ID-kod:|", labels);
}

TEST_F(IpAddressDlgTest, OpensWithTheStoredAddressAndPort)
{
    // Stored texts are shown as they are even when they are not valid, such as "1.2.3"; only OK is
    // disabled then.
    struct Case { const char* address; const char* port; bool ok; } cases[] = {
        {"10.0.0.1", "4001", true},
        {"", "", false},
        {"10.0.0.1", "0", false},
        {"1.2.3", "4001", false},
    };
    for (const Case& c : cases) {
        Profile::WriteString("", Names::IpAddress, c.address);
        Profile::WriteString("", Names::IpPort, c.port);
        CString address, port;
        // Starts as the opposite of the expected value, so a step that never ran cannot pass the
        // check.
        bool ok = !c.ok;
        EXPECT_EQ(IDCANCEL, RunDialog([&](HWND dlg) {
            address = Text(dlg, IDC_IP_ADDRESS);
            port = Text(dlg, IDC_IP_PORT);
            ok = Enabled(dlg, IDOK);
            ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_STREQ(c.address, address);
        EXPECT_STREQ(c.port, port);
        EXPECT_EQ(c.ok, ok) << c.address << ":" << c.port;
    }
}

TEST_F(IpAddressDlgTest, OkIsEnabledOnlyForAnAddressAndAPort)
{
    struct Case { const char* address; const char* port; bool ok; } cases[] = {
        {"10.0.0.1", "1", true}, {"192.168.1.20", "65535", true},
        {"0.0.0.0", "1", false}, {"256.1.1.1", "1", false}, {"1.2.3", "1", false},
        {"10.0.0.1", "0", false}, {"10.0.0.1", "65536", false}, {"10.0.0.1", "", false},
    };
    RunDialog([&](HWND dlg) {
        for (const Case& c : cases) {
            ::SetDlgItemTextA(dlg, IDC_IP_ADDRESS, c.address);
            ::SetDlgItemTextA(dlg, IDC_IP_PORT, c.port);
            EXPECT_EQ(c.ok, Enabled(dlg, IDOK)) << c.address << ":" << c.port;
        }
        // Typed as a user would, character by character: valid only with the last digit.
        ::SetDlgItemTextA(dlg, IDC_IP_ADDRESS, "");
        ::SetDlgItemTextA(dlg, IDC_IP_PORT, "80");
        const char* typed = "10.0.0.1";
        HWND edit = ::GetDlgItem(dlg, IDC_IP_ADDRESS);
        for (const char* p = typed; *p; ++p) {
            // Checked before each character is sent, so the last check sees "10.0.0." and the
            // address becomes complete only after the loop. WM_CHAR is sent and not posted, so the
            // dialog has reacted by the next check.
            EXPECT_FALSE(Enabled(dlg, IDOK)) << "before '" << *p << "'";
            ::SendMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(*p)), 1);
        }
        EXPECT_TRUE(Enabled(dlg, IDOK));
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
}

TEST_F(IpAddressDlgTest, OkStoresTheAddressAndPortAndKeepsTheIdCode)
{
    EXPECT_EQ(IDOK, RunDialog([](HWND dlg) {
        Fill(dlg, "127.000.0.01", "4001", "123456");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_STREQ("127.0.0.1", Profile::GetString("", Names::IpAddress));
    EXPECT_STREQ("4001", Profile::GetString("", Names::IpPort));
    EXPECT_STREQ("123456", IpIdCode);
}

TEST_F(IpAddressDlgTest, IdCodeOfOtherThanSixDigitsIsRefusedAndTheDialogStays)
{
    // "\xB9" is a character above the ASCII range that must not count as a digit; its literal is
    // split because the hex escape would otherwise swallow the digits that follow. The code of
    // fifteen digits must be refused whole and not cut to its first six.
    const char* codes[] = {"12345", "1234567", "12a456", "", " 12345", "12345 ", "\xB9" "23456", "123456789012345"};
    for (const char* code : codes) {
        SCOPED_TRACE(std::string("'") + code + "'");
        // Differs from the address typed below, so a store made before the code was checked would
        // show.
        Profile::WriteString("", Names::IpAddress, "1.1.1.1");
        BoxThenCancel boxes;
        EXPECT_EQ(IDCANCEL, RunDialog([&](HWND dlg) {
            boxes.SetDialog(dlg);
            Fill(dlg, "10.0.0.1", "4001", code);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        }));
        ExpectInvalidIdCodeBox(boxes.Calls());
        EXPECT_STREQ("1.1.1.1", Profile::GetString("", Names::IpAddress));
        EXPECT_STREQ("", Profile::GetString("", Names::IpPort));
        EXPECT_STREQ("", IpIdCode);
    }
}

// The Return key sends OK even while its button is disabled.
TEST_F(IpAddressDlgTest, OkWithoutAValidAddressDoesNothing)
{
    EXPECT_EQ(IDCANCEL, RunDialog([](HWND dlg) {
        // The address is one part short while the ID code is good, so the address alone is the
        // reason. OK is sent and handled at once; Cancel is posted afterwards, and the result
        // IDCANCEL shows that OK had not ended the dialog.
        Fill(dlg, "1.2.3", "4001", "123456");
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_STREQ("", Profile::GetString("", Names::IpAddress));
    EXPECT_STREQ("", IpIdCode);
}

TEST_F(IpAddressDlgTest, CancelStoresNothing)
{
    Profile::WriteString("", Names::IpAddress, "10.0.0.1");
    Profile::WriteString("", Names::IpPort, "4001");
    EXPECT_EQ(IDCANCEL, RunDialog([](HWND dlg) {
        // All three values would be accepted by OK and differ from what is stored, so anything
        // kept by mistake would show.
        Fill(dlg, "10.0.0.2", "4002", "123456");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_STREQ("10.0.0.1", Profile::GetString("", Names::IpAddress));
    EXPECT_STREQ("4001", Profile::GetString("", Names::IpPort));
    EXPECT_STREQ("", IpIdCode);
}
