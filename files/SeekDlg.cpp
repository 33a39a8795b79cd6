#include "files/SeekDlg.h"
#include "framework/CWaitCursor.h"
#include <cstring>
#include <vector>
#include "files/Collation.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "files/ResultLists.h"
#include "files/SearchWords.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "forms/SameFile.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "framework/CDocument.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/CWinApp.h"
#include "framework/PathLimit.h"
#include "res/resource.h"

SeekDlg* theSeekDlg = nullptr;

namespace {
const int kHistorySize = 5;
const int kTabStopCount = 20;
const UINT kTabTitles[3] = {IDS_TAB_FOUND, IDS_TAB_COPIED, IDS_TAB_NOT_COPIED};

// While one of the dialog's own operations runs (its message boxes, the document's open) the
// dialog takes no input: it is no child of the main window that the boxes disable, and a second
// click could act on a list the first operation is still changing. Afterwards the dialog is
// active again (a closed box hands the activation to the main window).
class Busy {
public:
    explicit Busy(HWND dlg, bool comeBack = true) : dlg_(dlg), focus_(::GetFocus()), comeBack_(comeBack)
    {
        ::EnableWindow(dlg_, FALSE);
    }
    ~Busy()
    {
        ::EnableWindow(dlg_, TRUE);
        if (!comeBack_ || !::IsWindowVisible(dlg_)) return;
        if (::GetActiveWindow() != dlg_) ::SetActiveWindow(dlg_);
        // The control the user worked in keeps the keys (the list's arrows go on selecting).
        if (focus_ && ::IsWindow(focus_) && ::IsChild(dlg_, focus_) && ::GetFocus() != focus_) ::SetFocus(focus_);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    HWND dlg_;
    HWND focus_;
    bool comeBack_;
};

// The text after a line's first TAB; empty without one.
const char* AfterFirstTab(const CString& line)
{
    const char* s = line.c_str();
    const char* tab = std::strchr(s, '\t');
    return tab ? tab + 1 : "";
}

CString FilesFolder()
{
    return GetProgramDir() + Names::FilesDir;
}

// The program's one document, null before it is made.
CDocument* TheDocument()
{
    CWinApp* app = AfxGetApp();
    CSingleDocTemplate* tmpl = app ? app->GetDocTemplate() : nullptr;
    return tmpl ? tmpl->GetDocument() : nullptr;
}

// Two spellings of one folder compare equal.
bool SameFolder(const CString& a, const CString& b)
{
    return FullPathOf(a).CompareNoCase(FullPathOf(b)) == 0;
}
}

SeekDlg::SeekDlg(CWnd* parent) : CDialog(IDD_SEEK, parent)
{
    CTabCtrl::RegisterClass();
    m_noInitHook = true;
    if (!Create(IDD_SEEK, parent)) return;
    ::CheckDlgButton(m_hWnd, IDC_SEEK_USE_INDEX, BST_CHECKED);
    if (CWinApp* app = AfxGetApp()) app->AddModelessDialog(m_hWnd);
}

SeekDlg::~SeekDlg()
{
    if (CWinApp* app = AfxGetApp()) app->RemoveModelessDialog(m_hWnd);
    list.Detach();
    tabs.Detach();
    history.Detach();
    if (theSeekDlg == this) theSeekDlg = nullptr;
}

BOOL SeekDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    list.Attach(GetDlgItem(IDC_SEEK_LIST));
    tabs.Attach(GetDlgItem(IDC_SEEK_TABS));
    history.Attach(GetDlgItem(IDC_SEEK_WORDS));
    for (int i = 0; i < 3; ++i) tabs.InsertItem(i, LoadStr(kTabTitles[i]));
    shownTab = tabs.GetCurSel() < 0 ? 0 : tabs.GetCurSel();
    FillResultList();
    return TRUE;
}

