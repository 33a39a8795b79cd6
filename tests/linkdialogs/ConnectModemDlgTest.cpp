// "Koppla modem": the preset number and ID code, what OK gives back, and the ID code check.
#include <gtest/gtest.h>
#include "link/ConnectModemDlg.h"
#include "res/resource.h"
#include "tests/common/DialogScript.h"
#include "tests/linkdialogs/DialogDrive.h"

using namespace Drive;

// Runs the modem dialog modally and checks its two public fields, phoneNumber and idCode, which
// carry the preset in and the typed texts out. The script step queued for IDD_CONNECT_MODEM runs
// while DoModal is active: it reads or fills the controls and then ends the dialog. Only an
// accepted OK may change the fields; a refused ID code or Cancel leaves both as they were.
TEST(ConnectModemDlgTest, ShowsThePresetAndGivesBackWhatWasTyped)
{
    ConnectModemDlg dlg(nullptr);
    dlg.phoneNumber = "0101234567";
    dlg.idCode = "123456";
    CString shownPhone, shownCode, caption;
    DialogScript script;
    script.Then(IDD_CONNECT_MODEM, [&](CDialog& d) {
        shownPhone = Text(d, IDC_MODEM_PHONE);
        shownCode = Text(d, IDC_ID_CODE);
        caption = d.GetWindowText();
        EXPECT_TRUE(HasStyle(d, IDC_ID_CODE, ES_PASSWORD));
        EXPECT_FALSE(HasStyle(d, IDC_MODEM_PHONE, ES_PASSWORD));
        ::SetDlgItemTextA(d, IDC_MODEM_PHONE, "070-111 22 33");
        ::SetDlgItemTextA(d, IDC_ID_CODE, "654321");
        DialogScript::Confirm(d);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ("Koppla modem", caption);
    EXPECT_STREQ("0101234567", shownPhone);
    EXPECT_STREQ("123456", shownCode);
    EXPECT_STREQ("070-111 22 33", dlg.phoneNumber);
    EXPECT_STREQ("654321", dlg.idCode);
}

TEST(ConnectModemDlgTest, IdCodeOfOtherThanSixDigitsIsRefusedAndTheDialogStays)
{
    // Three of these, "12a456", " 12345" and "12345 ", are six characters long, so a check of the
    // length alone would let them through. The blanks must not be trimmed away either.
    const char* codes[] = {"12345", "1234567", "12a456", "", " 12345", "12345 "};
    for (const char* code : codes) {
        SCOPED_TRACE(std::string("'") + code + "'");
        ConnectModemDlg dlg(nullptr);
        dlg.phoneNumber = "0101234567";
        dlg.idCode = "111111";
        BoxThenCancel boxes;
        DialogScript script;
        script.Then(IDD_CONNECT_MODEM, [&](CDialog& d) {
            // Must come before Confirm: the box of the refused code appears during the OK, and its
            // handler needs the window to post Cancel to. Without it the dialog would stay open
            // and DoModal would not return.
            boxes.SetDialog(d);
            ::SetDlgItemTextA(d, IDC_MODEM_PHONE, "070");
            ::SetDlgItemTextA(d, IDC_ID_CODE, code);
            DialogScript::Confirm(d);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ExpectInvalidIdCodeBox(boxes.Calls());
        // The phone number "070" was typed along with the bad code, and it must not be taken over
        // either: a refused OK changes neither field.
        EXPECT_STREQ("0101234567", dlg.phoneNumber);
        EXPECT_STREQ("111111", dlg.idCode);
    }
}

TEST(ConnectModemDlgTest, CancelKeepsThePreset)
{
    ConnectModemDlg dlg(nullptr);
    dlg.phoneNumber = "0101234567";
    dlg.idCode = "123456";
    DialogScript script;
    script.Then(IDD_CONNECT_MODEM, [](CDialog& d) {
        ::SetDlgItemTextA(d, IDC_MODEM_PHONE, "999");
        ::SetDlgItemTextA(d, IDC_ID_CODE, "999999");
        DialogScript::Cancel(d);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_STREQ("0101234567", dlg.phoneNumber);
    EXPECT_STREQ("123456", dlg.idCode);
}
