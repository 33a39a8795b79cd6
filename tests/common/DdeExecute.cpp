/*
 * Sends one command through a DDEML client that lives only for the call. Both overloads count the
 * terminating null into the length and pass raw bytes to Execute, which connects, waits for the
 * transaction and releases what it made.
 */
#include "tests/common/DdeExecute.h"
#include <ddeml.h>

namespace {
HDDEDATA CALLBACK ClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// data: the text with its terminating null.
bool Execute(const wchar_t* service, const void* data, size_t bytes, bool unicode, DWORD timeoutMs)
{
    DWORD inst = 0;
    // The A or W call decides whether this client counts as ANSI or Unicode; the service and topic
    // names are wide either way.
    UINT rc = unicode ? ::DdeInitializeW(&inst, ClientCallback, APPCMD_CLIENTONLY, 0)
                      : ::DdeInitializeA(&inst, ClientCallback, APPCMD_CLIENTONLY, 0);
    if (rc != DMLERR_NO_ERROR) return false;
    HSZ app = ::DdeCreateStringHandleW(inst, service, CP_WINUNICODE);
    HSZ topic = ::DdeCreateStringHandleW(inst, L"System", CP_WINUNICODE);
    bool acked = false;
    if (HCONV conv = ::DdeConnect(inst, app, topic, nullptr)) {
        DWORD result = 0;
        HDDEDATA answer = ::DdeClientTransaction(static_cast<BYTE*>(const_cast<void*>(data)), DWORD(bytes), conv,
                                                 nullptr, 0, XTYP_EXECUTE, timeoutMs, &result);
        // Success needs both a completed transaction and the acknowledge bit in its status.
        acked = answer != nullptr && (result & DDE_FACK);
        ::DdeDisconnect(conv);
    }
    ::DdeFreeStringHandle(inst, app);
    ::DdeFreeStringHandle(inst, topic);
    ::DdeUninitialize(inst);
    return acked;
}
}

bool DdeExecute(const wchar_t* service, const std::string& command, DWORD timeoutMs)
{
    return Execute(service, command.c_str(), command.size() + 1, false, timeoutMs);
}

bool DdeExecute(const wchar_t* service, const std::wstring& command, DWORD timeoutMs)
{
    // The length is in bytes: three characters give (3 + 1) * 2 = 8.
    return Execute(service, command.c_str(), (command.size() + 1) * sizeof(wchar_t), true, timeoutMs);
}
