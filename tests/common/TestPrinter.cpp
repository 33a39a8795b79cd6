#include "tests/common/TestPrinter.h"
#include <windows.h>
#include <winspool.h>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>
#include "tests/common/TempDir.h"

namespace {
const wchar_t kDriver[] = L"Kalvro Test Driver";
const wchar_t kPpdName[] = L"kalvro_test.ppd";

std::wstring Wide(const CString& s)
{
    int n = ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    return w;
}

// Wine's own PPD (a resource of winspool.drv) in the driver folder, where the driver looks for it.
bool WritePpd()
{
    wchar_t dir[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<LPBYTE>(dir), sizeof dir, &needed))
        return false;
    std::wstring path = std::wstring(dir) + L"\\3";
    ::CreateDirectoryW(path.c_str(), nullptr);
    path += L"\\";
    path += kPpdName;
    HMODULE spool = ::LoadLibraryExW(L"winspool.drv", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!spool) return false;
    bool ok = false;
    if (HRSRC res = ::FindResourceW(spool, MAKEINTRESOURCEW(1), L"PPDFILE")) {
        DWORD size = ::SizeofResource(spool, res);
        const void* data = ::LockResource(::LoadResource(spool, res));
        HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (data && f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ok = ::WriteFile(f, data, size, &written, nullptr) && written == size;
        }
        if (f != INVALID_HANDLE_VALUE) ::CloseHandle(f);
    }
    ::FreeLibrary(spool);
    return ok;
}

// The Unix path of a file of the prefix, for Ghostscript.
CString UnixPath(const CString& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return "";
    char* unix = toUnix(Wide(path).c_str());
    if (!unix) return "";
    CString out = unix;
    ::HeapFree(::GetProcessHeap(), 0, unix);
    return out;
}

std::string Utf8ToAnsi(const std::string& s)
{
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
    if (n <= 0) return "";
    std::wstring w(n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), &w[0], n);
    // Ghostscript writes the spaces it finds between words as no-break spaces.
    for (wchar_t& c : w)
        if (c == 0xA0) c = L' ';
    int m = ::WideCharToMultiByte(1252, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(m, '\0');
    ::WideCharToMultiByte(1252, 0, w.data(), n, &out[0], m, nullptr, nullptr);
    return out;
}

template <class Done>
bool WaitFor(int ms, Done done)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
}

TestPrinter::TestPrinter(const CString& name, const CString& outputFile) : name_(name), output_(outputFile)
{
    ready_ = Install();
}

bool TestPrinter::Install()
{
    if (!WritePpd()) return false;
    // Both fail harmlessly when an earlier test put them there.
    ::AddPrintProcessorW(nullptr, nullptr, const_cast<LPWSTR>(L"wineps.drv"), const_cast<LPWSTR>(L"wineps"));
    DRIVER_INFO_3W driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(kDriver);
    driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
    driver.pDataFile = const_cast<LPWSTR>(kPpdName);
    driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
    ::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver), APD_COPY_NEW_FILES);

    std::wstring name = Wide(name_);
    std::wstring port = Wide(output_);
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr)) {
        // Added with Wine's own processor (the only one it accepts here), switched below.
        PRINTER_INFO_2W info = {};
        info.pPrinterName = const_cast<LPWSTR>(name.c_str());
        info.pPortName = const_cast<LPWSTR>(port.c_str());
        info.pDriverName = const_cast<LPWSTR>(kDriver);
        info.pPrintProcessor = const_cast<LPWSTR>(L"wineps");
        info.pDatatype = const_cast<LPWSTR>(L"RAW");
        printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
        if (!printer) return false;
    }
    ::ClosePrinter(printer);
    return SetOutputFile(output_) && RegisterForUser();
}