BOOL SeekDlg::OnCommand(WPARAM wp, LPARAM)
{
    switch (LOWORD(wp)) {
    case IDC_SEEK_SEARCH:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        OnSearch();
        return TRUE;
    case IDC_SEEK_OPEN:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        OnOpenFile();
        return TRUE;
    case IDC_SEEK_DELETE:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        OnDeleteFile();
        return TRUE;
    case IDC_SEEK_LIST:
        if (HIWORD(wp) == LBN_SELCHANGE) {
            ShowFileInfo();
            return TRUE;
        }
        if (HIWORD(wp) == LBN_DBLCLK) {
            if (list.GetCurSel() >= 0) OnOpenFile();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL SeekDlg::OnNotify(WPARAM, LPARAM lp, LRESULT* result)
{
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lp);
    if (!hdr || hdr->idFrom != IDC_SEEK_TABS || hdr->code != UINT(TCN_SELCHANGE)) return FALSE;
    OnTabChanged();
    *result = 0;
    return TRUE;
}

void SeekDlg::OnSearch()
{
    Busy busy(m_hWnd);
    if (::IsDlgButtonChecked(m_hWnd, IDC_SEEK_USE_INDEX) != BST_CHECKED &&
        AfxMessageBox(IDS_SEARCH_NO_INDEX, MB_YESNO) != IDYES)
        return;
    CString text = GetDlgItemText(IDC_SEEK_WORDS);
    CStringList words;
    if (!text.IsEmpty()) {
        AddToHistory(text);
        ParseSearchWords(text, words);
    }
    CStringList& found = theResultLists[kFoundList];
    found.RemoveAll();
    if (::IsDlgButtonChecked(m_hWnd, IDC_SEEK_USE_INDEX) == BST_CHECKED) {
        SearchIndex(Names::DataIndex, words, found);
    } else {
        CWaitCursor wait;
        SearchFiles(words, found);
    }
    SortByCollation(found);
    if (found.IsEmpty()) AfxMessageBox(IDS_NO_FILES_FOUND, MB_OK);
    if (shownTab == kFoundList) FillResultList();
}

void SeekDlg::AddToHistory(const CString& text)
{
    if (history.FindStringExact(-1, text) != CB_ERR) return;
    history.InsertString(0, text);
    if (history.GetCount() > kHistorySize) history.DeleteString(kHistorySize);
}

void SeekDlg::ParseSearchWords(const CString& text, CStringList& words)
{
    if (SplitSearchWords(text, words)) return;
    CString found;
    for (POSITION p = words.GetHeadPosition(); p;) found += words.GetNext(p) + "\n";
    AfxMessageBoxF(IDS_QUOTE_MISSING, MB_OK, found.c_str());
}

void SeekDlg::OnTabChanged()
{
    int selected = tabs.GetCurSel();
    if (selected < 0 || selected > 2) return;
    shownTab = selected;
    FillResultList();
}

void SeekDlg::RefreshCopyLists()
{
    if (m_hWnd && (shownTab == kCopiedList || shownTab == kNotCopiedList)) FillResultList();
}

CStringList& SeekDlg::ShownList() const
{
    return theResultLists[shownTab];
}

void SeekDlg::FillResultList()
{
    SetTabStops();
    list.SendMessage(WM_SETREDRAW, FALSE);
    list.ResetContent();
    const CStringList& lines = ShownList();
    list.SendMessage(LB_INITSTORAGE, WPARAM(lines.GetCount()), LPARAM(lines.GetCount()) * 32);
    CString named;
    int index = 0;
    for (POSITION p = lines.GetHeadPosition(); p; ++index) {
        const CString& line = lines.GetNext(p);
        if (index >= FirstFileLine()) list.AddString(RowText(line, named));
    }
    list.SendMessage(WM_SETREDRAW, TRUE);
    list.Invalidate(TRUE);
    ClearFileInfo();
}

const char* SeekDlg::RowText(const CString& line, CString& named) const
{
    const char* texts = AfterFirstTab(line);
    // A copied or not copied file with nothing to show (one that could not be read) is named.
    if (*texts || shownTab == kFoundList) return texts;
    named = IndexFile::KeyOf(line) + Names::DataExt;
    return named.c_str();
}

void SeekDlg::SetTabStops()
{
    // Widths come from a table of the DC's character advances (what its text extent adds up);
    // the widest text of each column is measured once more as a whole.
    HDC dc = ::GetDC(m_hWnd);
    int advance[256];
    if (!::GetCharWidth32A(dc, 0, 255, advance))
        for (int& a : advance) a = 8;
    int widest[kTabStopCount] = {};
    CString widestText[kTabStopCount];
    const CStringList& lines = ShownList();
    CString named;
    int index = 0;
    for (POSITION p = lines.GetHeadPosition(); p; ++index) {
        const CString& line = lines.GetNext(p);
        if (index < FirstFileLine()) continue;
        const char* s = RowText(line, named);
        for (int column = 0; column < kTabStopCount && *s; ++column) {
            const char* start = s;
            int width = 0;
            while (*s && *s != '\t') width += advance[static_cast<unsigned char>(*s++)];
            if (width > widest[column]) {
                widest[column] = width;
                widestText[column] = CString(start, int(s - start));
            }
            if (*s == '\t') ++s;
            else break;
        }
    }
    for (int column = 0; column < kTabStopCount; ++column) {
        SIZE size;
        if (!widestText[column].IsEmpty() &&
            ::GetTextExtentPoint32A(dc, widestText[column], widestText[column].GetLength(), &size))
            widest[column] = size.cx;
    }
    ::ReleaseDC(m_hWnd, dc);

    int unit = LOWORD(::GetDialogBaseUnits());
    if (unit <= 0) unit = 8;
    int stops[kTabStopCount];
    int previous = 0;
    for (int column = 0; column < kTabStopCount; ++column) {
        stops[column] = widest[column] > 0 ? previous + (widest[column] + 10) * 4 / unit : previous;
        previous = stops[column];
    }
    list.SetTabStops(kTabStopCount, stops);
    list.SetHorizontalExtent(unit * stops[kTabStopCount - 1] / 4);
}

void SeekDlg::ClearFileInfo()
{
    CString count;
    count.Format("%d", list.GetCount());
    SetDlgItemText(IDC_SEEK_COUNT, count);
    ::EnableWindow(GetDlgItem(IDC_SEEK_OPEN), FALSE);
    ::EnableWindow(GetDlgItem(IDC_SEEK_DELETE), FALSE);
    for (int id : {IDC_SEEK_CREATED, IDC_SEEK_COMPUTER, IDC_SEEK_CHANGED, IDC_SEEK_SYSTEM, IDC_SEEK_FILE_NAME})
        SetDlgItemText(id, "");
}

POSITION SeekDlg::GetSelectedLine() const
{
    int selected = list.GetCurSel();
    if (selected < 0) return nullptr;
    return ShownList().FindIndex(selected + FirstFileLine());
}

CString SeekDlg::GetSelectedKey() const
{
    POSITION at = GetSelectedLine();
    return at ? IndexFile::KeyOf(ShownList().GetAt(at)) : CString();
}

CString SeekDlg::ShownFolder() const
{
    const CStringList& lines = ShownList();
    if (shownTab == kFoundList) return FilesFolder();
    return lines.IsEmpty() ? CString() : lines.GetHead();
}

BOOL SeekDlg::GetFilePath(CString& path) const
{
    if (!GetSelectedLine()) return FALSE;
    return MakeDataFilePath(ShownFolder(), GetSelectedKey(), path);
}

void SeekDlg::ShowFileInfo()
{
    CString count;
    count.Format("%d", list.GetCount());
    SetDlgItemText(IDC_SEEK_COUNT, count);
    CString path;
    if (!GetFilePath(path)) {
        ClearFileInfo();
        if (GetSelectedLine()) {
            // A line whose key names no file Windows allows ("CON"): nothing can be read.
            Busy busy(m_hWnd);
            CString text;
            text.Format(LoadStr(IDS_CANNOT_READ_FILE),
                        ShortenedPath(ShownFolder() + GetSelectedKey() + Names::DataExt).c_str());
            AfxMessageBoxId(IDS_NOT_A_FILE_NAME, text + "\n" + LoadStr(IDS_NOT_A_FILE_NAME),
                            MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    ::EnableWindow(GetDlgItem(IDC_SEEK_OPEN), TRUE);
    ::EnableWindow(GetDlgItem(IDC_SEEK_DELETE), TRUE);
    DataFile file;
    CString headerKey, system, password;
    BOOL read;
    {
        Busy busy(m_hWnd);
        // A file found elsewhere under a name too long for the file calls says so.
        read = CheckPathLength(path) && file.ReadHeader(path, headerKey, system, password, TRUE);
    }
    if (!read) {
        ClearFileInfo();
        return;
    }
    // A file named otherwise than by a file ID tells neither its creation nor its computer.
    CString key = GetSelectedKey();
    UINT created = 0;
    char letter = 0;
    BOOL isFileId = IsValidFileId(key) && ParseFileId(key, &created, &letter);
    SetDlgItemText(IDC_SEEK_CREATED, isFileId ? FormatDate(created) : CString());
    SetDlgItemText(IDC_SEEK_COMPUTER, isFileId ? key.Left(1) : CString());
    SetDlgItemText(IDC_SEEK_CHANGED, FormatDate(GetFileModTime(path)));
    SetDlgItemText(IDC_SEEK_SYSTEM, system);
    SetDlgItemText(IDC_SEEK_FILE_NAME, key + Names::DataExt);
}

void SeekDlg::OnOpenFile()
{
    CString path;
    if (!GetFilePath(path)) return;
    CDocument* doc = TheDocument();
    if (!doc) return;
    BOOL opened;
    {
        Busy busy(m_hWnd, false);
        opened = doc->OnOpenDocument(path);
    }
    // Refused (a read runs, a box waits for the user): the user goes on where he was.
    if (!opened) return;
    if (CWnd* main = AfxGetMainWnd()) {
        ::SetActiveWindow(main->m_hWnd);
        ::SetFocus(main->m_hWnd);
    }
}

void SeekDlg::ForgetFile(const CString& folder, const CString& key)
{
    for (int tab = kFoundList; tab <= kNotCopiedList; ++tab) {
        CStringList& lines = theResultLists[tab];
        POSITION p = lines.GetHeadPosition();
        if (!p) continue;
        CString listFolder = tab == kFoundList ? FilesFolder() : lines.GetNext(p);
        if (!SameFolder(listFolder, folder)) continue;
        for (int shown = 0; p;) {
            POSITION at = p;
            if (IndexFile::KeyOf(lines.GetNext(p)).CompareNoCase(key) != 0) {
                ++shown;
                continue;
            }
            lines.RemoveAt(at);
            if (tab == shownTab) list.DeleteString(shown);
        }
    }
}

void SeekDlg::OnDeleteFile()
{
    CString path;
    if (!GetFilePath(path)) return;
    {
        Busy busy(m_hWnd);
        // The document would go on showing the file (or come back to it after a read), and its
        // next save would bring it back.
        std::vector<CString> held;
        if (CDocument* doc = TheDocument()) doc->GetHeldPaths(held);
        for (const CString& open : held)
            if (IsSameFile(path, open)) {
                AfxMessageBoxF(IDS_OPEN_FILE_NOT_DELETED, MB_OK | MB_ICONEXCLAMATION,
                               (GetSelectedKey() + Names::DataExt).c_str());
                return;
            }
        if (AfxMessageBox(IDS_DELETE_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // A folder may take the deletion and keep the file: only a file that is gone is forgotten.
        if (!DeleteFileChecked(path)) {
            DWORD error = ::GetLastError();
            CString text = LoadStr(IDS_FILE_NOT_DELETED);
            if (error == ERROR_SUCCESS) text += "\n" + LoadStr(IDS_FILE_STILL_THERE);
            AfxMessageBoxId(IDS_FILE_NOT_DELETED, WithSystemError(error, text), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The index lists the files of "FILES\": a copy elsewhere with the same key is not the
        // stored file, and its line stays.
        CString key = GetSelectedKey();
        if (SameFolder(ShownFolder(), FilesFolder())) RemoveFromIndex(Names::DataIndex, key);
        ForgetFile(ShownFolder(), key);
        AfxMessageBox(IDS_FILE_DELETED, MB_OK);
    }
    list.SetFocus();
    ClearFileInfo();
}
