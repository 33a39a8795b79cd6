#include "files/FileIndex.h"
#include "forms/SafeName.h"
#include "files/DataFile.h"
#include "files/IndexBatch.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/Parser.h"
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
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        fn(folder + found.cFileName, CString(found.cFileName));
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
}
}

BOOL OpenIndexFile(const CString& name, IndexFile& file)
{
    return file.Open(TRUE);
}

BOOL AddToIndex(const CString& name, const CString& line)
{
    if (IndexFile* batch = IndexBatch::Active(name)) return batch->Add(line);
    IndexFile file(name);
    if (!OpenIndexFile(name, file)) return FALSE;
    file.Add(line);
    return file.Close();
}

BOOL RemoveFromIndex(const CString& name, const CString& key)
{
    if (IndexFile* batch = IndexBatch::Active(name)) return batch->Remove(key);
    IndexFile file(name);
    if (!OpenIndexFile(name, file)) return FALSE;
    BOOL removed = file.Remove(key);
    return file.Close() && removed;
}

BOOL SearchIndex(const CString& name, const CStringList& words, CStringList& results)
{
    if (IndexFile* batch = IndexBatch::Active(name)) {
        if (!batch->IsOpen()) return FALSE;
        batch->Search(words, results);
        return TRUE;
    }
    IndexFile file(name);
    if (!OpenIndexFile(name, file)) return FALSE;
    file.Search(words, results);
    file.Close();
    return TRUE;
}

BOOL BuildDataIndex()
{
    IndexFile index(Names::DataIndex);
    if (!index.Create()) return FALSE;
    DataFile file;
    ForEachFile(GetProgramDir() + Names::FilesDir, CString("*") + Names::DataExt,
                [&](const CString& path, const CString&) {
                    if (file.ScanIndexLine(path)) index.Append(file.GetIndexLine());
                });
    return index.Close();
}

BOOL BuildFormIndexWith(TemplateHeaderReader reader)
{
    IndexFile index(Names::FormIndex);
    if (!index.Create()) return FALSE;
    ForEachFile(GetProgramDir() + Names::FormsDir, CString("*") + Names::FormExt,
                [&](const CString& path, const CString& name) {
                    CString systemName, rootLabel;
                    if (reader(path, systemName, rootLabel))
                        index.Append(name + "\t" + systemName + "\t" + rootLabel);
                });
    return index.Close();
}

BOOL BuildFormIndex()
{
    return BuildFormIndexWith([](const CString& path, CString& systemName, CString& rootLabel) -> BOOL {
        Parser parser;
        return parser.ReadHeader(path, systemName, rootLabel, TRUE);
    });
}

BOOL RebuildIndexes()
{
    BOOL ok = BuildDataIndex();
    if (ok)
        BuildFormIndex();
    else
        AfxMessageBox(IDS_INDEX_NOT_BUILT, MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

CString TemplateIndexKey(const CString& system)
{
    CString key = system.Left(13);
    return key.MakeUpper();
}

BOOL HasTemplateFor(const CString& system)
{
    IndexFile index(Names::FormIndex);
    if (!index.Open(FALSE)) return FALSE;
    CStringList words, found;
    words.AddTail(TemplateIndexKey(system));
    index.Search(words, found);
    index.Close();
    return !found.IsEmpty();
}

BOOL IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name.GetLength() > 200) return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || std::strchr("\\/:*?\"<>|", c)) return FALSE;
    }
    if (name.Find("..") >= 0 || IsOnlyBlanksAndDots(name)) return FALSE;
    // Device names open a device in any folder, with any extension.
    return !IsDeviceName(name);
}

BOOL MakeDataFilePath(const CString& folder, const CString& key, CString& path)
{
    if (!IsPlainFileName(key)) return FALSE;
    path = folder + key + Names::DataExt;
    return TRUE;
}

BOOL MakeFormFilePath(const CString& fileName, CString& path)
{
    if (!IsPlainFileName(fileName)) return FALSE;
    path = GetProgramDir() + Names::FormsDir + fileName;
    return TRUE;
}
