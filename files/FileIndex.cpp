/*
 * Builds, changes and searches the text indexes, and lets an index key become a path only after
 * checking it. A single change or search first looks for a running IndexBatch of that index and
 * works on its copy in memory; without one it opens the file, does its work and closes it again.
 * The builders walk a folder instead, append a line for each file that reads, and write the whole
 * index when it closes.
 */
#include "files/FileIndex.h"
#include "forms/SafeName.h"
#include "files/DataFile.h"
#include "files/IndexBatch.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/Parser.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>

namespace {
// Calls fn with the full path and name of every file of folder matching pattern, in the
// order the file system gives them.
template <class Fn>
void ForEachFile(const CString& folder, const char* pattern, Fn fn)
{
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA(folder + pattern, &found);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // In a do-while, continue goes to the condition, so the next entry is still fetched.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        fn(folder + found.cFileName, CString(found.cFileName));
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
}

// Both indexes are written afresh; error is the system's reason when one cannot be.
BOOL WriteDataIndex(DWORD& error)
{
    IndexFile index(Names::DataIndex);
    DataFile file;
    BOOL ok = index.Create();
    if (ok) {
        ForEachFile(GetProgramDir() + Names::FilesDir, CString("*") + Names::DataExt,
                    [&](const CString& path, const CString&) {
                        // Append is enough here: the index began empty, so the key lookup that Add
                        // makes would have no old line to replace.
                        if (file.ScanIndexLine(path)) index.Append(file.GetIndexLine());
                    });
        // The lines reach the disk only in Close, so its result decides whether the index was
        // built.
        ok = index.Close();
    }
    error = index.GetError();
    return ok;
}

BOOL WriteFormIndex(TemplateHeaderReader reader, DWORD& error)
{
    IndexFile index(Names::FormIndex);
    BOOL ok = index.Create();
    if (ok) {
        ForEachFile(GetProgramDir() + Names::FormsDir, CString("*") + Names::FormExt,
                    [&](const CString& path, const CString& name) {
                        CString systemName, rootLabel;
                        if (reader(path, systemName, rootLabel))
                            index.Append(name + "\t" + systemName + "\t" + rootLabel);
                    });
        ok = index.Close();
    }
    error = index.GetError();
    return ok;
}

BOOL ReadTemplateHeader(const CString& path, CString& systemName, CString& rootLabel)
{
    Parser parser;
    return parser.ReadHeader(path, systemName, rootLabel, TRUE);
}
}

BOOL OpenIndexFile(const CString& name, IndexFile& file)
{
    return file.Open(TRUE);
}

BOOL AddToIndex(const CString& name, const CString& line)
{
    // The batch keeps the file open and unshared, so opening it a second time here would fail.
    if (IndexFile* batch = IndexBatch::Active(name)) return batch->Add(line);
    IndexFile file(name);
    if (!OpenIndexFile(name, file)) return FALSE;
    file.Add(line);
    return file.Close(TRUE);
}

BOOL RemoveFromIndex(const CString& name, const CString& key)
{
    if (IndexFile* batch = IndexBatch::Active(name)) return batch->Remove(key);
    IndexFile file(name);
    if (!OpenIndexFile(name, file)) return FALSE;
    BOOL removed = file.Remove(key);
    // Close stands first so that it runs, and tells a failed write, even when no line had the key.
    return file.Close(TRUE) && removed;
}

BOOL SearchIndex(const CString& name, const CStringList& words, CStringList& results)
{
    if (IndexFile* batch = IndexBatch::Active(name)) {
        // Without this test a batch that could not open its index would look like a search with no
        // hits.
        if (!batch->IsOpen()) return FALSE;
        batch->Search(words, results);
        return TRUE;
    }
    IndexFile file(name);
    if (!file.OpenToRead(TRUE)) return FALSE;
    file.Search(words, results);
    return TRUE;
}

BOOL BuildDataIndex()
{
    DWORD error;
    return WriteDataIndex(error);
}

BOOL BuildFormIndexWith(TemplateHeaderReader reader)
{
    DWORD error;
    return WriteFormIndex(reader, error);
}

BOOL BuildFormIndex()
{
    return BuildFormIndexWith(ReadTemplateHeader);
}

BOOL RebuildIndexes()
{
    // A template index that cannot be written is told too: the command would seem to have worked.
    DWORD error = ERROR_SUCCESS;
    // When the data index fails the template index is not begun, so error still holds the reason
    // of the one that failed.
    BOOL ok = WriteDataIndex(error) && WriteFormIndex(ReadTemplateHeader, error);
    if (!ok) ShowSystemErrorId(error, IDS_INDEX_NOT_BUILT, MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

CString TemplateIndexKey(const CString& system)
{
    // "Example system 12" gives "EXAMPLE SYSTE"; a shorter name is kept whole.
    CString key = system.Left(13);
    return key.MakeUpper();
}

BOOL HasTemplateFor(const CString& system)
{
    IndexFile index(Names::FormIndex);
    if (!index.OpenToRead(FALSE)) return FALSE;
    CStringList words, found;
    // An empty system name gives an empty word, which every line's text holds, so any listed
    // template then counts.
    words.AddTail(TemplateIndexKey(system));
    index.Search(words, found);
    return !found.IsEmpty();
}

BOOL IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > 200) return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        // As a signed char, a letter above 127 would be negative and be refused as a control
        // character.
        unsigned char c = static_cast<unsigned char>(name[i]);
        // strchr also finds the closing zero of its string, but a zero character has already been
        // refused by c < 32.
        if (c < 32 || std::strchr("\\/:*?\"<>|", c)) return FALSE;
    }
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well.
    if (name.Find("..") >= 0 || IsOnlyBlanksAndDots(name)) return FALSE;
    // Device names open a device in any folder, with any extension.
    return !IsDeviceName(name);
}

BOOL MakeDataFilePath(const CString& folder, const CString& key, CString& path)
{
    if (!IsPlainFileName(key)) return FALSE;
    // path is set only for an accepted key; after FALSE it holds what the caller had in it.
    path = folder + key + Names::DataExt;
    return TRUE;
}

BOOL MakeFormFilePath(const CString& fileName, CString& path)
{
    if (!IsPlainFileName(fileName)) return FALSE;
    path = GetProgramDir() + Names::FormsDir + fileName;
    return TRUE;
}
