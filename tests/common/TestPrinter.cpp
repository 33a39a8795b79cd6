/*
 * Sets up a PostScript printer under Wine whose port is the test's output file, then turns the
 * printed file back into lines of text. The constructor finds or adds the printer, points it at
 * the file and makes it the default; the test prints; ExtractPages waits for the trailer, runs
 * Ghostscript and parses its XML. A failing step leaves its reason in error_, which is what
 * Ready() looks at. The default printer is a setting of the whole user profile, so the previous
 * one is saved and put back.
 */
#include "tests/common/TestPrinter.h"
#include "tests/common/ShellCommand.h"
#include "tests/common/WideText.h"
#include <windows.h>
#include <winspool.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
const wchar_t kPrinter[] = L"Kalvro Testskrivare";
const wchar_t kPpdName[] = L"kalvro-test.ppd";

CString ReadDevice()
{
    char device[256] = {};
    ::GetProfileStringA("windows", "device", "", device, sizeof device);
    // Without an entry this is empty, which the destructors take to mean that there was no default
    // printer.
    return device;
}

// Wine's PostScript driver reads its printer description from the driver folder; winspool.drv
// carries a generic one as resource PPDFILE 1.
bool WritePpd(std::wstring& path, CString& error)
{
    wchar_t folder[MAX_PATH] = {};
    DWORD size = 0;
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(folder), sizeof folder, &size)) {
        error = "no printer driver folder";
        return false;
    }
    // Subfolder 3 belongs to version 3 drivers and matches cVersion in OpenOrAddPrinter. An
    // existing folder makes the creation fail, which does no harm.
    path = std::wstring(folder) + L"\\3";
    ::CreateDirectoryW(path.c_str(), nullptr);
    path += L"\\";
    path += kPpdName;
    HMODULE spool = ::LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC res = spool ? ::FindResourceW(spool, MAKEINTRESOURCEW(1), L"PPDFILE") : nullptr;
    HGLOBAL data = res ? ::LoadResource(spool, res) : nullptr;
    // Each lookup passes a null on, so this one test covers a missing library, resource or data.
    if (!data) {
        error = "winspool.drv has no PPDFILE 1";
        return false;
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    bool ok = file != INVALID_HANDLE_VALUE &&
              ::WriteFile(file, ::LockResource(data), ::SizeofResource(spool, res), &written, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    if (!ok) error = "cannot write the printer description";
    return ok;
}

// Added with Wine's PostScript processor and a "FILE:" port (it refuses "winprint" at this
// point); the caller then switches it to "winprint", without which the job never ends.
HANDLE OpenOrAddPrinter(CString& error)
{
    HANDLE printer = nullptr;
    // Once installed, the printer is simply opened; the description file and the driver are not
    // written again.
    if (::OpenPrinterW(const_cast<LPWSTR>(kPrinter), &printer, nullptr)) return printer;
    std::wstring ppd;
    if (!WritePpd(ppd, error)) return nullptr;
    ::AddPrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(L"wineps.drv"), const_cast<LPWSTR>(L"wineps"));
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kPrinter);
    driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
    driver.pDataFile = &ppd[0];
    driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
    if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver), APD_COPY_NEW_FILES)) {
        error.Format("AddPrinterDriverEx failed (%lu)", ::GetLastError());
        return nullptr;
    }
    PRINTER_INFO_2W info = {};
    info.pPrinterName = const_cast<LPWSTR>(kPrinter);
    info.pPortName = const_cast<LPWSTR>(L"FILE:");
    // Must equal driver.pName above, the name under which the driver was just registered.
    info.pDriverName = const_cast<LPWSTR>(kPrinter);
    info.pPrintProcessor = const_cast<LPWSTR>(L"wineps");
    info.pDatatype = const_cast<LPWSTR>(L"RAW");
    printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!printer) error.Format("AddPrinter failed (%lu)", ::GetLastError());
    return printer;
}

// The port names the output file: the spooler copies each finished job there.
bool PointPrinterAt(HANDLE printer, const std::wstring& output, CString& error)
{
    DWORD need = 0;
    ::GetPrinterW(printer, 2, nullptr, 0, &need);
    // The first GetPrinter call only asks for the size. At least one byte is kept so that data()
    // is a real address even if need stayed 0.
    std::vector<BYTE> buffer(need ? need : 1);
    if (!::GetPrinterW(printer, 2, buffer.data(), need, &need)) {
        error.Format("GetPrinter failed (%lu)", ::GetLastError());
        return false;
    }
    // The structure's strings lie in the same buffer, after it, so the buffer must live until
    // SetPrinter returns. Fields not changed here go back as they were read.
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
    info->pPrintProcessor = const_cast<LPWSTR>(L"winprint");
    info->pPortName = const_cast<LPWSTR>(output.c_str());
    info->pSecurityDescriptor = nullptr;
    if (!::SetPrinterW(printer, 2, reinterpret_cast<LPBYTE>(info), 0)) {
        error.Format("SetPrinter failed (%lu)", ::GetLastError());
        return false;
    }
    return true;
}

