// A file's whole content, to compare what a step left on disk byte for byte.
#pragma once
#include <string>
#include "framework/CString.h"
#include "tests/common/TempDir.h"

// The file's bytes, or "<missing>" when it cannot be read.
inline std::string Bytes(const CString& path)
{
    std::string s;
    return TempDir::ReadFile(path, s) ? s : std::string("<missing>");
}
