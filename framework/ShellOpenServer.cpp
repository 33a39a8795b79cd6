/*
 * Runs a dynamic data exchange server that takes execute commands such as [open("C:\a.txt")] and
 * gives each path to a handler. Start registers the service name; the system then calls the static
 * Callback, which finds the object through running_, so one server can run at a time. An execute
 * goes through OnExecute, TextOfData and ParseCommands before the handler sees a path. The library
 * ties the instance to the thread that called Start: that thread must pump messages and also call
 * Stop.
 */
#include "framework/ShellOpenServer.h"

const char* const ShellOpenServer::kTopic = "System";
ShellOpenServer* ShellOpenServer::running_ = nullptr;

namespace {
// Execute texts come as ANSI or, from a Unicode client, as UTF-16: both become Windows-1252.
CString TextOfData(const std::vector<BYTE>& bytes)
{
    size_t n = bytes.size();
    // A command opens with an ASCII character, so a zero second byte marks UTF-16: "[" is 5B 00
    // there, while ANSI "[o" is 5B 6F.
    bool wide = n >= 2 && bytes[1] == 0 && bytes[0] != 0;
    if (!wide) {
        size_t len = 0;
        while (len < n && bytes[len]) ++len;
        return CString(reinterpret_cast<const char*>(bytes.data()), int(len));
    }
    size_t chars = 0;
    while (chars * 2 + 1 < n && (bytes[chars * 2] || bytes[chars * 2 + 1])) ++chars;
    // The extra element keeps the vector non-empty and ended by a zero, even when the data had no
    // terminator.
    std::vector<wchar_t> wide16(chars + 1, 0);
    memcpy(wide16.data(), bytes.data(), chars * 2);
    int size = ::WideCharToMultiByte(CP_ACP, 0, wide16.data(), int(chars), nullptr, 0, nullptr, nullptr);
    std::vector<char> out(size_t(size > 0 ? size : 0) + 1, 0);
    if (size > 0) ::WideCharToMultiByte(CP_ACP, 0, wide16.data(), int(chars), out.data(), size, nullptr, nullptr);
    return CString(out.data());
}
}

BOOL ShellOpenServer::Start(const char* service, OpenHandler handler)
{
    if (inst_ || running_) return FALSE;
    UINT rc = ::DdeInitializeA(&inst_, &ShellOpenServer::Callback,
                               APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_REQUESTS | CBF_FAIL_POKES |
                                   CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                               0);
    if (rc != DMLERR_NO_ERROR) {
        inst_ = 0;
        return FALSE;
    }
    // Set with the handler and both string handles before the name is registered, since a client
    // may connect as soon as it is.
    running_ = this;
    handler_ = std::move(handler);
    service_ = ::DdeCreateStringHandleA(inst_, service, CP_WINANSI);
    topic_ = ::DdeCreateStringHandleA(inst_, kTopic, CP_WINANSI);
    if (!service_ || !topic_ || !::DdeNameService(inst_, service_, nullptr, DNS_REGISTER)) {
        // Undoes a half-finished start; Stop frees only the handles that were made.
        Stop();
        return FALSE;
    }
    return TRUE;
}

void ShellOpenServer::Stop()
{
    if (!inst_) return;
    // The name is withdrawn while its string handle still exists, and the instance goes last
    // because the handles belong to it.
    if (service_) ::DdeNameService(inst_, service_, nullptr, DNS_UNREGISTER);
    if (service_) ::DdeFreeStringHandle(inst_, service_);
    if (topic_) ::DdeFreeStringHandle(inst_, topic_);
    ::DdeUninitialize(inst_);
    inst_ = 0;
    service_ = topic_ = nullptr;
    if (running_ == this) running_ = nullptr;
}

HDDEDATA CALLBACK ShellOpenServer::Callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                            ULONG_PTR, ULONG_PTR)
{
    ShellOpenServer* self = running_;
    if (!self) return nullptr;
    switch (type) {
    // A client must name both the service and the topic; DdeCmpStringHandles ignores case.
    case XTYP_CONNECT:
        // hsz1 the topic, hsz2 the service.
        return HDDEDATA(ULONG_PTR(::DdeCmpStringHandles(hsz1, self->topic_) == 0 &&
                                  ::DdeCmpStringHandles(hsz2, self->service_) == 0));
    case XTYP_EXECUTE:
        if (::DdeCmpStringHandles(hsz1, self->topic_) != 0) return HDDEDATA(DDE_FNOTPROCESSED);
        return self->OnExecute(data);
    default:
        return nullptr;
    }
}

HDDEDATA ShellOpenServer::OnExecute(HDDEDATA data)
{
    // With no buffer the call returns the size of the data.
    DWORD size = ::DdeGetData(data, nullptr, 0, 0);
    // A shell command is a path or two; anything far larger is nobody's open command.
    if (size == 0 || size > 64 * 1024) return HDDEDATA(DDE_FNOTPROCESSED);
    std::vector<BYTE> bytes(size);
    ::DdeGetData(data, bytes.data(), size, 0);
    std::vector<CString> paths;
    // One malformed command refuses the whole text, so no path of it reaches the handler.
    if (!ParseCommands(TextOfData(bytes), paths)) return HDDEDATA(DDE_FNOTPROCESSED);
    for (const CString& path : paths)
        if (handler_) handler_(path);
    return HDDEDATA(DDE_FACK);
}

BOOL ShellOpenServer::ParseCommands(const CString& text, std::vector<CString>& paths)
{
    // Collected apart from paths, so a refusal halfway leaves the caller's list untouched.
    std::vector<CString> found;
    const char* p = text.c_str();
    auto skipBlanks = [&p] { while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p; };
    skipBlanks();
    // Blank text is refused, whereas "[]" succeeds with no path.
    if (!*p) return FALSE;
    while (*p) {
        // If the text ends early, its NUL fails this kind of comparison and the function returns,
        // so the step past the end is never read from.
        if (*p++ != '[') return FALSE;
        skipBlanks();
        // "[]" asks nothing: the shell sends it when it had to start the program with the file.
        if (*p == ']') {
            ++p;
            skipBlanks();
            continue;
        }
        if (_strnicmp(p, "open", 4) != 0) return FALSE;
        p += 4;
        skipBlanks();
        if (*p++ != '(') return FALSE;
        skipBlanks();
        CString path;
        if (*p == '"') {
            // Within quotes a path may hold parentheses and brackets; only the next quote ends it.
            const char* end = strchr(++p, '"');
            if (!end) return FALSE;
            path = CString(p, int(end - p));
            p = end + 1;
        } else {
            // Without quotes the first ")" ends the path: for (C:\a (1).txt) it is cut after the
            // 1, the "." found instead of "]" refuses the command, and such names need quotes.
            const char* end = strchr(p, ')');
            if (!end) return FALSE;
            path = CString(p, int(end - p));
            path.TrimRight();
            p = end;
        }
        skipBlanks();
        if (*p++ != ')') return FALSE;
        skipBlanks();
        if (*p++ != ']') return FALSE;
        if (path.IsEmpty()) return FALSE;
        found.push_back(path);
        skipBlanks();
    }
    paths.insert(paths.end(), found.begin(), found.end());
    return TRUE;
}
