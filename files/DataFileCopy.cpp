/*
 * Bytes go from the source into a ReplacingFile, which is finished and then scanned under its
 * temporary path by the caller's checker. Commit comes last, so a source that fails the scan never
 * reaches the target's name.
 */
#include "files/DataFileCopy.h"
#include "files/DataFile.h"
#include "files/IndexFile.h"
#include "files/ReplacingFile.h"
#include "forms/TextHelpers.h"
#include "framework/CHandle.h"
#include <vector>

namespace {
const DWORD kChunk = 65536;

// Reads the whole source into the replacing file and gives the copy the source's write time.
BOOL CopyBytes(const CString& source, ReplacingFile& out)
{
    CHandle in(::CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in.IsValid()) return FALSE;
    FILETIME written;
    if (!::GetFileTime(in.Get(), nullptr, nullptr, &written)) return FALSE;
    if (!out.Begin()) return FALSE;
    std::vector<BYTE> buffer(kChunk);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(in.Get(), buffer.data(), kChunk, &got, nullptr)) return FALSE;
        // A successful read of zero bytes is the end of the file.
        if (got == 0) break;
        if (!out.Write(buffer.data(), got)) return FALSE;
    }
    // With the source's time on the copy, a later export can tell that the target is not older and
    // pass it by.
    return ::SetFileTime(out.Handle(), nullptr, nullptr, &written);
}
}

CopyResult CopyDataFile(const CString& source, const CString& target, DataFile& checker, CString* indexLine)
{
    ReplacingFile out(target);
    if (!CopyBytes(source, out)) {
        // Abandon may change the last error, which the caller reads to explain the failure.
        DWORD error = ::GetLastError();
        out.Abandon();
        ::SetLastError(error);
        return CopyResult::Failed;
    }
    if (!out.Finish()) return CopyResult::Failed;
    if (!checker.ScanIndexLine(out.TempPath())) return CopyResult::Damaged;
    if (indexLine) {
        // The copy was read under its temporary name.
        CString texts = IndexFile::SearchTextOf(checker.GetIndexLine());
        *indexLine = ExtractFileTitle(target);
        // A scanned line without a tab gives the title alone.
        if (checker.GetIndexLine().Find('\t') >= 0) *indexLine += "\t" + texts;
    }
    return out.Commit() ? CopyResult::Copied : CopyResult::Failed;
}
