#include "eventlog/EventLogDlg.h"
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include "files/UserNameTable.h"
#include "framework/AfxMessageBox.h"
#include "framework/CWaitCursor.h"
#include "framework/CWnd.h"
#include "framework/RunModal.h"
#include "eventlog/EventLogPrint.h"
#include "eventlog/LogEntryList.h"
#include "eventlog/LogFilter.h"
#include "eventlog/LogFonts.h"
#include "eventlog/LogLayout.h"
#include "res/resource.h"

namespace {
// What the open dialog holds; the dialog is modal and opens once at a time.
struct EventLogState {
    LogEntryList whole;
    LogEntry* shown = nullptr;
    size_t shownCount = 0;
    // The list box's items point into rows; they are rebuilt only after the list was emptied.
    std::vector<LogListRow> rows;
    LogFonts fonts;
    CString path;
    const LogDefinitions* definitions = nullptr;
    const MemoryImage* textImage = nullptr;
};

EventLogState* gLog = nullptr;
std::function<void(HWND)> gInitHook;

// Posted at the end of the initialisation: the note on a file whose list is not all of it (more
// lines than are listed, too large to be read, a read error part-way) comes once the dialog is on
// screen.
const UINT kShowLimitNote = WM_APP + 1;

CString ItemText(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    int length = item ? ::GetWindowTextLengthA(item) : 0;
    CString text;
    if (length <= 0) return text;
    char* buffer = text.GetBuffer(length + 1);
    int got = ::GetWindowTextA(item, buffer, length + 1);
    text.ReleaseBuffer(got > 0 ? got : 0);
    return text;
}

void EnablePrint(HWND dlg)
{
    ::EnableWindow(::GetDlgItem(dlg, IDC_LOG_PRINT), gLog && gLog->shown != nullptr);
}

void LoadEventLog(const CString& logPath, const LogDefinitions& definitions, const MemoryImage* textImage)
{
    gLog->whole.Load(logPath, definitions, textImage, kMaxLogViewerEntries);
    gLog->shown = gLog->whole.Head();
    gLog->shownCount = gLog->whole.Count();
}

void MeasureLogItem(MEASUREITEMSTRUCT* item);

// While the list is emptied and filled, the item messages of its many items are answered
// before the dialog's default handling, which costs more than the answer itself.
WNDPROC gDialogProc = nullptr;

LRESULT CALLBACK FillingProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MEASUREITEM && wp == IDC_LOG_LIST) {
        MeasureLogItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        return TRUE;
    }
    if (msg == WM_DELETEITEM && wp == IDC_LOG_LIST) return TRUE;
    return ::CallWindowProcW(gDialogProc, dlg, msg, wp, lp);
}

struct FillingScope {
    HWND dlg;
    explicit FillingScope(HWND d) : dlg(d)
    {
        gDialogProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FillingProc)));
    }
    ~FillingScope()
    {
        ::SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gDialogProc));
        gDialogProc = nullptr;
    }
};

// The shown list into the list box: no redraw per item and the storage reserved first.
void FillLogList(HWND dlg)
{
    FillingScope filling(dlg);
    HWND list = ::GetDlgItem(dlg, IDC_LOG_LIST);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    gLog->rows.clear();
    gLog->rows.reserve(gLog->shownCount);
    MakeLogRows(gLog->shown, gLog->fonts.heights, kMaxListItemHeight, gLog->rows);
    ::SendMessageA(list, LB_INITSTORAGE, gLog->rows.size(), 0);
    for (size_t i = 0; i < gLog->rows.size(); ++i) {
        // The wide message: an item without a string needs no conversion of its data.
        if (::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&gLog->rows[i])) < 0) break;
        // A list of variable heights may add up the heights from its top item to every new item
        // (Wine does); with the top kept near the end the fill stays linear in the entries.
        if ((i & 255) == 255) ::SendMessageA(list, LB_SETTOPINDEX, i, 0);
    }
    ::SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// FALSE when a date was refused (the list is left as it was).
