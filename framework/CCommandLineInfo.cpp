/*
 * Sorts arguments into a shell command and names: the first plain one is the file, and under
 * print-to the next three are printer, driver and port.
 */
#include "framework/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL flag)
{
    CString p = param;
    if (flag) {
        if (p.CompareNoCase("p") == 0) m_nShellCommand = FilePrint;
        else if (p.CompareNoCase("pt") == 0) m_nShellCommand = FilePrintTo;
        return;
    }
    if (m_strFileName.IsEmpty()) {
        m_strFileName = p;
        // A print command set by an earlier flag stays.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    } else if (m_nShellCommand == FilePrintTo) {
        if (m_strPrinterName.IsEmpty()) m_strPrinterName = p;
        else if (m_strDriverName.IsEmpty()) m_strDriverName = p;
        else if (m_strPortName.IsEmpty()) m_strPortName = p;
    }
}
