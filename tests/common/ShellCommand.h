// A Linux program run from a test under Wine: Wine starts it by its Unix path but cannot wait
// for it, so the shell that runs it leaves a file behind when it has finished.
#pragma once
#include <functional>
#include "framework/CString.h"

// The Unix path of a Windows path; empty when Wine gives none.
CString UnixPathOf(const CString& windowsPath);

// Runs a command line with /bin/sh (without double quotes of its own) and waits until it has
// finished, calling whileWaiting between looks (it must block for a moment). Its exit status, or
// -1 with *error set when it could not be started or did not finish within the seconds given.
int RunShellCommand(const CString& command, const std::function<void()>& whileWaiting, double seconds,
                    CString* error);
