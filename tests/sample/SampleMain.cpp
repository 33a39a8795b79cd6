// Lays the sample installation into a program folder: the sample template, its picture and
// the template index.
//   kalvro_sample.exe <program folder>
#include <cstdio>
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "tests/common/SampleSystem.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kalvro_sample <program folder>\n");
        return 2;
    }
    CString dir = argv[1];
    if (dir.IsEmpty() || dir[dir.GetLength() - 1] != '\\') dir += '\\';
    if (!DirectoryExists(dir)) {
        std::fprintf(stderr, "no such folder: %s\n", dir.c_str());
        return 1;
    }
    if (!SampleSystem::Install(dir)) {
        std::fprintf(stderr, "cannot write the sample into %s\n", dir.c_str());
        return 1;
    }
    // The template index lists every template's system name and root label.
    OverrideProgramDir(dir);
    ::CreateDirectoryA(dir + Names::IndexDir, nullptr);
    if (!BuildFormIndex()) {
        std::fprintf(stderr, "cannot write the template index\n");
        return 1;
    }
    std::printf("Sample installed in %s\n", dir.c_str());
    return 0;
}
