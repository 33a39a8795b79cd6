// Formatters of the event-log records that need no names from the installation: plain texts,
// dates, numbers, bit lists, user names, colours, and the four records with built-in texts.
// Every record is 16 bytes; a position that would read past its end gives "[ingen text]".
#pragma once
#include <windows.h>
#include "framework/CString.h"

// The text as an unsigned decimal number; 0 when empty or holding anything but 0-9.
// A number too large for an int gives INT_MAX (a position past every record).
int ParseDecimal(const CString& text);
// '0'-'9', 'A'-'F' and 'a'-'f' give 0-15, anything else 0.
int HexDigitValue(char c);
BYTE HexPairToByte(const char* p);

// TRUE when count bytes from position lie inside the record.
bool LogRangeInRecord(long long position, long long count);

// The text with every line feed turned into CR LF.
CString LogFormatText(const CString& text);
// The date of the six bytes at position (second, minute, hour, day, month, year - 2000), e.g.
// "Måndag, 12 januari 2004, 08:05.09"; a valid date sets *dateKey.
CString LogFormatDate(const BYTE* record, const CString& position, UINT* dateKey);
CString LogFormatByte(const BYTE* record, const CString& position);
// "p" or "p:n": the numbers (from 1) of the bits that are 0 in bytes p to p + n - 1.
CString LogFormatBitList(const BYTE* record, const CString& argument);
// The name of the user numbered by the byte, or the number when there is none.
CString LogFormatUserName(const BYTE* record, const CString& position);
// "RRGGBB:RRGGBB" sets the text and background colours; anything else changes nothing.
void ParseLogColours(const CString& text, COLORREF* textColour, COLORREF* backgroundColour);

// The built-in texts of the codes 0x2C, 0x2B, 0x2E and 0x2F.
CString LogFormatAlarm(const BYTE* record, UINT* dateKey);
CString LogFormatAutoDisconnect(const BYTE* record, UINT* dateKey);
CString LogFormatManualDisconnect(const BYTE* record, UINT* dateKey);
CString LogFormatManualReconnect(const BYTE* record, UINT* dateKey);