bool ReadFileText(const CString& path, std::string& text)
{
    text.clear();
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char chunk[65536];
    DWORD got = 0;
    while (::ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
    ::CloseHandle(file);
    return true;
}

// Whether the file's last bytes hold the PostScript trailer's end ("%%EOF").
bool EndsWithTrailer(const CString& path)
{
    // Shares reading, writing and deletion because the file is polled while the spooler may still
    // be busy with it.
    HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char tail[64] = {};
    DWORD got = 0;
    LARGE_INTEGER size = {};
    bool ok = ::GetFileSizeEx(file, &size);
    // Only the end is read: a file of 1000 bytes from offset 936, one of 64 or fewer from its
    // start.
    if (ok && size.QuadPart > LONGLONG(sizeof tail)) {
        LARGE_INTEGER at;
        at.QuadPart = size.QuadPart - LONGLONG(sizeof tail);
        ok = ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    }
    ok = ok && ::ReadFile(file, tail, sizeof tail, &got, nullptr);
    ::CloseHandle(file);
    return ok && std::string(tail, got).find("%%EOF") != std::string::npos;
}

// One XML attribute's value after name=" in text from at.
std::string Attribute(const std::string& text, size_t at, const char* name)
{
    std::string key = std::string(name) + "=\"";
    size_t start = text.find(key, at);
    size_t end = text.find('>', at);
    // A match beyond this tag's closing bracket belongs to a later tag, so the attribute counts as
    // absent.
    if (start == std::string::npos || start > end) return std::string();
    start += key.size();
    size_t stop = text.find('"', start);
    return stop == std::string::npos ? std::string() : text.substr(start, stop - start);
}

// A character of txtwrite's output as a Windows-1252 byte; its spaces come as no-break spaces.
void AppendChar(std::string& out, const std::string& value)
{
    unsigned code = 0;
    // strtoul stops at the semicolon: &#x41; gives 0x41, the letter A.
    if (value.rfind("&#x", 0) == 0) code = unsigned(std::strtoul(value.c_str() + 3, nullptr, 16));
    else if (value.rfind("&#", 0) == 0) code = unsigned(std::strtoul(value.c_str() + 2, nullptr, 10));
    else if (value == "&amp;") code = '&';
    else if (value == "&lt;") code = '<';
    else if (value == "&gt;") code = '>';
    else if (value == "&quot;") code = '"';
    else if (value == "&apos;") code = '\'';
    else {
        // Plain UTF-8.
        wchar_t w[4] = {};
        int n = ::MultiByteToWideChar(CP_UTF8, 0, value.data(), int(value.size()), w, 4);
        // An empty value, or one that does not fit in four wide characters, converts to nothing
        // and becomes a question mark.
        code = n > 0 ? unsigned(w[0]) : '?';
    }
    if (code == 0xA0) code = ' ';
    // In these ranges Windows-1252 and Unicode agree. The codes between differ and take the
    // conversion below, as do higher ones: U+20AC becomes byte 0x80, and what has no equivalent
    // becomes a question mark.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        out += char(code);
        return;
    }
    wchar_t w = wchar_t(code);
    char c = '?';
    ::WideCharToMultiByte(1252, 0, &w, 1, &c, 1, nullptr, nullptr);
    out += c;
}

