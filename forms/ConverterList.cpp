/*
 * Keeps the converter scripts that pass their checks in a singly linked list headed by
 * theConverters, which owns its nodes. LoadConverters hands each file it finds to
 * LoadConverterFile, which puts a node at the front; FindConverter searches from there, so of two
 * files with the same pair of names the one loaded last wins. Loading adds to what is already
 * listed, so FreeConverters has to run before a reload.
 */
#include "forms/ConverterList.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include <cstring>

ConverterInfo* theConverters = nullptr;

namespace {
// Two system names are the same system when their first 13 characters agree.
const size_t kSystemNameChars = 13;
}

void LoadConverters()
{
    CString dir = GetProgramDir();
    if (dir.IsEmpty()) return;
    dir += Names::ConvertDir;
    WIN32_FIND_DATAA fd;
    HANDLE find = ::FindFirstFileA(dir + "*.cnv", &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        LoadConverterFile(dir + fd.cFileName);
    } while (::FindNextFileA(find, &fd));
    ::FindClose(find);
}

ConverterCheck LoadConverterFile(const char* path)
{
    ConverterScript script;
    ConverterCheck check = ReadConverterFile(path, &script);
    if (check != ConverterCheck::Ok) return check;
    // The node is made only after the checks pass, so a refused file leaves the list as it was.
    auto* node = new ConverterInfo;
    node->path = path;
    node->sourceName = script.sourceName;
    node->sourceText = script.sourceText;
    node->value1 = script.value1;
    node->value2 = script.value2;
    node->targetName = script.targetName;
    node->targetText = script.targetText;
    node->blankAddress = script.blankAddress;
    node->systemIdAddress = script.systemIdAddress;
    node->next = theConverters;
    theConverters = node;
    return ConverterCheck::Ok;
}

void FreeConverters()
{
    while (theConverters) {
        ConverterInfo* next = theConverters->next;
        delete theConverters;
        theConverters = next;
    }
}

BOOL FindConverter(const char* sourceSystem, const char* targetSystem, ConverterInfo* out)
{
    if (!sourceSystem || !targetSystem) return FALSE;
    for (const ConverterInfo* c = theConverters; c; c = c->next) {
        // The comparison also ends at a NUL, so names shorter than 13 characters must match in
        // full; case counts.
        if (std::strncmp(c->sourceName, sourceSystem, kSystemNameChars) != 0) continue;
        if (std::strncmp(c->targetName, targetSystem, kSystemNameChars) != 0) continue;
        if (out) {
            *out = *c;
            // Without this the caller's copy would still point at a node that FreeConverters
            // deletes.
            out->next = nullptr;
        }
        return TRUE;
    }
    return FALSE;
}
