/*
 * Builds and reads file IDs as text and as eight device bytes. MakeFileId finds a letter and lets
 * Compose spell the ID; FileIdToBytes goes through ParseFileId, FileIdFromBytes back through
 * Compose. The letter is read from the profile on each need, so one stored by the prompt counts at
 * once.
 */
#include "forms/FileId.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "framework/Profile.h"
#include <ctime>

namespace {
ComputerIdPrompt gPrompt = nullptr;
const UINT kIdRange = 36u * 36 * 36 * 36 * 36 * 36 - 1; // largest value six digits hold

// A stored value that is no letter ("\\", "*", ".") would make no file name: it counts as none.
CString StoredLetter()
{
    return ComputerLetterOf(Profile::GetString("", Names::ComputerID, ""));
}

char Digit36(UINT d)
{
    return char(d < 10 ? '0' + d : 'A' + (d - 10));
}

CString Compose(UINT value, char letter)
{
    char id[9];
    id[0] = letter;
    // Digits are filled from the right: 1000 is 27 * 36 + 28, so with the letter K the ID becomes
    // "K0000RS0".
    for (int i = 6; i >= 1; --i) {
        id[i] = Digit36(value % 36);
        value /= 36;
    }
    id[7] = '0';
    id[8] = 0;
    CString s(id);
    return s.MakeUpper();
}
}

CString ComputerLetterOf(const CString& text)
{
    if (text.IsEmpty()) return CString();
    char c = char(CString::ToUpper1252(static_cast<unsigned char>(text[0])));
    return (c >= 'A' && c <= 'Z') ? CString(c) : CString();
}

void SetComputerIdPrompt(ComputerIdPrompt prompt)
{
    gPrompt = prompt;
}

CString MakeFileId(UINT value, char letter)
{
    CString letterText = letter ? CString(letter) : StoredLetter();
    if (letterText.IsEmpty()) {
        AfxMessageBox(52, MB_OK);
        if (gPrompt) gPrompt();
        letterText = StoredLetter();
        // The fallback is not stored here, so the next call without a letter asks again.
        if (letterText.IsEmpty()) letterText = "Z";
    }
    return Compose(value, letterText[0]);
}

CString NewFileId()
{
    return MakeFileId(UINT(time(nullptr)), 0);
}

BOOL ParseFileId(const CString& id, UINT* value, char* letter)
{
    // The last character is not looked at and the first is not checked; IsValidFileId tests all
    // eight. The outputs are written only on success.
    if (id.GetLength() != 8) return FALSE;
    CString up = id;
    up.MakeUpper();
    UINT v = 0;
    for (int i = 1; i <= 6; ++i) {
        char c = up[i];
        UINT d;
        if (c >= '0' && c <= '9') d = UINT(c - '0');
        else if (c >= 'A' && c <= 'Z') d = UINT(c - 'A' + 10);
        else return FALSE;
        v = v * 36 + d;
    }
    *value = v;
    *letter = up[0];
    return TRUE;
}

BOOL IsValidFileId(const CString& id)
{
    if (id.GetLength() != 8) return FALSE;
    for (int i = 0; i < 8; ++i) {
        char c = id[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return FALSE;
    }
    return TRUE;
}

CString FileIdToBytes(const CString& id)
{
    UINT value;
    char letter;
    if (id.GetLength() != 8 || !ParseFileId(id, &value, &letter)) return CString();
    // High byte first: 1000 gives 00 00 03 E8, then the letter and the filler. The length is
    // passed below because the bytes may include zeros.
    char b[8] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value), letter,
                 char(0xFF), char(0xFF), char(0xFF)};
    return CString(b, 8);
}

CString FileIdFromBytes(const BYTE* b)
{
    // Refuse only what no written ID can hold: blank memory, a letter byte that is no letter
    // or digit, filler that is not 0xFF, a value beyond six base-36 digits.
    BYTE l = b[4];
    bool letterOk = l == 0 || (l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9');
    if (!letterOk || b[5] != 0xFF || b[6] != 0xFF || b[7] != 0xFF) return CString();
    UINT value = (UINT(b[0]) << 24) | (UINT(b[1]) << 16) | (UINT(b[2]) << 8) | b[3];
    // Compose keeps six digits only: 2176782336 would come out as "000000", the spelling of 0.
    if (value > kIdRange) return CString();
    // A zero letter byte stands for this computer's stored letter; with none stored there is no
    // ID.
    CString letter = l ? CString(char(l)) : StoredLetter();
    if (letter.IsEmpty()) return CString();
    return Compose(value, letter[0]);
}