std::vector<TestPrinter::Page> ParseTextFormat1(const std::string& xml)
{
    std::vector<TestPrinter::Page> pages;
    // Points into the last page's vector, so it is reset when a page is added, which may move the
    // pages, and set anew after each added line. While it is null, spans and characters are
    // skipped.
    TestPrinter::Line* line = nullptr;
    size_t at = 0;
    while ((at = xml.find('<', at)) != std::string::npos) {
        if (xml.compare(at, 6, "<page>") == 0 || xml.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
            line = nullptr;
        } else if (xml.compare(at, 6, "<line>") == 0 && !pages.empty()) {
            pages.back().emplace_back();
            line = &pages.back().back();
            // Larger than real positions, so the first span sets the left edge.
            line->left = 1e9;
        } else if (xml.compare(at, 6, "<span ") == 0 && line) {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (std::sscanf(Attribute(xml, at, "bbox").c_str(), "%lf %lf %lf %lf", &x0, &y0, &x1, &y1) == 4) {
                // The line's extent is the union of its spans: 72 to 90 and 95 to 130 give left 72
                // and right 130. The last span decides y.
                if (x0 < line->left) line->left = x0;
                if (x1 > line->right) line->right = x1;
                line->y = y0;
            }
        } else if (xml.compare(at, 6, "<char ") == 0 && line) {
            AppendChar(line->text, Attribute(xml, at, "c"));
        }
        ++at;
    }
    return pages;
}
}

// The old default is read in the initializer list, before anything changes it. The old output must
// go too, or WaitForOutput would take its trailer for that of the new job.
TestPrinter::TestPrinter(const CString& outputPath) : output_(outputPath), savedDevice_(ReadDevice())
{
    ::DeleteFileA(output_);
    HANDLE printer = OpenOrAddPrinter(error_);
    if (!printer) return;
    bool pointed = PointPrinterAt(printer, Wide(output_), error_);
    ::ClosePrinter(printer);
    if (!pointed) return;
    // The default printer must be among the user's printers; a registry of the test's own (or a
    // printer added by another process) does not list it yet.
    HKEY devices = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Devices", 0, nullptr,
                          0, KEY_SET_VALUE, nullptr, &devices, nullptr) == ERROR_SUCCESS) {
        // As an array, not a pointer, so that sizeof gives the length in bytes with the
        // terminating null, as a REG_SZ value needs.
        static const wchar_t kDriverAndPort[] = L"wineps.drv,FILE:";
        ::RegSetValueExW(devices, kPrinter, 0, REG_SZ, reinterpret_cast<const BYTE*>(kDriverAndPort),
                         sizeof kDriverAndPort);
        ::RegCloseKey(devices);
    }
    if (!::SetDefaultPrinterW(kPrinter)) error_.Format("SetDefaultPrinter failed (%lu)", ::GetLastError());
}

TestPrinter::~TestPrinter()
{
    ::WriteProfileStringA("windows", "device", savedDevice_.IsEmpty() ? nullptr : savedDevice_.c_str());
}

// Looks every 50 ms until the time is up; with 0 seconds it returns false without looking at the
// file.
bool TestPrinter::WaitForOutput(double seconds) const
{
    // The PostScript driver ends a document with its trailer: the file is whole once that is in.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (EndsWithTrailer(output_)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<TestPrinter::Page> TestPrinter::ExtractPages(double seconds)
{
    std::vector<Page> pages;
    // The time limit is used twice, for this wait and again for the Ghostscript run, so a call can
    // take about double.
    if (!WaitForOutput(seconds)) {
        error_ = "no print output in " + output_;
        return pages;
    }
    CString text = output_ + ".txt";
    ::DeleteFileA(text);
    // Ghostscript is run by a Unix shell, which needs Unix paths instead of the Windows ones.
    CString unixOut = UnixPathOf(output_), unixText = UnixPathOf(text);
    if (unixOut.IsEmpty() || unixText.IsEmpty()) {
        error_ = "no Unix path for " + output_;
        return pages;
    }
    CString command;
    command.Format("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -dTextFormat=1 -sOutputFile='%s' '%s' "
                   ">/dev/null 2>&1",
                   unixText.c_str(), unixOut.c_str());
    CString why;
    const int status = RunShellCommand(
        command, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }, seconds, &why);
    if (status != 0) {
        // A negative status means that the reason is in why; a positive one is reported only as
        // not 0.
        error_ = "Ghostscript failed on " + output_ + " (" + (status < 0 ? why : CString("its status not 0")) + ")";
        return pages;
    }
    std::string xml;
    ReadFileText(text, xml);
    pages = ParseTextFormat1(xml);
    ::DeleteFileA(text);
    return pages;
}

// Saves the entry before the body removes it. Made while a TestPrinter lives, it must also go
// first, so that each puts back what it found.
TestPrinter::NoDefault::NoDefault() : saved(ReadDevice())
{
    ::WriteProfileStringA("windows", "device", nullptr);
}

TestPrinter::NoDefault::~NoDefault()
{
    // With nothing saved there was no entry before, and it stays removed.
    if (!saved.IsEmpty()) ::WriteProfileStringA("windows", "device", saved);
}
