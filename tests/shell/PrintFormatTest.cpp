// The print format settings: column width and margin with their range checks, and the three print
// fonts as profile descriptions chosen through the font dialog on the default printer.
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "forms/Names.h"
#include "framework/AfxIds.h"
#include "framework/CDC.h"
#include "framework/CFontDialog.h"
#include "framework/CGdiObject.h"
#include "framework/PrintDlg.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include "shell/PrintFonts.h"
#include "shell/PrinterFormatDlg.h"
#include "tests/common/DialogScript.h"
#include "tests/common/MessageBoxScript.h"
#include "tests/common/TestRegistry.h"

namespace {
// The print dialog's defaults as a printer would give them: the display stands in for it.
BOOL DisplayAsDefaultPrinter(PRINTDLGA& pd)
{
    EXPECT_TRUE(pd.Flags & PD_RETURNDEFAULT) << "the defaults are asked for, no dialog is shown";
    const char name[] = "DISPLAY";
    // One block holds the 8-byte header and two copies of the 8-byte name. The driver name starts
    // at offset 8 and the device name at 16.
    HGLOBAL names = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + 2 * sizeof name);
    auto* dn = static_cast<DEVNAMES*>(::GlobalLock(names));
    dn->wDriverOffset = sizeof(DEVNAMES);
    dn->wDeviceOffset = sizeof(DEVNAMES) + sizeof name;
    // Points at the null that ends the driver name (offset 15), which makes the output port an
    // empty string without storing a third one.
    dn->wOutputOffset = sizeof(DEVNAMES) + sizeof name - 1;
    memcpy(reinterpret_cast<char*>(dn) + dn->wDriverOffset, name, sizeof name);
    memcpy(reinterpret_cast<char*>(dn) + dn->wDeviceOffset, name, sizeof name);
    ::GlobalUnlock(names);
    // The handle goes to the caller and is not freed here.
    pd.hDevNames = names;
    return TRUE;
}

LOGFONTA LogFontOf(const CFont& font)
{
    // Zeroed first, so a font without a handle reads as all zeros instead of stack contents.
    LOGFONTA lf = {};
    ::GetObjectA(font.GetSafeHandle(), sizeof lf, &lf);
    return lf;
}

class PrintFormatTest : public ::testing::Test {
protected:
    // The handlers outlive a single test. gtest runs this also after a failed ASSERT, so a stub
    // cannot leak into the next test.
    void TearDown() override
    {
        SetPrintDlgHandler(nullptr);
        CFontDialog::SetHandler(nullptr);
    }
    CleanProfile profile_;
};
}

TEST_F(PrintFormatTest, DescriptionsAreCheckedFieldByField)
{
    // The fields are italic, underline and strikeout as Y or N, the weight, the size in tenths of
    // a point, and the face. The cases sit on the edges: weights 0 and 1000 pass while -1 and 1001
    // fail, sizes 10 and 720 pass while 5 and 721 fail. The face comes last, which is why it may
    // contain commas.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"N,Y,Y,700,120,Arial", true},
        {"Y,N,N,0,10,Courier New", true},
        {"N,N,N,1000,720,A", true},
        {"N,N,N,400,90,Face, with, commas", true},
        {"N,N,N,400,90,1234567890123456789012345678901", true},   // 31 characters: the face field's room
        {"N,N,N,400,90,12345678901234567890123456789012", false}, // 32 do not fit
        {"Y,N,N,400,100,", false},                                // no face
        {"Y,N,X,400,100,Arial", false},
        {"y,N,N,400,100,Arial", false},
        {"Y,N,N,400,5,Arial", false},
        {"Y,N,N,400,721,Arial", false},
        {"Y,N,N,1001,100,Arial", false},
        {"Y,N,N,-1,100,Arial", false},
        {"Y,N,N,4x0,100,Arial", false},
        {"Y,N,N,400", false},
        {"", false},
    };
    PrintFonts fonts;
    for (const Case& c : cases) EXPECT_EQ(c.valid, fonts.IsValid(c.text) != FALSE) << c.text;
}

