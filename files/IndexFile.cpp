/*
 * Holds an index as two parallel arrays, the lines and their removed marks, with a lookup from
 * capitalised key to positions that is built when a key is first looked for. Opening resets all
 * this and splits the file into lines; changes touch memory only and set dirty_, and Close writes
 * the remaining lines back. The open handle is also the permission to change: Add, Append and
 * Remove refuse without it, while Search needs only the lines and so works after OpenToRead has
 * closed the file.
 */
#include "files/IndexFile.h"
#include "files/ReplacingFile.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <algorithm>
#include <cstring>

namespace {
// An index larger than this is not one this program wrote.
const LONGLONG kMaxIndexSize = 512LL * 1024 * 1024;

std::string KeyText(const std::string& line)
{
    size_t tab = line.find('\t');
    return tab == std::string::npos ? line : line.substr(0, tab);
}

std::string WithoutLineFeeds(const CString& line)
{
    std::string s = line.str();
    // A line feed left inside would make two lines of this one at the next read.
    s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
    return s;
}

// Capitals of all 256 byte values, worked out once because Search folds every character of every
// line it looks at.
struct UpperTable {
    char map[256];
    UpperTable()
    {
        for (int c = 0; c < 256; ++c) map[c] = char(CString::ToUpper1252(static_cast<unsigned char>(c)));
    }
};
const UpperTable kUpper;

void UpperCase(std::string& s)
{
    for (char& c : s) c = kUpper.map[static_cast<unsigned char>(c)];
}

// The key under which a line is found: its file name in capitals.
std::string FoldedKey(const std::string& line)
{
    std::string key = KeyText(line);
    UpperCase(key);
    return key;
}
}

CString IndexFile::PathOf(const CString& name)
{
    return GetProgramDir() + Names::IndexDir + name;
}

CString IndexFile::KeyOf(const CString& line)
{
    int tab = line.Find('\t');
    return tab < 0 ? line : line.Left(tab);
}

CString IndexFile::SearchTextOf(const CString& line)
{
    int tab = line.Find('\t');
    // "A TAB B TAB C" gives "B TAB C"; a line without a TAB has no search text.
    return tab < 0 ? CString() : line.Mid(tab + 1);
}

BOOL IndexFile::Create()
{
    Reset();
    // With no lines the empty lookup is already complete, and AddLine keeps it so.
    keysIndexed_ = true;
    file_.Reset(OpenFileHandle(PathOf(name_), OPEN_ALWAYS, FALSE));
    if (!file_.IsValid()) {
        error_ = ::GetLastError();
        return FALSE;
    }
    // Set before any line is added, so that Close empties the old file even when nothing was
    // appended.
    dirty_ = true;
    return TRUE;
}

BOOL IndexFile::Open(BOOL showError)
{
    Reset();
    file_.Reset(OpenFileHandle(PathOf(name_), OPEN_ALWAYS, FALSE));
    return ReadLines(showError);
}

BOOL IndexFile::OpenToRead(BOOL showError)
{
    Reset();
    file_.Reset(OpenFileForReading(PathOf(name_), FALSE));
    // A search of an index not made yet finds nothing; it is made by the first write.
    if (!file_.IsValid() && ::GetLastError() == ERROR_FILE_NOT_FOUND) return TRUE;
    BOOL ok = ReadLines(showError);
    // The lines stay in memory, but IsOpen is now false, so they can be searched and not changed
    // or written.
    file_.Close();
    return ok;
}

void IndexFile::Reset()
{
    // Must come before the clearing: changes still waiting from an earlier opening are written
    // from lines_.
    Close();
    lines_.clear();
    removed_.clear();
    keys_.clear();
    keysIndexed_ = false;
    alive_ = 0;
    dirty_ = false;
    error_ = ERROR_SUCCESS;
}

BOOL IndexFile::ReadLines(BOOL showError)
{
    LARGE_INTEGER size{};
    std::string bytes;
    bool ok = file_.IsValid() && ::GetFileSizeEx(file_.Get(), &size);
    if (!ok) error_ = ::GetLastError();
    // One larger than this program ever writes is refused for no reason of the system's.
    ok = ok && size.QuadPart <= kMaxIndexSize;
    if (ok && size.QuadPart > 0) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        // The size limit also keeps the length within a DWORD. A short read is a failure, since
        // writing back only part of the lines would lose the rest.
        ok = ::ReadFile(file_.Get(), &bytes[0], DWORD(bytes.size()), &got, nullptr) && got == bytes.size();
        if (!ok) error_ = ::GetLastError();
    }
    if (!ok) {
        file_.Close();
        if (showError) {
            CString text;
            text.Format(LoadStr(IDS_CANNOT_OPEN_FILE), name_.c_str());
            AfxMessageBoxId(IDS_CANNOT_OPEN_FILE, WithSystemError(error_, text), MB_OK | MB_ICONEXCLAMATION);
        }
        return FALSE;
    }
    for (std::string_view line : SplitTextLines(bytes)) AddLine(std::string(line));
    return TRUE;
}