bool TestPrinter::SetOutputFile(const CString& outputFile)
{
    output_ = outputFile;
    std::wstring name = Wide(name_);
    std::wstring port = Wide(output_);
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, nullptr)) return false;
    DWORD needed = 0;
    ::GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buf(needed ? needed : 1);
    bool ok = ::GetPrinterW(printer, 2, buf.data(), needed, &needed);
    if (ok) {
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buf.data());
        // Jobs end only through Wine's general processor; the port is the output file.
        info->pPrintProcessor = const_cast<LPWSTR>(L"winprint");
        info->pPortName = const_cast<LPWSTR>(port.c_str());
        ok = ::SetPrinterW(printer, 2, buf.data(), 0);
    }
    ::ClosePrinter(printer);
    ClearOutput();
    return ok;
}

bool TestPrinter::RegisterForUser() const
{
    // A program finds a printer's driver in the user's list of printers, which Wine fills only for
    // the user registry that was current when the printer was added: a test's scratch key is new
    // each run, and the programs a test starts have the prefix's own.
    const char* const base = "Software\\Microsoft\\Windows NT\\CurrentVersion\\";
    const CString device = "wineps.drv," + output_;
    const CString ports = device + ",15,45";
    for (const auto& entry : {std::make_pair("Devices", device), std::make_pair("PrinterPorts", ports)}) {
        HKEY key = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, CString(base) + entry.first, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr) != ERROR_SUCCESS)
            return false;
        LONG r = ::RegSetValueExA(key, name_, 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.second.c_str()),
                                  DWORD(entry.second.GetLength() + 1));
        ::RegCloseKey(key);
        if (r != ERROR_SUCCESS) return false;
    }
    return true;
}

bool TestPrinter::MakeDefault() const
{
    return RegisterForUser() && ::SetDefaultPrinterA(name_);
}

bool TestPrinter::MakeDefaultForPrograms() const
{
    // Known to the programs under its name too (a print-to start names it).
    // HKEY_CURRENT_USER opened now is the scratch key that hides the real one: set aside, put back.
    HKEY scratch = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_ALL_ACCESS, &scratch) != ERROR_SUCCESS) return false;
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    bool ok = MakeDefault();
    ::RegOverridePredefKey(HKEY_CURRENT_USER, scratch);
    ::RegCloseKey(scratch);
    return ok;
}

void TestPrinter::ClearOutput() const
{
    ::DeleteFileA(output_);
}

std::string TestPrinter::PostScript() const
{
    std::string ps;
    TempDir::ReadFile(output_, ps);
    return ps;
}

bool TestPrinter::WaitForOutput(int ms) const
{
    return WaitFor(ms, [this] { return PostScript().find("%%EOF") != std::string::npos; });
}

int TestPrinter::SheetCount() const
{
    std::string ps = PostScript();
    int n = 0;
    for (size_t at = ps.find("\n%%Page:"); at != std::string::npos; at = ps.find("\n%%Page:", at + 1)) ++n;
    return n;
}

std::string TestPrinter::Text(int sheet, int ms) const
{
    CString txt = output_ + ".txt";
    CString part = output_ + ".part";
    ::DeleteFileA(txt);
    ::DeleteFileA(part);
    CString ps = UnixPath(output_), unixTxt = UnixPath(txt), unixPart = UnixPath(part);
    if (ps.IsEmpty() || unixTxt.IsEmpty() || unixPart.IsEmpty()) return "";
    CString pages;
    if (sheet > 0) pages.Format(" -dFirstPage=%d -dLastPage=%d", sheet, sheet);
    // Wine starts a Unix program without waiting for it: the text appears whole, under its name,
    // once Ghostscript has finished.
    CString cmd = "/bin/sh -c \"gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite" + pages + " '-sOutputFile=" +
                  unixPart + "' '" + ps + "' && mv '" + unixPart + "' '" + unixTxt + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, cmd.GetBuffer(cmd.GetLength() + 1), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &si, &pi))
        return "";
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    std::string text;
    if (!WaitFor(ms, [&] { return TempDir::ReadFile(txt, text); })) return "";
    ::DeleteFileA(txt);
    return Utf8ToAnsi(text);
}

bool TestPrinter::Remove()
{
    std::wstring name = Wide(name_);
    HANDLE printer = nullptr;
    PRINTER_DEFAULTSW access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!::OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &printer, &access)) return false;
    bool ok = ::DeletePrinter(printer);
    ::ClosePrinter(printer);
    ready_ = false;
    return ok;
}