TEST_F(PrintFormatTest, AFontIsMadeFromItsDescriptionAsAPointFont)
{
    PrintFonts fonts;
    CFont font;
    HDC screen = ::GetDC(nullptr);
    CDC dc(screen);
    ASSERT_TRUE(fonts.FromString("Y,Y,N,700,120,Arial", &font, &dc));
    LOGFONTA lf = LogFontOf(font);
    EXPECT_EQ(1, lf.lfItalic);
    EXPECT_EQ(1, lf.lfUnderline);
    EXPECT_EQ(0, lf.lfStrikeOut);
    EXPECT_EQ(700, lf.lfWeight);
    // 120 tenths are 12 points. At 96 dots per inch that is 96 * 12 / 72 = 16, and the minus sign
    // asks GDI for the character height, not the cell height.
    EXPECT_EQ(-::MulDiv(::GetDeviceCaps(screen, LOGPIXELSY), 12, 72), lf.lfHeight) << "12 points";
    EXPECT_STREQ("Arial", lf.lfFaceName);
    EXPECT_EQ(ANSI_CHARSET, lf.lfCharSet);
    EXPECT_EQ(PROOF_QUALITY, lf.lfQuality);
    ::ReleaseDC(nullptr, screen);

    CFont untouched;
    EXPECT_FALSE(fonts.FromString("N,N,N,400,90,12345678901234567890123456789012345", &untouched, nullptr))
        << "a face too long for the font is refused, never copied past its field";
    EXPECT_FALSE(untouched.IsValid());
}

TEST_F(PrintFormatTest, AnInvalidStoredFontGivesWayToItsDefault)
{
    PrintFonts fonts;
    // An empty face, a bad flag, a size under 10 and a face over 31 characters. The last one asks
    // for an upright font, so the italic found below can come only from the default.
    const char* damaged[] = {"Y,N,N,400,100,", "Y,N,X,400,100,Arial", "Y,N,N,400,5,Arial",
                             "N,N,N,400,90,A face name far longer than any font's face field"};
    for (const char* text : damaged) {
        Profile::WriteString("", Names::Font1, text);
        CFont font;
        ASSERT_TRUE(fonts.CreateFont(1, &font, nullptr)) << text;
        LOGFONTA lf = LogFontOf(font);
        EXPECT_EQ(1, lf.lfItalic) << "the default subheading font is italic: " << text;
        EXPECT_EQ(400, lf.lfWeight);
        EXPECT_STREQ(text, Profile::GetString("", Names::Font1).c_str()) << "the default is never written back";
    }
    // 3 is one past the last font: the profile has entries Font0 to Font2.
    CFont none;
    EXPECT_FALSE(fonts.CreateFont(3, &none, nullptr));
}

TEST_F(PrintFormatTest, TheChosenFontIsStoredAtOnceAndCancelChangesNothing)
{
    SetPrintDlgHandler(DisplayAsDefaultPrinter);
    Profile::WriteString("", Names::Font1, "Y,N,X,400,100,Arial");
    // Both lists are needed: a copied CHOOSEFONTA still points to the caller's LOGFONTA, which the
    // handler overwrites. The starting font is therefore copied by value before any change.
    std::vector<CHOOSEFONTA> seen;
    std::vector<LOGFONTA> started;
    CFontDialog::SetHandler([&](CHOOSEFONTA& cf) {
        seen.push_back(cf);
        started.push_back(*cf.lpLogFont);
        if (seen.size() == 2) return FALSE; // the second dialog is cancelled
        LOGFONTA& lf = *cf.lpLogFont;
        // Clears what the dialog started from, so the italic of the default font does not carry
        // over into the stored description.
        lf = LOGFONTA{};
        lf.lfWeight = 700;
        strcpy(lf.lfFaceName, "Arial");
        // Already in tenths of a point, the unit of the description: 110 is stored as 110.
        cf.iPointSize = 110;
        return TRUE;
    });
    PrintFonts fonts;
    EXPECT_TRUE(fonts.ChooseFont(1));
    EXPECT_STREQ("N,N,N,700,110,Arial", Profile::GetString("", Names::Font1).c_str());
    // The cancelled dialog still gives TRUE, so the result does not tell whether a font was
    // chosen; the unchanged profile text does.
    EXPECT_TRUE(fonts.ChooseFont(1));
    EXPECT_STREQ("N,N,N,700,110,Arial", Profile::GetString("", Names::Font1).c_str());
    EXPECT_FALSE(fonts.ChooseFont(3));

    // Two calls for three ChooseFont calls: index 3 was refused before a dialog was opened.
    ASSERT_EQ(2u, seen.size());
    EXPECT_TRUE(seen[0].Flags & CF_PRINTERFONTS) << "the printer's fonts are offered";
    EXPECT_TRUE(seen[0].Flags & CF_EFFECTS);
    EXPECT_TRUE(seen[0].Flags & CF_INITTOLOGFONTSTRUCT);
    EXPECT_NE(nullptr, seen[0].hDC);
    EXPECT_EQ(1, started[0].lfItalic) << "an invalid stored font starts from the default";
    EXPECT_EQ(0, started[1].lfItalic) << "then from the font chosen";
    EXPECT_EQ(700, started[1].lfWeight);
}