void IndexFile::IndexKeys()
{
    if (keysIndexed_) return;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!removed_[i]) keys_[FoldedKey(lines_[i])].push_back(i);
    keysIndexed_ = true;
}

void IndexFile::AddLine(std::string line)
{
    // The size before push_back is the position the line is about to get, and the key must be
    // taken before the line is moved away.
    if (keysIndexed_) keys_[FoldedKey(line)].push_back(lines_.size());
    lines_.push_back(std::move(line));
    removed_.push_back(false);
    ++alive_;
}

BOOL IndexFile::Append(const CString& line)
{
    if (!IsOpen()) return FALSE;
    AddLine(WithoutLineFeeds(line));
    dirty_ = true;
    return TRUE;
}

BOOL IndexFile::Add(const CString& line)
{
    if (!IsOpen()) return FALSE;
    std::string clean = WithoutLineFeeds(line);
    // Finding no old line is normal, so the result is not used. Adding "a1 TAB new" while "A1 TAB
    // old" is at position 3 marks position 3 removed and puts the new line at the end.
    Remove(KeyText(clean).c_str());
    AddLine(std::move(clean));
    dirty_ = true;
    return TRUE;
}

BOOL IndexFile::Remove(const CString& key)
{
    if (!IsOpen()) return FALSE;
    IndexKeys();
    std::string folded = key.str();
    UpperCase(folded);
    auto it = keys_.find(folded);
    if (it == keys_.end() || it->second.empty()) return FALSE;
    for (size_t at : it->second) {
        // Marked and not erased: erasing would shift the later lines and make the positions in
        // keys_ wrong.
        removed_[at] = true;
        lines_[at].clear();
        lines_[at].shrink_to_fit();
        --alive_;
    }
    keys_.erase(it);
    dirty_ = true;
    return TRUE;
}

void IndexFile::Search(const CStringList& words, CStringList& results) const
{
    std::vector<std::string> upper;
    for (POSITION p = words.GetHeadPosition(); p;) {
        std::string w = words.GetNext(p).str();
        UpperCase(w);
        upper.push_back(std::move(w));
    }
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (removed_[i]) continue;
        const std::string& line = lines_[i];
        size_t tab = line.find('\t');
        text.clear();
        if (tab != std::string::npos)
            for (size_t k = tab + 1; k < line.size(); ++k) text += kUpper.map[static_cast<unsigned char>(line[k])];
        // Stays true when there are no words, so an empty search gives every line not removed.
        bool all = true;
        for (const std::string& w : upper)
            if (text.find(w) == std::string::npos) {
                all = false;
                break;
            }
        if (all) results.AddTail(CString(line));
    }
}

// The new lines go to a temporary file that replaces the index only when it is complete, so a
// write that fails or is cut short leaves the old index whole. The index stays shut until then.
BOOL IndexFile::WriteBack()
{
    std::string out;
    size_t total = 0;
    // Two more for the CR and LF after each line, so that out is allocated once.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!removed_[i]) total += lines_[i].size() + 2;
    out.reserve(total);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (removed_[i]) continue;
        out += lines_[i];
        out += "\r\n";
    }
    ReplacingFile replacement(PathOf(name_));
    // An index without lines skips the write and is replaced by an empty file.
    if (!replacement.Begin() || (!out.empty() && !replacement.Write(out.data(), DWORD(out.size())))) {
        error_ = ::GetLastError();
        return FALSE;
    }
    // The index is open and shared with nobody, so this handle must go before the file can be
    // replaced. From here IsOpen is false, even if Commit fails.
    file_.Close();
    if (!replacement.Commit()) {
        error_ = ::GetLastError();
        return FALSE;
    }
    dirty_ = false;
    return TRUE;
}

BOOL IndexFile::Close(BOOL showError)
{
    // An index that is not open or not changed counts as closed well, without a write.
    BOOL ok = !IsOpen() || !dirty_ || WriteBack();
    file_.Close();
    if (!ok && showError) {
        CString text;
        text.Format(LoadStr(IDS_CANNOT_SAVE_FILE), name_.c_str());
        AfxMessageBoxId(IDS_CANNOT_SAVE_FILE, WithSystemError(error_, text), MB_OK | MB_ICONEXCLAMATION);
    }
    return ok;
}
