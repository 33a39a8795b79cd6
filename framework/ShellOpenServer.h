// Shell open of a running program: the dynamic-data-exchange server the ".ZTD" file type's open
// command talks to. It answers the topic "System" under the program's name and hands each path of
// an "[open("path")]" command to the application, which opens it when its own loop is free.
#pragma once
#include <functional>
#include <vector>
#include <windows.h>
#include <ddeml.h>
#include "framework/CString.h"

class ShellOpenServer {
public:
    using OpenHandler = std::function<void(const CString& path)>;
    static const char* const kTopic; // "System"

    ShellOpenServer() = default;
    ~ShellOpenServer() { Stop(); }
    ShellOpenServer(const ShellOpenServer&) = delete;
    ShellOpenServer& operator=(const ShellOpenServer&) = delete;

    // Registers the service on this thread; its callbacks come through this thread's messages.
    BOOL Start(const char* service, OpenHandler handler);
    void Stop();
    BOOL IsRunning() const { return inst_ != 0; }

    // The paths of a command text such as [open("C:\a.ztd")][open("b.ztd")]; "[]" is a command
    // that asks nothing. FALSE for anything else: an unknown command, a bracket or quote left
    // open, an empty path.
    static BOOL ParseCommands(const CString& text, std::vector<CString>& paths);

private:
    static HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                      ULONG_PTR data1, ULONG_PTR data2);
    HDDEDATA OnExecute(HDDEDATA data);

    DWORD inst_ = 0;
    HSZ service_ = nullptr;
    HSZ topic_ = nullptr;
    OpenHandler handler_;
    // The callbacks carry no object: one server per process.
    static ShellOpenServer* running_;
};