TEST_F(PrintFormatTest, WithoutADefaultPrinterNoFontCanBeChosen)
{
    SetPrintDlgHandler([](PRINTDLGA&) { return FALSE; });
    CFontDialog::SetHandler([](CHOOSEFONTA&) {
        ADD_FAILURE() << "no font dialog without a printer";
        return FALSE;
    });
    // A valid description, so the refusal below cannot be blamed on the stored font.
    Profile::WriteString("", Names::Font2, "N,N,N,400,100,Arial");
    MessageBoxScript boxes;
    boxes.Expect(78);
    PrintFonts fonts;
    EXPECT_FALSE(fonts.ChooseFont(2));
    EXPECT_TRUE(boxes.Done());
    EXPECT_STREQ("N,N,N,400,100,Arial", Profile::GetString("", Names::Font2).c_str());
}

TEST_F(PrintFormatTest, OpeningAndCancellingWritesTheDefaults)
{
    DialogScript script;
    script.Then(IDD_PRINT_FORMAT, [](CDialog& dlg) {
        EXPECT_STREQ("40", dlg.GetDlgItemText(IDC_PRINT_COLUMN).c_str());
        EXPECT_STREQ("20", dlg.GetDlgItemText(IDC_PRINT_MARGIN).c_str());
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_PRINT_COLUMN, "100");
        DialogScript::Cancel(dlg);
    });
    {
        PrinterFormatDlg dlg;
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    EXPECT_TRUE(script.Done());
    // The fallback of 0 would show a missing entry, so 40 proves that the default was written, and
    // that the typed 100 was not.
    EXPECT_EQ(40u, Profile::GetInt("", Names::Column, 0));
    EXPECT_EQ(20u, Profile::GetInt("", Names::Margin, 0));
}

