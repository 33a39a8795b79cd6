/*
 * Lists the data files of the folder, reads the password stored in each and saves the file again
 * under the new one. HasKeyTitle and Resave decide file by file; names that fail either test are
 * gathered, with the system's reasons, for ReportLeftOut. One IndexBatch spans the whole loop and
 * is committed even when some files were left out.
 */
#include "files/Reencrypt.h"
#include "framework/CWaitCursor.h"
#include "files/DataFile.h"
#include "files/FailureReasons.h"
#include "files/IndexBatch.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <vector>

namespace {
// Files named in the report; the rest are counted.
const int kNamesShown = 20;

// Taken before the first save: the saves put temporary files into the same folder.
std::vector<CString> DataFileNames(const CString& folder)
{
    std::vector<CString> names;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(folder + "*" + Names::DataExt, &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
    return names;
}

// A save keys the file by the first eight characters of its title.
bool HasKeyTitle(const CString& name)
{
    // Checked first so that the loop stays inside the name.
    if (name.GetLength() < 8) return false;
    for (int i = 0; i < 8; ++i)
        if (!IsKeyChar(name[i])) return false;
    return true;
}

bool Resave(DataFile& file, const CString& path, const CString& newPassword, const CString& oldPassword, BOOL& ask,
            FailureReasons& reasons)
{
    CString systemName, password;
    if (!file.ReadBulkHeader(path, systemName, password)) {
        reasons.Note(file.GetSystemError());
        return false;
    }
    // CheckTempKey is reached only when the file's password is neither the new nor the old one.
    if (password != newPassword && password != oldPassword && !CheckTempKey(password, ask)) {
        // The caller passes the same flag for every file, so one refusal carries over to the files
        // that follow.
        ask = FALSE;
        return false;
    }
    // Whatever of the reading or the writing the system refused is named.
    if (file.Load(path, FALSE) && file.Save(path, systemName, newPassword, file.GetMap(), FALSE)) return true;
    reasons.Note(file.GetSystemError());
    return false;
}

void ReportLeftOut(const std::vector<CString>& names, const FailureReasons& reasons)
{
    CString list;
    int shown = 0;
    for (const CString& name : names) {
        if (shown == kNamesShown) break;
        // Zero for the first name, so line breaks stand only between names.
        if (shown++) list += "\n";
        list += name;
    }
    // With 23 names, 20 are listed and the last line counts 3.
    if (int(names.size()) > shown) {
        CString more;
        more.Format(LoadStr(IDS_MORE_FILES), int(names.size()) - shown);
        list += "\n" + more;
    }
    CString text;
    text.Format(LoadStr(IDS_FILES_NOT_REENCRYPTED), list.c_str());
    AfxMessageBoxId(IDS_FILES_NOT_REENCRYPTED, reasons.Before(text), MB_OK | MB_ICONEXCLAMATION);
}
}

BOOL ReencryptDataFiles(const CString& newPassword, const CString& oldPassword)
{
    CWaitCursor wait;
    CString folder = GetProgramDir() + Names::FilesDir;
    std::vector<CString> names = DataFileNames(folder);
    if (names.empty()) return TRUE;
    AfxMessageBox(IDS_REENCRYPT_FILES, MB_OK | MB_ICONINFORMATION);

    std::vector<CString> left;
    FailureReasons reasons;
    {
        // The inner block ends the batch and the DataFile before the report waits for the user.
        IndexBatch index(Names::DataIndex);
        DataFile file;
        BOOL ask = TRUE;
        for (const CString& name : names)
            if (!HasKeyTitle(name) || !Resave(file, folder + name, newPassword, oldPassword, ask, reasons))
                left.push_back(name);
        index.Commit();
    }
    if (left.empty()) return TRUE;
    ReportLeftOut(left, reasons);
    return FALSE;
}
