/*
 * Edits the print column, margin and fonts: the two numbers pass from the profile through the
 * members and back, while a confirmed font choice is stored at once, so Cancel does not undo it.
 */
#include "shell/PrinterFormatDlg.h"
#include "forms/Names.h"
#include "framework/Profile.h"
#include "res/resource.h"
#include "shell/PrintFonts.h"

PrinterFormatDlg::PrinterFormatDlg(CWnd* parent) : CDialog(IDD_PRINT_FORMAT, parent)
{
    // The defaults 40 and 20 lie inside the ranges DoDataExchange accepts, so an untouched dialog
    // passes OK.
    m_column = Profile::GetInt("", Names::Column, 40);
    m_margin = Profile::GetInt("", Names::Margin, 20);
}

PrinterFormatDlg::~PrinterFormatDlg()
{
    Profile::WriteInt("", Names::Column, int(m_column));
    Profile::WriteInt("", Names::Margin, int(m_margin));
}

void PrinterFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    // Both values are taken only when both pass, so a refused OK followed by Cancel never
    // stores a value outside its range.
    UINT column = m_column, margin = m_margin;
    DDX_Text(pDX, IDC_PRINT_COLUMN, column);
    DDV_MinMaxUInt(pDX, column, 20, 200);
    DDX_Text(pDX, IDC_PRINT_MARGIN, margin);
    DDV_MinMaxUInt(pDX, margin, 0, 50);
    m_column = column;
    m_margin = margin;
}

BOOL PrinterFormatDlg::OnCommand(WPARAM wp, LPARAM)
{
    // Other notifications, such as an edit field's changes, stay unhandled even when the ID
    // matches.
    if (HIWORD(wp) != BN_CLICKED) return FALSE;
    switch (LOWORD(wp)) {
    case IDC_PRINT_FONT_HEADING: OnFontHeading(); return TRUE;
    case IDC_PRINT_FONT_SUBHEADING: OnFontSubheading(); return TRUE;
    case IDC_PRINT_FONT_TEXT: OnFontText(); return TRUE;
    default: return FALSE;
    }
}

void PrinterFormatDlg::ChooseFont(UINT index)
{
    PrintFonts fonts;
    fonts.ChooseFont(index, this);
}