TEST_F(PrintFormatTest, ValuesOutsideTheirRangesKeepTheDialogOpen)
{
    // Named arrays and not repeated literals, because the loop below picks the expected box by
    // comparing addresses with kNotNumber.
    static const char kRange200[] = "Ange ett heltal mellan 20 och 200.";
    static const char kNotNumber[] = "Ange ett positivt heltal.";
    // Each row has one bad field. The column takes 20 to 200 and the margin 0 to 50. A sign, a
    // letter, an empty field and 4294967296, one more than 32 bits hold, count as no number at
    // all, so "-1" gets the parse message and not the range message.
    struct Case {
        const char* column;
        const char* margin;
        const char* message;
        int focus;
    } cases[] = {
        {"19", "20", kRange200, IDC_PRINT_COLUMN},
        {"201", "20", kRange200, IDC_PRINT_COLUMN},
        {"40", "51", "Ange ett heltal mellan 0 och 50.", IDC_PRINT_MARGIN},
        {"5a", "20", kNotNumber, IDC_PRINT_COLUMN},
        {"40", "-1", kNotNumber, IDC_PRINT_MARGIN},
        {"", "20", kNotNumber, IDC_PRINT_COLUMN},
        {"4294967296", "20", kNotNumber, IDC_PRINT_COLUMN},
    };
    for (const Case& c : cases) {
        // Each round starts without stored values, so the 40 and 20 checked at its end were
        // written by this round's dialog.
        CleanProfile::Clear();
        MessageBoxScript boxes;
        // The parse message comes with its own id, the range messages with 0.
        boxes.Expect(c.message == kNotNumber ? AFX_IDP_PARSE_UINT : 0);
        int focused = 0;
        DialogScript script;
        script.Then(IDD_PRINT_FORMAT, [&](CDialog& dlg) {
            ::SetDlgItemTextA(dlg.m_hWnd, IDC_PRINT_COLUMN, c.column);
            ::SetDlgItemTextA(dlg.m_hWnd, IDC_PRINT_MARGIN, c.margin);
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
            // Read while the dialog is still open: SendMessage returns once OK has been handled,
            // and after Cancel the edit no longer exists.
            focused = ::GetDlgCtrlID(::GetFocus());
            DialogScript::Cancel(dlg);
        });
        {
            PrinterFormatDlg dlg;
            // An accepted OK would have ended the dialog with IDOK, so IDCANCEL shows that it was
            // still open for the Cancel.
            EXPECT_EQ(IDCANCEL, dlg.DoModal()) << c.column << " " << c.margin;
        }
        std::vector<MessageBoxCall> calls = boxes.Calls();
        ASSERT_EQ(1u, calls.size()) << c.column << " " << c.margin;
        EXPECT_STREQ(c.message, calls[0].text.c_str());
        EXPECT_EQ(c.focus, focused) << "the failing edit gets the focus";
        EXPECT_EQ(40u, Profile::GetInt("", Names::Column, 0)) << "nothing refused is stored";
        EXPECT_EQ(20u, Profile::GetInt("", Names::Margin, 0));
    }
}

TEST_F(PrintFormatTest, OkStoresTheValuesAndAChosenFontOutlivesCancel)
{
    DialogScript script;
    // 200 and 0 are the ends of the two ranges and must be accepted.
    script.Then(IDD_PRINT_FORMAT, [](CDialog& dlg) {
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_PRINT_COLUMN, "200");
        ::SetDlgItemTextA(dlg.m_hWnd, IDC_PRINT_MARGIN, "0");
        DialogScript::Confirm(dlg);
    });
    {
        PrinterFormatDlg dlg;
        EXPECT_EQ(IDOK, dlg.DoModal());
    }
    EXPECT_EQ(200u, Profile::GetInt("", Names::Column, 0));
    // A fallback of 99 tells a stored 0 from a missing entry.
    EXPECT_EQ(0u, Profile::GetInt("", Names::Margin, 99));

    SetPrintDlgHandler(DisplayAsDefaultPrinter);
    CFontDialog::SetHandler([](CHOOSEFONTA& cf) {
        *cf.lpLogFont = LOGFONTA{};
        cf.lpLogFont->lfWeight = 400;
        cf.lpLogFont->lfItalic = 1;
        strcpy(cf.lpLogFont->lfFaceName, "Courier New");
        cf.iPointSize = 90;
        return TRUE;
    });
    script.Then(IDD_PRINT_FORMAT, [](CDialog& dlg) {
        // The same message a real button sends to its parent. It returns after the font has been
        // chosen and stored, so the Cancel that follows comes too late to undo it.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_FONT_HEADING, BN_CLICKED),
                        LPARAM(dlg.GetDlgItem(IDC_PRINT_FONT_HEADING)));
        DialogScript::Cancel(dlg);
    });
    {
        PrinterFormatDlg dlg;
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    EXPECT_TRUE(script.Done());
    EXPECT_STREQ("Y,N,N,400,90,Courier New", Profile::GetString("", Names::Font0).c_str());
    EXPECT_EQ(200u, Profile::GetInt("", Names::Column, 0)) << "Cancel writes back what was read";
}

