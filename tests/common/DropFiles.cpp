#include "tests/common/DropFiles.h"
#include <cstring>
#include <shlobj.h>

void DropFileOn(HWND window, const CString& path)
{
    // One name and the empty one that ends the list; the window frees the memory.
    const size_t size = sizeof(DROPFILES) + size_t(path.GetLength()) + 2;
    HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(mem));
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), size_t(path.GetLength()));
    ::GlobalUnlock(mem);
    ::SendMessageA(window, WM_DROPFILES, WPARAM(mem), 0);
}