bool ApplyLogFilter(HWND dlg)
{
    LogFilter filter;
    switch (MakeLogFilter(ItemText(dlg, IDC_LOG_EVENT), ItemText(dlg, IDC_LOG_USER), ItemText(dlg, IDC_LOG_TEXT),
                          ItemText(dlg, IDC_LOG_FROM), ItemText(dlg, IDC_LOG_TO), filter)) {
    case LogFilterCheck::BadFrom:
        AfxMessageBoxCaption(IDS_LOG_BAD_FROM, "Fel", MB_OK | MB_ICONERROR);
        return false;
    case LogFilterCheck::BadTo:
        AfxMessageBoxCaption(IDS_LOG_BAD_TO, "Fel", MB_OK | MB_ICONERROR);
        return false;
    case LogFilterCheck::Crossed:
        AfxMessageBoxCaption(IDS_LOG_CROSSED_DATES, "Warning", MB_OK);
        return false;
    case LogFilterCheck::Ready:
        break;
    }
    // The list box is emptied (with its redraw off) before the rows its items point to go.
    gLog->shown = FilterLogEntries(gLog->whole.Head(), filter, &gLog->shownCount);
    FillLogList(dlg);
    return true;
}

void ClearFilterFields(HWND dlg)
{
    ::SendDlgItemMessageA(dlg, IDC_LOG_EVENT, CB_SETCURSEL, 0, 0);
    ::SendDlgItemMessageA(dlg, IDC_LOG_USER, CB_SETCURSEL, 0, 0);
    for (int id : {IDC_LOG_USER, IDC_LOG_TEXT, IDC_LOG_FROM, IDC_LOG_TO}) ::SetDlgItemTextA(dlg, id, "");
}

