/*
 * Runs one export from the dialog: the chosen option fills m_files with index lines and m_source
 * with their folder, and each line's key then gives the source and target paths. Copying sorts the
 * lines into the copied and not copied lists and notes the oldest failure in m_oldestFailed. That
 * time decides the date stored for the next export, so collecting, copying and writing the date
 * must run in this order.
 */
#include "files/ExportDlg.h"
#include "framework/CWaitCursor.h"
#include "files/DataFile.h"
#include "files/DataFileCopy.h"
#include "files/FileIndex.h"
#include "files/IndexFile.h"
#include "files/ResultLists.h"
#include "files/SeekDlg.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/CDocument.h"
#include "framework/Profile.h"
#include "res/resource.h"

namespace {
const UINT kListTitles[3] = {IDS_TAB_FOUND, IDS_TAB_COPIED, IDS_TAB_NOT_COPIED};
// Marks a missing modification time, and in m_oldestFailed that nothing has failed yet.
const UINT kNoTime = 0xFFFFFFFFu;

// A date part: digits only, an empty part is 0; longer numbers than any date needs are refused.
bool DatePart(const CString& text, int& value)
{
    value = 0;
    // Six digits give at most 999999, so the sum below cannot overflow an int.
    if (text.GetLength() > 6) return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The local calendar day in the form ParseDate reads back; empty when the time cannot be
// converted.
CString DayText(time_t when)
{
    struct tm local;
    char text[16] = {};
    if (localtime_s(&local, &when) == 0) strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
}

ExportDlg::ExportDlg(CDocument* doc, CWnd* parent) : CDialog(IDD_EXPORT, parent), m_doc(doc) {}

BOOL ExportDlg::ParseDate(const CString& text, time_t& when)
{
    CString rest = text;
    CString year = SplitAt(rest, '-');
    CString month = SplitAt(rest, '-');
    CString day = SplitAt(rest, '-');
    int y, m, d;
    // An empty part has become 0 and fails the range tests here, so "2024--5" is refused for its
    // month.
    if (!DatePart(year, y) || !DatePart(month, m) || !DatePart(day, d) || y < 1900 || y > 2038 || m < 1 || m > 12 ||
        d < 1 || d > 31) {
        AfxMessageBox(IDS_BAD_DATE, MB_OK);
        return FALSE;
    }
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    // For example, 2024-02-31 becomes 2 March 2024.
    t.tm_mday = d;  // a day past the month's end runs into the next month
    // Lets mktime find out whether daylight saving time applies; a fixed 0 would move midnight by
    // an hour in summer.
    t.tm_isdst = -1;
    when = mktime(&t);
    // Before the earliest file time: every file is later.
    if (when < 0) when = 0;
    return TRUE;
}

BOOL ExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND lists = GetDlgItem(IDC_EXPORT_LISTS);
    for (int i = 0; i < 3; ++i) {
        if (theResultLists[i].IsEmpty()) continue;
        LRESULT at = ::SendMessageA(lists, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadStr(kListTitles[i]).c_str()));
        // Empty lists are left out, so a row's position is not its list number. When only the
        // third list has lines, its row is 0 but carries 2, which CollectList reads back.
        if (at >= 0) ::SendMessageA(lists, CB_SETITEMDATA, WPARAM(at), LPARAM(i));
    }
    if (::SendMessageA(lists, CB_GETCOUNT, 0, 0) > 0) {
        ::SendMessageA(lists, CB_SETCURSEL, 0, 0);
    } else {
        ::EnableWindow(lists, FALSE);
        ::EnableWindow(GetDlgItem(IDC_EXPORT_LIST), FALSE);
    }
    if (!m_doc || m_doc->GetPathName().IsEmpty()) ::EnableWindow(GetDlgItem(IDC_EXPORT_CURRENT), FALSE);
    // Without a stored date every file is offered; otherwise only those changed since that day.
    CString latest = Profile::GetString("", Names::LatestExport);
    if (latest.IsEmpty()) {
        ::CheckDlgButton(m_hWnd, IDC_EXPORT_ALL, BST_CHECKED);
    } else {
        ::CheckDlgButton(m_hWnd, IDC_EXPORT_CHANGED, BST_CHECKED);
        SetDlgItemText(IDC_EXPORT_DATE, latest);
    }
    return TRUE;
}

