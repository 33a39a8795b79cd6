// Small text helpers used all over the program.
#pragma once
#include "framework/CString.h"
#include <string_view>
#include <vector>

// The part of text before the first ch; text keeps the part after it.
// Without ch: the whole text, and text becomes empty.
CString SplitAt(CString& text, char ch);
void RemoveChar(CString& text, char ch);
// The part after the last backslash (one in the first position does not count), cut before its first full stop.
CString ExtractFileTitle(const CString& path);
// Decimal number with an optional leading minus. FALSE for anything else and for a number
// that does not fit in 32 bits.
BOOL ParseNumber(const CString& text, int* value);
// "%d %s, %d" (day, Swedish month name, year) in local time; empty for 0xFFFFFFFF.
CString FormatDate(UINT time);
// A message box with the system's text for error followed by text.
int ShowSystemError(DWORD error, const CString& text, UINT type);
int ShowSystemErrorId(DWORD error, UINT stringId, UINT type);
// The system's own text for an error, empty when it has none.
CString SystemErrorText(DWORD error);
// How every failure names its reason: the system's text for error, then the program's text;
// the text alone when no system error (0) is the reason.
CString WithSystemError(DWORD error, const CString& text);
// The lines of a file's content as a text-mode reader sees them: LF and CR LF end a line, any other
// CR stays in its line, and a last line without an end counts.
std::vector<std::string_view> SplitTextLines(std::string_view content);
