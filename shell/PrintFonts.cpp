/*
 * Turns a font description, one comma-separated line of three Y/N flags, weight, size in tenths of
 * a point and face name, into a GDI font and back. ToLogFont is the one parser; IsValid,
 * StoredDescription and FromString rely on it, so a damaged profile entry gives way to the
 * built-in default. ChooseFont starts the font dialog from the stored font and writes the choice
 * back through ToString, whose field order must match the parser's.
 */
#include "shell/PrintFonts.h"
#include <cstdlib>
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/CDC.h"
#include "framework/CFontDialog.h"
#include "framework/CGdiObject.h"
#include "framework/PrintDlg.h"
#include "framework/Profile.h"

namespace {
const char* const kDefaults[PrintFonts::kFontCount] = {
    "N,Y,Y,700,120,Arial",
    "Y,N,N,400,100,Arial",
    "N,N,N,400,90,Arial",
};

const char* ProfileName(UINT index)
{
    const char* const names[PrintFonts::kFontCount] = {Names::Font0, Names::Font1, Names::Font2};
    return names[index];
}

// Takes one field off the front of rest, even when it is neither Y nor N, and reports whether it
// was one of the two.
BOOL ParseFlag(CString& rest, BYTE* value)
{
    CString field = SplitAt(rest, ',');
    if (value) *value = field == "Y" ? 1 : 0;
    return field == "Y" || field == "N";
}

BOOL ParseRange(CString& rest, int low, int high, int* value)
{
    int v = 0;
    // value is left untouched unless the field is a number within low to high, both included.
    if (!ParseNumber(SplitAt(rest, ','), &v) || v < low || v > high) return FALSE;
    *value = v;
    return TRUE;
}

// The printer's settings and names from the print dialog's defaults, freed when done.
struct DefaultPrinter {
    PRINTDLGA pd = {};
    DefaultPrinter() { pd.lStructSize = sizeof pd; pd.Flags = PD_RETURNDEFAULT; }
    // The print dialog hands both memory handles to its caller, so they are released here, also
    // when Query succeeded only in part.
    ~DefaultPrinter()
    {
        if (pd.hDevMode) ::GlobalFree(pd.hDevMode);
        if (pd.hDevNames) ::GlobalFree(pd.hDevNames);
    }
    BOOL Query() { return AfxPrintDlg(pd) && pd.hDevNames; }
    HDC CreateDC() const
    {
        auto* names = static_cast<DEVNAMES*>(::GlobalLock(pd.hDevNames));
        if (!names) return nullptr;
        auto* mode = pd.hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode)) : nullptr;
        const char* base = reinterpret_cast<const char*>(names);
        // DEVNAMES holds offsets from its own start, not pointers, so both blocks must stay locked
        // until the device context exists. Without a DEVMODE the driver uses its default settings.
        HDC dc = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
        if (mode) ::GlobalUnlock(pd.hDevMode);
        ::GlobalUnlock(pd.hDevNames);
        return dc;
    }
};
}

const char* PrintFonts::DefaultDescription(UINT index)
{
    return index < kFontCount ? kDefaults[index] : "";
}

CString PrintFonts::StoredDescription(UINT index)
{
    if (index >= kFontCount) return CString();
    CString stored = Profile::GetString("", ProfileName(index));
    // Checked on each read, so callers get a description that parses even if the profile entry is
    // empty or was edited by hand.
    return IsValid(stored) ? stored : CString(kDefaults[index]);
}

BOOL PrintFonts::IsValid(const CString& description)
{
    LOGFONTA lf;
    return ToLogFont(description, lf);
}

