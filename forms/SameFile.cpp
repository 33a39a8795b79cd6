/*
 * Compares files by the volume serial number and file index of an open handle, and falls back on
 * comparing full paths.
 */
#include "forms/SameFile.h"
#include "framework/CHandle.h"
#include "framework/PathLimit.h"

namespace {
bool Identify(const CString& path, BY_HANDLE_FILE_INFORMATION& info)
{
    // Only attributes are asked for and all sharing is granted, so a file in use elsewhere can
    // still be identified. The backup flag lets folders open as well.
    CHandle file(::CreateFileA(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.IsValid() && ::GetFileInformationByHandle(file.Get(), &info);
}
}

BOOL IsSameFile(const CString& a, const CString& b)
{
    if (a.IsEmpty() || b.IsEmpty()) return FALSE;
    BY_HANDLE_FILE_INFORMATION ia, ib;
    if (Identify(a, ia) && Identify(b, ib))
        return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
               ia.nFileIndexLow == ib.nFileIndexLow;
    return ::lstrcmpiA(FullPathOf(a), FullPathOf(b)) == 0;
}
