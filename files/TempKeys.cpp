/*
 * Keeps one run-wide list of keys without duplicates; the check looks there, reopening the dialog
 * after each OK until a match or a cancel.
 */
#include "files/TempKeys.h"
#include "files/TempKeyDlg.h"

CStringList TempKeyList;

void AddTempKey(const CString& key)
{
    if (!TempKeyList.Find(key)) TempKeyList.AddHead(key);
}

BOOL IsTempKey(const CString& password)
{
    return TempKeyList.Find(password) != nullptr;
}

BOOL CheckTempKey(const CString& filePassword, BOOL ask)
{
    for (;;) {
        if (IsTempKey(filePassword)) return TRUE;
        if (!ask) return FALSE;
        TempKeyDlg dlg;
        if (dlg.DoModal() != IDOK) return FALSE;
    }
}
