// File IDs: eight characters naming an installation's data file: the computer's letter, six
// base-36 digits of the creation time, then "0". In the central's memory: eight bytes.
#pragma once
#include "framework/CString.h"

// The computer's letter a text gives: its first character in capitals when that is a letter A
// to Z, else none (empty).
CString ComputerLetterOf(const CString& text);
CString MakeFileId(UINT value, char letter);
CString NewFileId();
BOOL ParseFileId(const CString& id, UINT* value, char* letter);
BOOL IsValidFileId(const CString& id);
// The device form (may hold NUL bytes), or empty.
CString FileIdToBytes(const CString& id);
// The ID held by eight device bytes, or empty. Never asks the user anything: it also runs on
// the transfer worker thread.
CString FileIdFromBytes(const BYTE* bytes);

// How MakeFileId asks for the computer's letter when none is stored (the program installs
// the "Dator ID" dialog here at start; without it the letter falls back to Z).
using ComputerIdPrompt = void (*)();
void SetComputerIdPrompt(ComputerIdPrompt prompt);