void ExportDlg::OnOK()
{
    CWaitCursor wait;
    m_target = GetDlgItemText(IDC_EXCHANGE_FOLDER);
    if (!CheckFolderLength(m_target, kMaxDataFolderLength)) return;
    if (!DirectoryExists(m_target)) {
        AfxMessageBox(IDS_NO_SUCH_FOLDER, MB_OK);
        return;
    }
    if (m_target[m_target.GetLength() - 1] != '\\') m_target += '\\';
    m_files.RemoveAll();
    // FALSE leaves the dialog open, with the result lists of the previous export still in place.
    if (!CollectFiles()) return;
    CopyFiles();
    WriteLatestExport();
    EndDialog(IDOK);
}

BOOL ExportDlg::CollectFiles()
{
    if (::IsDlgButtonChecked(m_hWnd, IDC_EXPORT_ALL) == BST_CHECKED) {
        m_source = GetProgramDir() + Names::FilesDir;
        CStringList everything;
        return SearchIndex(Names::DataIndex, everything, m_files);
    }
    if (::IsDlgButtonChecked(m_hWnd, IDC_EXPORT_CHANGED) == BST_CHECKED) return CollectChanged();
    if (::IsDlgButtonChecked(m_hWnd, IDC_EXPORT_LIST) == BST_CHECKED) return CollectList();
    if (::IsDlgButtonChecked(m_hWnd, IDC_EXPORT_CURRENT) == BST_CHECKED) return CollectCurrent();
    return FALSE;
}

BOOL ExportDlg::CollectChanged()
{
    time_t since;
    if (!ParseDate(GetDlgItemText(IDC_EXPORT_DATE), since)) return FALSE;
    m_source = GetProgramDir() + Names::FilesDir;
    CStringList everything, lines;
    if (!SearchIndex(Names::DataIndex, everything, lines)) return FALSE;
    for (POSITION p = lines.GetHeadPosition(); p;) {
        const CString& line = lines.GetNext(p);
        CString path;
        // A line whose key gives no path is dropped here and appears in neither result list.
        if (!MakeDataFilePath(m_source, IndexFile::KeyOf(line), path)) continue;
        UINT changed = GetFileModTime(path);
        // A file changed exactly at midnight of the given day is included; one whose time cannot
        // be read is not.
        if (changed != kNoTime && time_t(changed) >= since) m_files.AddTail(line);
    }
    return TRUE;
}

BOOL ExportDlg::CollectList()
{
    HWND lists = GetDlgItem(IDC_EXPORT_LISTS);
    LRESULT selected = ::SendMessageA(lists, CB_GETCURSEL, 0, 0);
    // Nothing selected counts as an empty collection, not as a failure.
    if (selected < 0) return TRUE;
    int list = int(::SendMessageA(lists, CB_GETITEMDATA, WPARAM(selected), 0));
    if (list < 0 || list > 2 || theResultLists[list].IsEmpty()) return TRUE;
    POSITION p = theResultLists[list].GetHeadPosition();
    // The found list holds index lines only. The other two begin with the source folder, put there
    // by CopyFiles; GetNext takes it and moves p to the first index line.
    if (list == kFoundList) {
        m_source = GetProgramDir() + Names::FilesDir;
    } else {
        m_source = theResultLists[list].GetNext(p);
    }
    while (p) m_files.AddTail(theResultLists[list].GetNext(p));
    return TRUE;
}

