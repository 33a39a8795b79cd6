/*
 * Keeps string and integer settings under one registry path built from the maker and application
 * names. Each call opens its key and closes it again. Reads never create a key and fall back to
 * the caller's default, while writes create the key when it is missing. Changing either name moves
 * only later calls, so both belong before the first read.
 */
#include "framework/Profile.h"
#include <mutex>

namespace {
// Guards the two names, not the registry calls; GetKeyPath hands out a finished path.
std::mutex gLock;
CString gMaker = "Drelix";
CString gApp = "Kalvro";

HKEY OpenKey(const char* section, bool create)
{
    CString path = Profile::GetKeyPath(section);
    HKEY key = nullptr;
    LONG r = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                    : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return r == ERROR_SUCCESS ? key : nullptr;
}
}

void Profile::SetRegistryKey(const char* maker)
{
    std::lock_guard<std::mutex> g(gLock);
    gMaker = maker;
}

void Profile::SetAppName(const char* app)
{
    std::lock_guard<std::mutex> g(gLock);
    gApp = app;
}

CString Profile::GetKeyPath(const char* section)
{
    std::lock_guard<std::mutex> g(gLock);
    CString path = "Software\\" + gMaker + "\\" + gApp;
    if (section && *section) path += CString("\\") + section;
    return path;
}

CString Profile::GetString(const char* section, const char* entry, const char* def)
{
    HKEY key = OpenKey(section, false);
    if (!key) return def;
    DWORD type = 0, size = 0;
    CString result = def;
    // The first query only asks for type and size; a value of another type leaves the default in
    // place.
    if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        CString value;
        // A stored string need not end in a NUL, so one byte is added for it: "abc" stored as 3
        // bytes gets its end at buf[3].
        char* buf = value.GetBuffer(int(size) + 1);
        if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) == ERROR_SUCCESS) {
            buf[size] = 0;
            value.ReleaseBuffer();
            result = value;
        }
    }
    ::RegCloseKey(key);
    return result;
}

BOOL Profile::WriteString(const char* section, const char* entry, const char* value)
{
    HKEY key = OpenKey(section, true);
    if (!key) return FALSE;
    LONG r;
    // A null value deletes the entry; if there was none, the result is FALSE.
    if (value)
        r = ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(strlen(value) + 1));
    else
        r = ::RegDeleteValueA(key, entry);
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}

UINT Profile::GetInt(const char* section, const char* entry, int def)
{
    HKEY key = OpenKey(section, false);
    if (!key) return UINT(def);
    // The size limits the read to 4 bytes; a longer value makes the query fail and the default
    // stands.
    DWORD type = 0, value = 0, size = sizeof value;
    UINT result = UINT(def);
    if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD)
        result = value;
    ::RegCloseKey(key);
    return result;
}

BOOL Profile::WriteInt(const char* section, const char* entry, int value)
{
    HKEY key = OpenKey(section, true);
    if (!key) return FALSE;
    // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and GetInt's result cast back
    // to int is -1 again.
    DWORD v = DWORD(value);
    LONG r = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    ::RegCloseKey(key);
    return r == ERROR_SUCCESS;
}