void InitEventLogDlg(HWND dlg)
{
    HWND events = ::GetDlgItem(dlg, IDC_LOG_EVENT);
    ::SendMessageA(events, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    // The titles of every template read in the run: a template read again, or titles two
    // systems share, would list a title as often as it was read. Each filter text once; the
    // filter compares case and all, so titles that differ only in case are two.
    std::set<std::string> listed = {""};
    for (POSITION pos = EventTitles.GetHeadPosition(); pos;) {
        const CString& title = EventTitles.GetNext(pos);
        if (listed.insert(title.str()).second)
            ::SendMessageA(events, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    }
    HWND users = ::GetDlgItem(dlg, IDC_LOG_USER);
    for (const CString& name : UserNameTable)
        if (!name.IsEmpty()) ::SendMessageA(users, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    ::SendDlgItemMessageA(dlg, IDC_LOG_FROM, EM_LIMITTEXT, 6, 0);
    ::SendDlgItemMessageA(dlg, IDC_LOG_TO, EM_LIMITTEXT, 6, 0);

    HWND list = ::GetDlgItem(dlg, IDC_LOG_LIST);
    HDC dc = ::GetDC(list);
    gLog->fonts.Create(dc);
    ::ReleaseDC(list, dc);

    LoadEventLog(gLog->path, *gLog->definitions, gLog->textImage);

    int widest = 0;
    for (LogEntry* e = gLog->whole.Head(); e; e = e->next)
        for (size_t i = 0; i < e->lines.size(); ++i) {
            int w = gLog->fonts.LineWidth(e->lines[i], i == 0);
            if (w > widest) widest = w;
        }
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, widest + gLog->fonts.LineWidth("X", false), 0);

    ApplyLogFilter(dlg);
    EnablePrint(dlg);
    const LogFileRead read = gLog->whole.LastRead();
    const bool notAll = read == LogFileRead::TooLarge || read == LogFileRead::Partial;
    if (notAll || gLog->whole.LinesInFile() > gLog->whole.Count()) ::PostMessageA(dlg, kShowLimitNote, 0, 0);
}

void ShowLimitNote()
{
    switch (gLog->whole.LastRead()) {
    case LogFileRead::TooLarge:
        AfxMessageBox(IDS_LOG_TOO_LARGE, MB_OK | MB_ICONINFORMATION);
        break;
    case LogFileRead::Partial:
        AfxMessageBox(IDS_LOG_READ_PARTIAL, MB_OK | MB_ICONEXCLAMATION);
        break;
    default:
        AfxMessageBoxF(IDS_LOG_TOO_MANY_LINES, MB_OK | MB_ICONINFORMATION, unsigned(gLog->whole.LinesInFile()),
                       unsigned(kMaxLogViewerEntries));
        break;
    }
}

void MeasureLogItem(MEASUREITEMSTRUCT* item)
{
    const auto* row = reinterpret_cast<const LogListRow*>(item->itemData);
    int h = row ? LogRowHeight(*row, gLog->fonts.heights) : gLog->fonts.heights.normal;
    item->itemHeight = UINT(h > 0 ? h : 1);
}

void DrawLogItem(const DRAWITEMSTRUCT* item)
{
    if (item->itemID == UINT(-1)) return;
    const auto* row = reinterpret_cast<const LogListRow*>(item->itemData);
    if (!row || !row->entry) return;
    const LogEntry& entry = *row->entry;
    HDC dc = item->hDC;
    COLORREF oldText = ::SetTextColor(dc, entry.textColour);
    COLORREF oldBack = ::SetBkColor(dc, entry.backgroundColour);
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    RECT rc = item->rcItem;
    for (int k = 0; k < row->lineCount; ++k) {
        int line = row->firstLine + k;
        const CString& text = size_t(line) < entry.lines.size() ? entry.lines[size_t(line)] : CString();
        ::SelectObject(dc, line == 0 ? gLog->fonts.bold : gLog->fonts.normal);
        int y = rc.top + LogRowLineOffset(*row, k, gLog->fonts.heights);
        // The first line's opaque output fills the whole item with the entry's background.
        ::ExtTextOutA(dc, rc.left + 2, y, k == 0 ? ETO_OPAQUE : 0, k == 0 ? &rc : nullptr, text.c_str(),
                      UINT(text.GetLength()), nullptr);
    }
    ::SelectObject(dc, oldFont);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

void PrintEventLog(HWND dlg)
{
    LogPrintResult result;
    {
        CWaitCursor wait;
        result = PrintLogEntries(gLog->shown);
    }
    if (result == LogPrintResult::NoPrinter) AfxMessageBox(IDS_LOG_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION);
    else if (result == LogPrintResult::Failed) AfxMessageBox(IDS_LOG_PRINT_FAILED, MB_OK | MB_ICONEXCLAMATION);
}

INT_PTR HandleMessage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        InitEventLogDlg(dlg);
        if (gInitHook) gInitHook(dlg);
        return TRUE;
    case kShowLimitNote:
        ShowLimitNote();
        return TRUE;
    case WM_MEASUREITEM:
        if (wp != IDC_LOG_LIST) return FALSE;
        MeasureLogItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
        return TRUE;
    case WM_DRAWITEM:
        if (wp != IDC_LOG_LIST) return FALSE;
        DrawLogItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            if (HIWORD(wp) != 0) return FALSE;
            ::EndDialog(dlg, 1);
            return TRUE;
        case IDCANCEL:
            ::EndDialog(dlg, 2);
            return TRUE;
        case IDC_LOG_SEARCH:
            if (HIWORD(wp) == BN_CLICKED && ApplyLogFilter(dlg)) EnablePrint(dlg);
            return FALSE;
        case IDC_LOG_PRINT:
            if (HIWORD(wp) == BN_CLICKED) PrintEventLog(dlg);
            return FALSE;
        case IDC_LOG_CLEAR:
            if (HIWORD(wp) == BN_CLICKED) ClearFilterFields(dlg);
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
}

INT_PTR CALLBACK EventLogDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!gLog) return FALSE;
    try {
        return HandleMessage(dlg, msg, wp, lp);
    } catch (const std::exception&) {
        // A log too large for memory: what was listed stays.
        return FALSE;
    }
}

void ShowEventLog(CString logPath, const LogDefinitions* definitions, MemoryImage* textImage)
{
    if (gLog) return;
    static const LogDefinitions kNone;
    auto state = std::make_unique<EventLogState>();
    state->path = logPath;
    state->definitions = definitions ? definitions : &kNone;
    state->textImage = textImage;
    gLog = state.get();
    struct Closed {
        ~Closed() { gLog = nullptr; }
    } closed;
    RunModal(AfxGetMainWnd(), [](HWND owner) {
        return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_EVENT_LOG), owner, EventLogDlgProc, 0);
    });
}

void SetEventLogInitHook(std::function<void(HWND)> hook)
{
    gInitHook = std::move(hook);
}