#include "tests/shell/ShellFixture.h"

using PrintFormatCommand = ShellFixture;

TEST_F(PrintFormatCommand, UtskriftsformatOpensTheSettingsWithOrWithoutAFile)
{
    DialogScript script;
    script.Then(IDD_PRINT_FORMAT, [](CDialog& dlg) {
        EXPECT_STREQ("Inst\xE4llningar f\xF6r utskrift", dlg.GetWindowText().c_str());
        DialogScript::Cancel(dlg);
    });
    // The dialog is modal, so SendMessage returns after the script has closed it, and the script
    // can be checked right away.
    frame->SendMessage(WM_COMMAND, 32836, 0);
    EXPECT_TRUE(script.Done()) << "always enabled, also in the empty start document";
}

TEST_F(PrintFormatCommand, TheFontDialogBelongsToTheSettingsWhichWaitWhileItIsOpen)
{
    // Only the printer is replaced. No font dialog handler is set, so the system's own dialog
    // opens.
    SetPrintDlgHandler(DisplayAsDefaultPrinter);
    // Written by one thread and read by the other. The two enabled flags start as true, the
    // opposite of what is expected, so a value that was never recorded fails the test.
    std::atomic<HWND> settings{nullptr}, fontOwner{nullptr};
    std::atomic<bool> fontShown{false}, settingsEnabled{true}, frameEnabled{true};
    const HWND main = frame->m_hWnd;
    const DWORD process = ::GetCurrentProcessId();
    // The system's font dialog: the one other dialog of this process on screen, cancelled from outside.
    std::thread watcher([&] {
        // Looks up to 400 times, 50 ms apart, about 20 seconds. The sleep is in the loop header,
        // so it also runs after the continue below while the settings window is not yet known.
        for (int i = 0; i < 400 && !fontShown; ++i, ::Sleep(50)) {
            HWND s = settings;
            if (!s) continue;
            // Walks the top-level windows of the standard dialog class, each search starting
            // behind the last window found.
            for (HWND w = ::FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
                 w = ::FindWindowExA(nullptr, w, "#32770", nullptr)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(w, &pid);
                // Passes over the settings dialog itself, dialogs of other processes, and hidden
                // ones such as a search dialog not yet shown.
                if (w == s || pid != process || !::IsWindowVisible(w)) continue;
                fontOwner = ::GetWindow(w, GW_OWNER);
                settingsEnabled = ::IsWindowEnabled(s) != FALSE;
                frameEnabled = ::IsWindowEnabled(main) != FALSE;
                // Set after the owner and the enabled states are recorded and before the dialog is
                // told to close, since closing it enables its owner again.
                fontShown = true;
                ::PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
                break;
            }
        }
    });
    DialogScript script;
    script.Then(IDD_PRINT_FORMAT, [&](CDialog& dlg) {
        ::ShowWindow(dlg.m_hWnd, SW_SHOW);
        // Lets the watcher begin. It must come before the click, which blocks this thread until
        // the font dialog closes.
        settings = dlg.m_hWnd;
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_FONT_TEXT, BN_CLICKED),
                        LPARAM(dlg.GetDlgItem(IDC_PRINT_FONT_TEXT)));
        DialogScript::Cancel(dlg);
    });
    frame->SendMessage(WM_COMMAND, 32836, 0);
    // The watcher uses this function's variables by reference, so it has to end before they are
    // read below or go out of scope.
    watcher.join();
    // This fixture is not PrintFormatTest, whose TearDown resets the handler. It is done here,
    // before an ASSERT can leave the test.
    SetPrintDlgHandler(nullptr);
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(fontShown.load());
    EXPECT_EQ(settings.load(), fontOwner.load()) << "the font dialog is owned by the settings dialog";
    EXPECT_FALSE(settingsEnabled.load()) << "no second font dialog can be opened from the settings meanwhile";
    EXPECT_FALSE(frameEnabled.load());
}
