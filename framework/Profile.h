// Settings in the registry: HKEY_CURRENT_USER\Software\<maker>\<application>\<section>;
// the empty section is the application key itself.
#pragma once
#include "framework/CString.h"

class Profile {
public:
    static void SetRegistryKey(const char* maker);
    static void SetAppName(const char* app);
    static CString GetKeyPath(const char* section);

    static CString GetString(const char* section, const char* entry, const char* def = "");
    static BOOL WriteString(const char* section, const char* entry, const char* value);
    static UINT GetInt(const char* section, const char* entry, int def);
    static BOOL WriteInt(const char* section, const char* entry, int value);
};