BOOL ExportDlg::CollectCurrent()
{
    if (!m_doc) return FALSE;
    // Answering no exports the file as it stands on disk, while a save that fails stops the
    // export.
    if (m_doc->IsModified() && AfxMessageBox(IDS_SAVE_BEFORE_EXPORT, MB_YESNO) == IDYES &&
        !m_doc->OnSaveDocument(m_doc->GetPathName()))
        return FALSE;
    // The save may have put the file into "FILES\": the copy is of the file it wrote.
    CString path = m_doc->GetPathName();
    DataFile file;
    // Loading checks the file and supplies the index line, from which CopyFiles takes the key.
    if (!file.Load(path, TRUE)) return FALSE;
    m_files.AddTail(file.GetIndexLine());
    int slash = path.ReverseFind('\\');
    // The backslash is kept: "C:\A\B.ZTD" gives "C:\A\".
    m_source = slash < 0 ? CString() : path.Left(slash + 1);
    return TRUE;
}

void ExportDlg::CopyFiles()
{
    CStringList& copied = theResultLists[kCopiedList];
    CStringList& notCopied = theResultLists[kNotCopiedList];
    // The lines to copy are already in m_files, so clearing is harmless even when they came from
    // one of these lists.
    copied.RemoveAll();
    notCopied.RemoveAll();
    BOOL skipRest = FALSE;
    for (POSITION p = m_files.GetHeadPosition(); p;) {
        const CString& line = m_files.GetNext(p);
        CString key = IndexFile::KeyOf(line), source, target;
        bool named = MakeDataFilePath(m_source, key, source) && MakeDataFilePath(m_target, key, target);
        // After skipRest is set, the remaining files are not tried but are still listed as not
        // copied.
        if (named && !skipRest && CopyOneFile(source, target, skipRest)) {
            copied.AddTail(line);
            continue;
        }
        notCopied.AddTail(line);
        // A file already there is no failure; any other is to be offered again next time.
        if (named && !(FileExists(target) && IsFileNewer(target, source))) {
            UINT changed = GetFileModTime(source);
            // Failures with times 300, 100 and 200 leave 100 here.
            if (changed != kNoTime && (m_oldestFailed == kNoTime || changed < m_oldestFailed)) m_oldestFailed = changed;
        }
    }
    // Counted before the folder is put at the head of each list, or the message would show one
    // file too many.
    int copiedCount = copied.GetCount(), notCopiedCount = notCopied.GetCount();
    if (!copied.IsEmpty()) copied.AddHead(m_source);
    if (!notCopied.IsEmpty()) notCopied.AddHead(m_source);
    if (theSeekDlg) theSeekDlg->RefreshCopyLists();
    AfxMessageBoxF(IDS_FILES_COPIED, MB_OK, copiedCount, notCopiedCount);
}

BOOL ExportDlg::CopyOneFile(const CString& source, const CString& target, BOOL& skipRest)
{
    if (FileExists(target) && IsFileNewer(target, source)) return FALSE;
    DataFile checker;
    for (;;) {
        switch (CopyDataFile(source, target, checker)) {
        case CopyResult::Copied:
            return TRUE;
        case CopyResult::Damaged:
            return FALSE;
        case CopyResult::Failed:
            break;
        }
        // The break above leaves only the switch. Yes goes round the loop and copies again from
        // the start; no gives up this file alone.
        int answer = ShowSystemErrorId(::GetLastError(), IDS_COPY_RETRY, MB_YESNOCANCEL);
        if (answer == IDYES) continue;
        if (answer == IDCANCEL) skipRest = TRUE;
        return FALSE;
    }
}

void ExportDlg::WriteLatestExport() const
{
    time_t day = time(nullptr);
    // Only the day is stored, and ParseDate returns its midnight. A failed file changed on 5 March
    // at 14:30 stores 5 March, so the next export by date includes it again; files already copied
    // then are passed by as not older.
    if (m_oldestFailed != kNoTime && time_t(m_oldestFailed) < day) day = time_t(m_oldestFailed);
    Profile::WriteString("", Names::LatestExport, DayText(day));
}
