#include "files/ImportDlg.h"
#include "framework/CWaitCursor.h"
#include "files/DataFile.h"
#include "files/DataFileCopy.h"
#include "files/FileIndex.h"
#include "files/IndexBatch.h"
#include "files/IndexFile.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "files/TempKeys.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>
#include <map>
#include <string>

ImportDlg::ImportDlg(const CString& systemPassword, CWnd* parent)
    : CDialog(IDD_IMPORT, parent), m_password(systemPassword)
{
}

void ImportDlg::OnOK()
{
    m_source = GetDlgItemText(IDC_EXCHANGE_FOLDER);
    if (!CheckFolderLength(m_source, kMaxDataFolderLength)) return;
    if (!DirectoryExists(m_source)) {
        AfxMessageBox(IDS_NO_SUCH_FOLDER, MB_OK);
        return;
    }
    if (m_source[m_source.GetLength() - 1] != '\\') m_source += '\\';
    m_replace = ::IsDlgButtonChecked(m_hWnd, IDC_IMPORT_REPLACE) == BST_CHECKED;
    CWaitCursor wait;
    ListFiles();
    ImportFiles();
    EndDialog(IDOK);
}

void ImportDlg::ListFiles()
{
    m_names.RemoveAll();
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(m_source + "*" + Names::DataExt, &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) m_names.AddTail(found.cFileName);
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
}

CString ImportDlg::TargetName(const CString& foundName, const CString& storedKey)
{
    if (IsValidKey(storedKey)) return storedKey + Names::DataExt;
    CString title = ExtractFileTitle(foundName);
    title.MakeUpper();
    return IsValidKey(title) ? title + Names::DataExt : foundName;
}

CString ImportDlg::FoundKey(const CString& foundName)
{
    const int extension = int(std::strlen(Names::DataExt));
    int cut = foundName.GetLength() - extension;
    if (cut > 0 && foundName.Mid(cut).CompareNoCase(Names::DataExt) == 0) return foundName.Left(cut);
    return foundName;
}

void ImportDlg::ImportFiles()
{
    CStringList& copied = theResultLists[kCopiedList];
    CStringList& notCopied = theResultLists[kNotCopiedList];
    copied.RemoveAll();
    notCopied.RemoveAll();
    m_written.RemoveAll();
    m_reasons.Clear();
    CString folder = GetProgramDir() + Names::FilesDir;
    BOOL ask = TRUE;
    IndexBatch index(Names::DataIndex);
    DataFile file;
    std::map<std::string, bool> hasTemplate;
    for (POSITION p = m_names.GetHeadPosition(); p;) {
        const CString& name = m_names.GetNext(p);
        CString source = m_source + name, storedKey, password, target, line;
        BOOL imported = FALSE;
        // A file whose header does not read (or whose path is too long to open) is not imported,
        // and is listed as not copied like every other: each file found is in one of the lists.
        bool readable = file.ReadBulkHeader(source, storedKey, m_systemName, password) != FALSE;
        if (readable) target = folder + TargetName(name, storedKey);
        else m_reasons.Note(file.GetSystemError());
        bool stored = readable && FileExists(target);
        // A stored installation never takes a system that no template here can show.
        bool showable = readable && !stored;
        if (stored) {
            std::string key = TemplateIndexKey(m_systemName).str();
            auto known = hasTemplate.find(key);
            if (known == hasTemplate.end()) known = hasTemplate.emplace(key, HasTemplateFor(m_systemName) != FALSE).first;
            showable = known->second;
        }
        if (!(stored && IsFileNewer(target, source)) && showable) {
            BOOL accepted = password == m_password;
            if (!accepted) {
                accepted = CheckTempKey(password, ask);
                // Asking gave FALSE only when the user cancelled: no more asking in this import.
                if (!accepted) ask = FALSE;
            }
            if (accepted)
                imported = m_replace || !stored ? CopyOrConvert(source, target, line) : MergeFiles(source, target, line);
        }
        if (imported) {
            // Listed by what was written: the stored file changed, whatever a later read makes of it.
            copied.AddTail(line);
            AddToIndex(Names::DataIndex, line);
            SetFileModTime(target, GetFileModTime(source));
            m_written.AddTail(target);
            continue;
        }
        // A damaged file is listed by what of it could be read, under the name it was found by,
        // so that its line leads back to it.
        file.Load(source, FALSE);
        CString listed = FoundKey(name);
        if (file.GetIndexLine().Find('\t') >= 0) listed += "\t" + IndexFile::SearchTextOf(file.GetIndexLine());
        notCopied.AddTail(listed);
    }
    index.Commit();
    int copiedCount = copied.GetCount(), notCopiedCount = notCopied.GetCount();
    if (!copied.IsEmpty()) copied.AddHead(folder);
    if (!notCopied.IsEmpty()) notCopied.AddHead(m_source);
    if (theSeekDlg) theSeekDlg->RefreshCopyLists();
    CString counts;
    counts.Format(LoadStr(IDS_FILES_COPIED), copiedCount, notCopiedCount);
    AfxMessageBoxId(IDS_FILES_COPIED, m_reasons.Before(counts), MB_OK);
}

BOOL ImportDlg::CopyOrConvert(const CString& source, const CString& target, CString& line)
{
    DataFile file;
    CString systemName, password;
    if (!file.ReadBulkHeader(source, systemName, password)) return FALSE;
    if (password == m_password) {
        CopyResult result = CopyDataFile(source, target, file, &line);
        if (result == CopyResult::Failed) m_reasons.Note(::GetLastError());
        return result == CopyResult::Copied;
    }
    if (!file.Load(source, FALSE)) return FALSE;
    if (!file.Save(target, systemName, m_password, file.GetMap(), FALSE)) {
        m_reasons.Note(file.GetSystemError());
        return FALSE;
    }
    line = file.GetIndexLine();
    return TRUE;
}

BOOL ImportDlg::MergeFiles(const CString& source, const CString& target, CString& line)
{
    DataFile file;
    CDataMap stored, imported, merged;
    if (!file.Load(target, FALSE)) return FALSE;
    file.CopyMapTo(stored);
    if (!file.Load(source, FALSE)) return FALSE;
    file.CopyMapTo(imported);
    for (const auto& e : imported.GetItems()) {
        if (!e.second) continue;
        DataItem* old = stored.Find(e.first);
        if (old) {
            // File-only items (negative keys) are the installation's customer information.
            merged.Set(e.first < 0 ? old : e.second);
            stored.Remove(old);
        } else {
            merged.Set(e.second);
        }
    }
    for (const auto& e : stored.GetItems())
        if (e.second) merged.Set(e.second);
    // The save reads back what it wrote before it replaces the stored file, as the copy does.
    BOOL saved = file.Save(target, m_systemName, m_password, merged, FALSE);
    merged.Clear();
    if (saved)
        line = file.GetIndexLine();
    else
        m_reasons.Note(file.GetSystemError());
    return saved;
}