BOOL PrintFonts::ToLogFont(const CString& description, LOGFONTA& lf)
{
    ZeroMemory(&lf, sizeof lf);
    CString rest = description;
    int weight = 0, size = 0;
    // Each call consumes one field, so the order of the calls is the format. "Y,N,N,400,100,Arial"
    // gives italic, weight 400 and size 100, and leaves "Arial" in rest as the face.
    if (!ParseFlag(rest, &lf.lfItalic) || !ParseFlag(rest, &lf.lfUnderline) || !ParseFlag(rest, &lf.lfStrikeOut))
        return FALSE;
    if (!ParseRange(rest, 0, 1000, &weight) || !ParseRange(rest, 10, 720, &size)) return FALSE;
    // A face that does not fit the font's face field is no description of a font.
    if (rest.IsEmpty() || rest.GetLength() >= LF_FACESIZE) return FALSE;
    lf.lfWeight = weight;
    // Still tenths of a point, not a real LOGFONT height; FromString converts it for a device
    // before creating the font.
    lf.lfHeight = size;
    lf.lfOutPrecision = OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpynA(lf.lfFaceName, rest, LF_FACESIZE);
    return TRUE;
}

BOOL PrintFonts::FromString(const CString& description, CFont* font, CDC* dc)
{
    LOGFONTA lf;
    if (!font || !ToLogFont(description, lf)) return FALSE;
    // A point font: the height in tenths of a point becomes logical units of the device.
    HDC target = dc ? dc->GetSafeHdc() : nullptr;
    // Without a target device the screen's resolution and mapping are used, and only this borrowed
    // context is released below.
    HDC screen = target ? nullptr : ::GetDC(nullptr);
    HDC use = target ? target : screen;
    // 720 is 72 points to the inch times ten: size 120 at 600 dots per inch gives 600 * 120 / 720
    // = 100 device pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(use, LOGPIXELSY), lf.lfHeight, 720)};
    POINT origin = {0, 0};
    ::DPtoLP(use, &pt, 1);
    ::DPtoLP(use, &origin, 1);
    // Subtracting the mapped origin removes any window or viewport offset, leaving a pure length.
    // The minus sign asks GDI for character height rather than cell height.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    if (screen) ::ReleaseDC(nullptr, screen);
    return font->CreateFontIndirect(&lf);
}

BOOL PrintFonts::CreateFont(UINT index, CFont* font, CDC* dc)
{
    if (index >= kFontCount) return FALSE;
    return FromString(StoredDescription(index), font, dc);
}

void PrintFonts::ToString(CString& description, const CFontDialog& dialog)
{
    // The face goes last because the parser takes all that remains as the name.
    description.Format("%s,%s,%s,%d,%d,", dialog.IsItalic() ? "Y" : "N", dialog.IsUnderline() ? "Y" : "N",
                       dialog.IsStrikeOut() ? "Y" : "N", dialog.GetWeight(), dialog.GetSize());
    description += dialog.GetFaceName();
}

BOOL PrintFonts::ChooseFont(UINT index, CWnd* owner)
{
    if (index >= kFontCount) return FALSE;
    DefaultPrinter printer;
    if (!printer.Query()) {
        AfxMessageBox(78, MB_OK);
        return FALSE;
    }
    HDC printerDC = printer.CreateDC();
    LOGFONTA start;
    const LOGFONTA* initial = nullptr;
    CFont current;
    if (CreateFont(index, &current, nullptr) && ::GetObjectA(current.GetSafeHandle(), sizeof start, &start))
        initial = &start;
    // If no printer context could be made, the dialog offers screen fonts instead.
    DWORD flags = CF_EFFECTS | (printerDC ? CF_PRINTERFONTS : CF_SCREENFONTS);
    CFontDialog dialog(initial, flags, printerDC, owner);
    if (dialog.DoModal() == IDOK) {
        CString description;
        ToString(description, dialog);
        Profile::WriteString("", ProfileName(index), description);
    }
    // The dialog was given this context, so it is deleted only after DoModal and the reading of
    // the choice.
    if (printerDC) ::DeleteDC(printerDC);
    // TRUE means the dialog was reached, not that a font was chosen: Cancel also ends here, with
    // the profile unchanged.
    return TRUE;
}
