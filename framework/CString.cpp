/*
 * Implements a byte string on top of std::string, with positions and lengths as int and -1 for not
 * found. Out-of-range arguments are clamped or give an empty result instead of throwing, and most
 * null text arguments count as empty. Case conversion uses fixed Windows-1252 rules, so it does
 * not depend on the locale. API functions write into the string between GetBuffer and
 * ReleaseBuffer.
 */
#include "framework/CString.h"
#include <cstdio>
#include <cstring>
#include <vector>

unsigned char CString::ToUpper1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    // Accented letters lie 32 apart like the ASCII ones. 0xF7 is the division sign and would
    // otherwise turn into 0xD7, the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    // Subtracting 32 would give 0xDF, the sharp s, so this letter needs its own case.
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

unsigned char CString::ToLower1252(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

int CString::Compare(const char* s) const
{
    return std::strcmp(s_.c_str(), s ? s : "");
}

int CString::CompareNoCase(const char* s) const
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(s_.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    for (;; ++a, ++b) {
        // Unsigned bytes put accented letters after ASCII. Folding to upper case also decides the
        // order against punctuation: "a_" sorts after "ab", because '_' is 0x5F and 'B' is 0x42.
        unsigned char ca = ToUpper1252(*a), cb = ToUpper1252(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

CString CString::Left(int n) const
{
    if (n <= 0) return CString();
    // substr stops at the end, so an n beyond the length gives the whole string.
    return CString(s_.substr(0, size_t(n)));
}

CString CString::Right(int n) const
{
    if (n <= 0) return CString();
    if (size_t(n) >= s_.size()) return *this;
    return CString(s_.substr(s_.size() - size_t(n)));
}

CString CString::Mid(int first) const
{
    if (first < 0) first = 0;
    if (size_t(first) >= s_.size()) return CString();
    return CString(s_.substr(size_t(first)));
}

CString CString::Mid(int first, int n) const
{
    // A negative first moves to 0 without shortening n: Mid(-2, 3) of "abcdef" is "abc".
    if (first < 0) first = 0;
    if (n <= 0 || size_t(first) >= s_.size()) return CString();
    return CString(s_.substr(size_t(first), size_t(n)));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || size_t(start) >= s_.size()) return -1;
    size_t p = s_.find(ch, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a char, start may equal the length, where an empty sub still matches.
    if (!sub || start < 0 || size_t(start) > s_.size()) return -1;
    size_t p = s_.find(sub, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int CString::ReverseFind(char ch) const
{
    size_t p = s_.rfind(ch);
    return p == std::string::npos ? -1 : int(p);
}

int CString::FindOneOf(const char* set) const
{
    size_t p = s_.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : int(p);
}

CString& CString::MakeUpper()
{
    for (char& c : s_) c = char(ToUpper1252(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : s_) c = char(ToLower1252(static_cast<unsigned char>(c)));
    return *this;
}

static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < s_.size() && IsSpace(s_[i])) ++i;
    s_.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = s_.size();
    while (n > 0 && IsSpace(s_[n - 1])) --n;
    s_.resize(n);
    return *this;
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : s_)
        if (c == from) { c = to; ++n; }
    return n;
}

int CString::Replace(const char* from, const char* to)
{
    // An empty from would match at every position, so it is refused.
    if (!from || !*from) return 0;
    std::string f(from), t(to ? to : "");
    int n = 0;
    // The search goes on behind the inserted text, so a replacement containing from does not loop:
    // "a" to "aa" turns "aba" into "aabaa" and returns 2.
    for (size_t p = s_.find(f); p != std::string::npos; p = s_.find(f, p + t.size())) {
        s_.replace(p, f.size(), t);
        ++n;
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = s_.size();
    std::string r;
    r.reserve(before);
    for (char c : s_)
        if (c != ch) r += c;
    s_.swap(r);
    return int(before - s_.size());
}

int CString::Insert(int index, char ch)
{
    if (index < 0) index = 0;
    if (size_t(index) > s_.size()) index = int(s_.size());
    s_.insert(size_t(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    if (index < 0) index = 0;
    if (size_t(index) > s_.size()) index = int(s_.size());
    s_.insert(size_t(index), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0) index = 0;
    // erase cuts a count that runs past the end.
    if (count > 0 && size_t(index) < s_.size()) s_.erase(size_t(index), size_t(count));
    return GetLength();
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::FormatV(const char* fmt, va_list args)
{
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the writing pass the
    // original.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) { s_.clear(); return; }
    // Built in a separate buffer, so an argument may point into this very string: s_ is still
    // unchanged while it is read.
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    s_.assign(buf.data(), size_t(n));
}

BOOL CString::LoadString(UINT id)
{
    char buf[4096];
    // Strings come from the executable's own resources; one that does not fit the buffer is cut to
    // 4095 characters.
    int n = ::LoadStringA(::GetModuleHandleA(nullptr), id, buf, sizeof buf);
    if (n <= 0) { s_.clear(); return FALSE; }
    s_.assign(buf, size_t(n));
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength < 0) minLength = 0;
    // Grows but does not shrink, so the old text stays readable. Until ReleaseBuffer the length
    // includes the padding, and the pointer holds only until the string is next changed.
    if (s_.size() < size_t(minLength)) s_.resize(size_t(minLength));
    // Room for the terminator the caller may write at [minLength].
    s_.reserve(s_.size() + 1);
    return &s_[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the terminator: after GetBuffer(10) on an empty string and
    // writing "abcd", the length becomes 4.
    if (newLength < 0) newLength = int(std::strlen(s_.c_str()));
    if (size_t(newLength) < s_.size()) s_.resize(size_t(newLength));
}

// An id without a string gives an empty result, which callers can test with IsEmpty.
CString LoadStr(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}
