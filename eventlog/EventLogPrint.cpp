/*
 * Prints a linked list of log entries on the default printer. PrintLogEntries obtains a device
 * context, creates the fonts for it and lets LayoutLogPrint turn the entries into lines that carry
 * a page and a height. It then walks those lines once, opening a new page when the page number
 * changes. Two scope guards clean up on all exits: the job is ended or aborted first, the device
 * context deleted last.
 */
#include "eventlog/EventLogPrint.h"
#include <vector>
#include "eventlog/LogFonts.h"
#include "eventlog/LogLayout.h"

namespace {
// Ends the job exactly once: cancelled unless it was ended properly.
class PrintJob {
public:
    explicit PrintJob(HDC dc) : dc_(dc) {}
    ~PrintJob()
    {
        // Still set only when Start succeeded and End was not reached, as after a refused page; a
        // job that never started has nothing to abort.
        if (started_) ::AbortDoc(dc_);
    }
    bool Start(const char* name)
    {
        DOCINFOA doc = {};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = name;
        started_ = ::StartDocA(dc_, &doc) > 0;
        return started_;
    }
    bool End()
    {
        // Cleared before EndDoc, so that a failing EndDoc is not followed by AbortDoc in the
        // destructor.
        started_ = false;
        return ::EndDoc(dc_) > 0;
    }

private:
    HDC dc_;
    bool started_ = false;
};

struct PrinterDC {
    HDC dc;
    explicit PrinterDC(HDC h) : dc(h) {}
    ~PrinterDC()
    {
        if (dc) ::DeleteDC(dc);
    }
};

void DrawPageNumber(HDC dc, const LogFonts& fonts, int page, int left, int right, int bottom)
{
    char number[16];
    int length = wsprintfA(number, "%d", page);
    ::SelectObject(dc, fonts.normal);
    // The width of the digits centres them: with left 500, right 4500 and a width of 40 they start
    // at 500 + 3960 / 2 = 2480.
    SIZE size = {};
    ::GetTextExtentPoint32A(dc, number, length, &size);
    ::TextOutA(dc, left + (right - left - size.cx) / 2, bottom, number, length);
}
}

HDC GetDefaultPrinterDC()
{
    char device[128] = {};
    ::GetProfileStringA("windows", "device", "", device, sizeof device);
    char* comma = strchr(device, ',');
    char* second = comma ? strchr(comma + 1, ',') : nullptr;
    // Both commas are required: a missing profile entry gives the empty default and ends here too.
    if (!comma || !second) return nullptr;
    *comma = 0;
    *second = 0;
    const char* name = device;
    const char* driver = comma + 1;
    const char* port = second + 1;
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    // The Windows 95 family is asked by printer name alone, NT by driver and name, and the rest
    // with the port as well.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return ::CreateDCA(nullptr, name, nullptr, nullptr);
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return ::CreateDCA(driver, name, nullptr, nullptr);
    return ::CreateDCA(driver, name, port, nullptr);
}

LogPrintResult PrintLogEntries(const LogEntry* shown, int* pages)
{
    // Zeroed before the early returns, so the caller reads 0 when nothing was printed.
    if (pages) *pages = 0;
    if (!shown) return LogPrintResult::NothingToPrint;
    PrinterDC printer(GetDefaultPrinterDC());
    HDC dc = printer.dc;
    if (!dc) return LogPrintResult::NoPrinter;

    int w = ::GetDeviceCaps(dc, HORZRES), h = ::GetDeviceCaps(dc, VERTRES);
    // A page of 5000 by 7000 gives left 500, right 4500, top 350 and bottom 6650.
    int left = w / 10, right = w - w / 10, top = h / 20, bottom = h - h / 20;
    LogFonts fonts;
    if (!fonts.Create(dc)) return LogPrintResult::NoPrinter;
    std::vector<LogPrintLine> lines;
    LayoutLogPrint(shown, fonts.heights, top, bottom, lines);

    // Kept so that it can be selected again at the end; a font must not be selected in a device
    // context when it is deleted.
    HGDIOBJ oldFont = ::GetCurrentObject(dc, OBJ_FONT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    LogPrintResult result = LogPrintResult::Printed;
    {
        PrintJob job(dc);
        if (!job.Start("Tulk Logg")) {
            result = LogPrintResult::Failed;
        } else {
            int page = 0;
            size_t i = 0;
            while (i < lines.size() && result == LogPrintResult::Printed) {
                page = lines[i].page;
                if (::StartPage(dc) <= 0) {
                    result = LogPrintResult::Failed;
                    break;
                }
                // Some drivers reset the device context at every page.
                ::SetTextColor(dc, RGB(0, 0, 0));
                ::SetBkMode(dc, TRANSPARENT);
                DrawPageNumber(dc, fonts, page, left, right, bottom);
                // Takes at least one line per page, since page came from lines[i]; that is what
                // moves the outer loop on. Lines of one page must therefore stand together.
                for (; i < lines.size() && lines[i].page == page; ++i) {
                    const LogPrintLine& at = lines[i];
                    const CString& text = at.entry->lines.empty() ? CString() : at.entry->lines[size_t(at.line)];
                    ::SelectObject(dc, at.line == 0 ? fonts.bold : fonts.normal);
                    ::TextOutA(dc, left, at.y, text.c_str(), text.GetLength());
                }
                // pages moves on only after a page was ended, so a failure on page 3 leaves it at
                // 2.
                if (::EndPage(dc) <= 0) result = LogPrintResult::Failed;
                else if (pages) *pages = page;
            }
            // End is called only when no page failed; otherwise the job's destructor cancels it as
            // the block closes.
            if (result == LogPrintResult::Printed && !job.End()) result = LogPrintResult::Failed;
        }
    }
    ::SelectObject(dc, oldFont);
    return result;
}
