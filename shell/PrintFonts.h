// The three print fonts of the print settings (heading, subheading, text) as profile texts:
// "italic,underline,strike-out,weight,size,face", the flags Y or N, the size in tenths of a point.
#pragma once
#include <windows.h>
#include <commdlg.h> // maps ChooseFont and CreateFont alike wherever this is included
#include "framework/CString.h"

class CFont;
class CDC;
class CFontDialog;
class CWnd;

class PrintFonts {
public:
    static const UINT kFontCount = 3;
    // The description used when the profile holds none or an invalid one.
    static const char* DefaultDescription(UINT index);

    // The font dialog on the default printer's fonts, owned by owner (the print settings), which
    // waits while it is open; a confirmed choice is stored at once.
    BOOL ChooseFont(UINT index, CWnd* owner = nullptr);
    // The stored font of the index (or its default) for dc, the screen's when dc is null.
    BOOL CreateFont(UINT index, CFont* font, CDC* dc);
    BOOL IsValid(const CString& description);
    BOOL FromString(const CString& description, CFont* font, CDC* dc);
    void ToString(CString& description, const CFontDialog& dialog);

    // The description read from the profile, or the default when it is not valid.
    CString StoredDescription(UINT index);
    // The LOGFONT a valid description stands for, its height in tenths of a point.
    static BOOL ToLogFont(const CString& description, LOGFONTA& lf);
};
