// The search without the index: every value of every file the index lists. No window code.
#include "files/SeekDlg.h"
#include "files/DataFile.h"
#include "files/FileIndex.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"

namespace {
std::vector<std::string> UpperWords(const CStringList& words)
{
    std::vector<std::string> upper;
    for (POSITION p = words.GetHeadPosition(); p;) {
        CString w = words.GetNext(p);
        upper.push_back(w.MakeUpper().str());
    }
    return upper;
}
}

BOOL SeekDlg::MatchesWords(DataFile& file, const CString& path, const std::vector<std::string>& upperWords)
{
    if (upperWords.empty()) return TRUE;
    if (!file.Load(path, FALSE)) return FALSE;
    // Words are crossed off as values hold them; different words may lie in different values.
    std::vector<const std::string*> left;
    for (const std::string& w : upperWords) left.push_back(&w);
    std::string value;
    for (const auto& entry : file.GetMap().GetItems()) {
        if (!entry.second) continue;
        value.clear();
        for (const char* s = entry.second->GetText(); *s; ++s)
            value += char(CString::ToUpper1252(static_cast<unsigned char>(*s)));
        for (size_t i = 0; i < left.size();) {
            if (value.find(*left[i]) != std::string::npos) {
                left[i] = left.back();
                left.pop_back();
            } else {
                ++i;
            }
        }
        if (left.empty()) return TRUE;
    }
    return FALSE;
}

BOOL SeekDlg::FileMatchesWords(const CString& path, const CStringList& words)
{
    if (words.IsEmpty()) return TRUE;
    DataFile file;
    return MatchesWords(file, path, UpperWords(words));
}

BOOL SeekDlg::SearchFiles(const CStringList& words, CStringList& results)
{
    CStringList lines, none;
    if (!SearchIndex(Names::DataIndex, none, lines)) return FALSE;
    const std::vector<std::string> upper = UpperWords(words);
    const CString folder = GetProgramDir() + Names::FilesDir;
    DataFile file;
    for (POSITION p = lines.GetHeadPosition(); p;) {
        const CString& line = lines.GetNext(p);
        CString path;
        // A key that is no plain file name names no file of "FILES\".
        if (!MakeDataFilePath(folder, IndexFile::KeyOf(line), path)) continue;
        if (MatchesWords(file, path, upper)) results.AddTail(line);
    }
    return TRUE;
}
