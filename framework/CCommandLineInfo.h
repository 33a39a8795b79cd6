// What the command line asks for: a new document, or the file named on it.
#pragma once
#include "framework/CString.h"

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    // Print-to: the printer, its driver and its port, named after the file.
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    // Reads one argument (flags start with / or -).
    void ParseParam(const char* param, BOOL flag);
};
