// ANSI string of the framework: any byte but NUL, Windows-1252 case rules by table.
// Each object owns its own buffer, so copies may be handed to another thread.
#pragma once
#include <string>
#include <cstdarg>
#include <windows.h>

// Wraps std::string with int lengths and positions. The constructors from a pointer and
// operator=(const char*) take a null pointer as empty text, so callers may pass one there without
// a check.
class CString {
public:
    CString() = default;
    CString(const char* s) : s_(s ? s : "") {}
    // Copies exactly n bytes without looking for a NUL, so s must have n readable bytes; n of zero
    // or less gives an empty string.
    CString(const char* s, int n) : s_(s ? std::string(s, n > 0 ? size_t(n) : 0) : std::string()) {}
    // CString('-', 3) holds "---"; a repeat of zero or less gives an empty string.
    CString(char ch, int repeat = 1) : s_(repeat > 0 ? size_t(repeat) : 0, ch) {}
    CString(const std::string& s) : s_(s) {}

    int GetLength() const { return int(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }
    void Empty() { s_.clear(); }
    // The pointer leads into this object's buffer: it ends with the object and may go stale at the
    // next change, so don't keep one taken from a temporary.
    operator const char*() const { return s_.c_str(); }
    const char* c_str() const { return s_.c_str(); }
    const std::string& str() const { return s_; }

    // at() throws std::out_of_range when i equals the length or lies beyond it; a negative i
    // becomes a huge size_t and throws too.
    char GetAt(int i) const { return s_.at(size_t(i)); }
    char operator[](int i) const { return s_.at(size_t(i)); }
    void SetAt(int i, char ch) { s_.at(size_t(i)) = ch; }

    CString& operator=(const char* s) { s_ = s ? s : ""; return *this; }
    CString& operator=(char ch) { s_.assign(1, ch); return *this; }
    CString& operator+=(const CString& o) { s_ += o.s_; return *this; }
    CString& operator+=(const char* s) { if (s) s_ += s; return *this; }
    CString& operator+=(char ch) { s_ += ch; return *this; }

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { TrimRight(); return TrimLeft(); }
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    // The hidden this counts as argument 1, hence fmt is 2 and the values start at 3. A CString
    // among the values is not converted to a pointer: pass c_str() for %s.
    void Format(const char* fmt, ...) __attribute__((format(gnu_printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
    // Loads string id of this program's string table; FALSE (and empty) when absent.
    BOOL LoadString(UINT id);

    // Direct buffer access for Win32 calls that fill a buffer.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    // Windows-1252 case mapping of one byte.
    static unsigned char ToUpper1252(unsigned char c);
    static unsigned char ToLower1252(unsigned char c);

private:
    std::string s_;
};

inline CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
inline CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
inline CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// The const char* overloads keep such comparisons from being ambiguous between making a CString
// and converting one to a pointer.
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
// Orders by byte value, case included: "Z" comes before "a".
inline bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }

// Loads a string-table text in one call.
CString LoadStr(UINT id);
