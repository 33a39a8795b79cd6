/*
 * Makes a uniquely named temporary folder that lives as long as its object, and offers static
 * helpers to write, read and remove files. The constructor creates the folder and the destructor
 * passes it to RemoveTree(), which empties it from the inside out. The helpers work on any path.
 */
#include "tests/common/TempDir.h"
#include <atomic>
#include <cstdio>
#include <string>

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    for (;;) {
        CString p;
        // When the name is taken, creation fails and the next number is tried: kalvro-412-0, then
        // kalvro-412-1. The counter is atomic, so threads get different numbers.
        p.Format("%skalvro-%lu-%d\\", base, ::GetCurrentProcessId(), counter++);
        if (::CreateDirectoryA(p, nullptr)) {
            path_ = p;
            break;
        }
    }
}

TempDir::~TempDir()
{
    RemoveTree(path_);
}

// `dir` must end in a backslash, since the search pattern and the entry names are appended to it
// directly. Folders are emptied before they are removed because RemoveDirectoryA refuses one with
// content, and read-only files are reset because DeleteFileA refuses them.
void TempDir::RemoveTree(const CString& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(dir + "*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            CString name = fd.cFileName;
            if (name == "." || name == "..") continue;
            CString full = dir + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full + "\\");
            } else {
                ::SetFileAttributesA(full, FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(full);
            }
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ::RemoveDirectoryA(dir);
}

bool TempDir::WriteFile(const CString& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose comes first so that the file is closed even after a short write; it can also fail
    // itself when the last buffered bytes cannot be written.
    return std::fclose(f) == 0 && ok;
}

bool TempDir::MakeSparseFile(const CString& path, long long size)
{
    HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end;
    end.QuadPart = size;
    bool ok = ::SetFilePointerEx(f, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(f);
    return ::CloseHandle(f) && ok;
}

bool TempDir::ReadFile(const CString& path, std::string& out)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    // Cleared only once the file is open, so a failed call leaves `out` as it was.
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}
