// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once
#include "framework/CString.h"

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder, ending in a backslash.
    const CString& Path() const { return path_; }
    CString operator/(const char* name) const { return path_ + name; }

    static void RemoveTree(const CString& dir);
    static bool WriteFile(const CString& path, const void* data, size_t size);
    // A file of the given size, all zeros, whose blocks are never written: it costs no disk.
    static bool MakeSparseFile(const CString& path, long long size);
    static bool ReadFile(const CString& path, std::string& out);

private:
    CString path_;
};
