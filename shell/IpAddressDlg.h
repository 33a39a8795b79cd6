// The TCP/IP connection dialog: a dialog resource named "dlgIpAddress" run by a plain dialog
// procedure. It shows and stores "IP-ADDR" and "IP-PORT"; OK is enabled only for a dotted IPv4
// address and a port from 1 to 65535, and takes only an ID code of six digits, left in IpIdCode.
#pragma once
#include <windows.h>
#include "framework/CString.h"

extern const char* const IpAddressDlgName;  // "dlgIpAddress"
// The ID code of the last confirmed dialog; the document empties it before each.
extern char IpIdCode[16];

INT_PTR CALLBACK IpAddressDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// Four decimal numbers 0 to 255 joined by single dots, nothing around them, not 0.0.0.0.
bool IsValidIpAddress(const char* text);
// One decimal number from 1 to 65535 and nothing else.
bool IsValidIpPort(const char* text);
// A valid address without leading zeros, which the socket layer would read as octal.
CString CanonicalIpAddress(const char* text);
