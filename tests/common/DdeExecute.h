// One execute text sent to a DDE server's "System" topic by a client of the test's own, as any
// local process can send it.
#pragma once
#include <windows.h>
#include <string>

// As an ANSI client: the text's bytes as they are. Whether the server acknowledged it within timeoutMs.
bool DdeExecute(const wchar_t* service, const std::string& command, DWORD timeoutMs);
// As a Unicode client: the text in UTF-16.
bool DdeExecute(const wchar_t* service, const std::wstring& command, DWORD timeoutMs);
