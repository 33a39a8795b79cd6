/*
 * Packs name and password pairs into fixed 128-byte blocks and answers logins, listings and
 * changes from them. The methods that open the file read it from its start, block after block, so
 * the file pointer is their only cursor and record 0 has to be read before the users.
 * SetSystemPassword and ChangePassword overwrite one record in place; WriteUsers builds the whole
 * new content in memory and hands it to a ReplacingFile. These three clear systemError_ first, and
 * OpenToWrite and WriteFailed fill it.
 */
#include "files/PasswordFile.h"
#include "files/CrtRandom.h"
#include "files/ReplacingFile.h"
#include "forms/FileHelpers.h"
#include "forms/Names.h"
#include "framework/CHandle.h"
#include <cstring>
#include <ctime>
#include <algorithm>
#include <string>
#include <vector>

namespace {
// Logging in and listing the users only read: a password file that may not be written (marked
// read-only, on a write-protected medium) still lets everyone in.
CHandle OpenToRead()
{
    return CHandle(OpenFileForReading(PasswordFile::GetPath(), FALSE));
}

// A short read counts as a failure too, so loops built on this end at the end of the file and pass
// over an incomplete tail.
bool ReadRaw(HANDLE file, BYTE* record)
{
    DWORD got = 0;
    return ::ReadFile(file, record, PasswordFile::kRecordSize, &got, nullptr) && got == PasswordFile::kRecordSize;
}

bool WriteRaw(HANDLE file, const BYTE* record)
{
    DWORD done = 0;
    if (!::WriteFile(file, record, PasswordFile::kRecordSize, &done, nullptr)) return false;
    if (done == PasswordFile::kRecordSize) return true;
    // A short write is a full disk, whatever an earlier call left.
    ::SetLastError(ERROR_DISK_FULL);
    return false;
}

// Gives -1 when the size cannot be had; callers test for that before they take a remainder.
LONGLONG SizeOf(HANDLE file)
{
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}
}

CString PasswordFile::GetPath()
{
    return GetProgramDir() + Names::LoginFile;
}

BOOL PasswordFile::FitsRecord(const CString& name, const CString& password)
{
    // The two terminators bring the longest pair to 127 bytes: a name of 5 fits with a password of
    // 120, not with one of 121.
    return std::strlen(name) + std::strlen(password) <= size_t(kMaxPairLength);
}

// Leaves the record alone when the pair is too long. "anna" with "xyz" puts the name in bytes 0 to
// 3, a zero in 4, the password in 5 to 7, a zero in 8 and filler from 9 on.
BOOL PasswordFile::Pack(const CString& name, const CString& password, BYTE (&record)[kRecordSize])
{
    if (!FitsRecord(name, password)) return FALSE;
    size_t n = std::strlen(name), m = std::strlen(password);
    std::memcpy(record, name.c_str(), n);
    record[n] = 0;
    std::memcpy(record + n + 1, password.c_str(), m);
    record[n + 1 + m] = 0;
    // The filler carries no meaning: Unpack stops at the second zero.
    CrtRandom filler(UINT(std::time(nullptr)));
    for (size_t i = n + m + 2; i < size_t(kRecordSize); ++i) record[i] = BYTE(filler.Next());
    return TRUE;
}

BOOL PasswordFile::ReadRecord(HANDLE file, CString& name, CString& password)
{
    BYTE record[kRecordSize];
    return ReadRaw(file, record) && Unpack(record, name, password);
}

// Sets both strings or neither: nothing is assigned until both terminators are found inside the
// record.
BOOL PasswordFile::Unpack(const BYTE* record, CString& name, CString& password)
{
    const BYTE* end = record + kRecordSize;
    const BYTE* nameEnd = static_cast<const BYTE*>(std::memchr(record, 0, kRecordSize));
    if (!nameEnd) return FALSE;
    // The search covers only what is left of the record; if the name's zero is the last byte, the
    // length is 0 and nothing is found.
    const BYTE* pwEnd = static_cast<const BYTE*>(std::memchr(nameEnd + 1, 0, size_t(end - nameEnd - 1)));
    if (!pwEnd) return FALSE;
    name = CString(reinterpret_cast<const char*>(record), int(nameEnd - record));
    password = CString(reinterpret_cast<const char*>(nameEnd + 1), int(pwEnd - nameEnd - 1));
    return TRUE;
}

BOOL PasswordFile::WriteRecord(HANDLE file, const CString& name, const CString& password)
{
    BYTE record[kRecordSize];
    return Pack(name, password, record) && WriteRaw(file, record);
}

CHandle PasswordFile::OpenToWrite(DWORD disposition)
{
    CHandle file(OpenFileHandle(GetPath(), disposition, FALSE));
    if (!file.IsValid()) systemError_ = ::GetLastError();
    return file;
}

// Has to be called directly after the failing step, since a further system call may replace the
// error code.
BOOL PasswordFile::WriteFailed()
{
    systemError_ = ::GetLastError();
    return FALSE;
}

BOOL PasswordFile::IsValid()
{
    CHandle file = OpenToRead();
    if (!file.IsValid()) return FALSE;
    LONGLONG size = SizeOf(file.Get());
    // Only the size is judged, not the content: an empty file passes, one of 300 bytes does not
    // (300 % 128 = 44).
    return size >= 0 && size % kRecordSize == 0;
}

BOOL PasswordFile::GetSystemPassword(CString& password)
{
    CHandle file = OpenToRead();
    CString name;
    return file.IsValid() && ReadRecord(file.Get(), name, password);
}

BOOL PasswordFile::SetSystemPassword(const CString& password)
{
    BYTE record[kRecordSize];
    systemError_ = ERROR_SUCCESS;
    // Packed before the file is opened: OPEN_ALWAYS makes a missing file, and a password that is
    // too long must not leave an empty one behind.
    if (!Pack(CString(), password, record)) return FALSE;
    CHandle file = OpenToWrite(OPEN_ALWAYS);
    if (!file.IsValid()) return FALSE;
    // Taken before the write, which lengthens a new or very short file.
    LONGLONG size = SizeOf(file.Get());
    if (size < 0 || !WriteRaw(file.Get(), record)) return WriteFailed();
    // A damaged file loses only its incomplete last record, so that it is valid again.
    if (size % kRecordSize != 0) {
        LARGE_INTEGER keep;
        // 300 bytes are cut to 256; 50 bytes become 128, so that the record just written stays.
        keep.QuadPart = size < kRecordSize ? kRecordSize : size - size % kRecordSize;
        if (!::SetFilePointerEx(file.Get(), keep, nullptr, FILE_BEGIN) || !::SetEndOfFile(file.Get()))
            return WriteFailed();
    }
    return TRUE;
}

// The lists are filled in step, so equal positions belong to one user. They are emptied even when
// the result is FALSE.
BOOL PasswordFile::ReadUsers(CStringList& names, CStringList& passwords)
{
    names.RemoveAll();
    passwords.RemoveAll();
    CHandle file = OpenToRead();
    CString name, password;
    if (!file.IsValid() || !ReadRecord(file.Get(), name, password)) return FALSE;
    // A damaged record hides only itself: the users after it still count.
    BYTE record[kRecordSize];
    while (ReadRaw(file.Get(), record))
        if (Unpack(record, name, password)) {
            names.AddTail(name);
            passwords.AddTail(password);
        }
    return TRUE;
}

BOOL PasswordFile::WriteUsers(const CStringList& names, const CStringList& passwords)
{
    systemError_ = ERROR_SUCCESS;
    if (names.GetCount() != passwords.GetCount()) return FALSE;
    // Held shut while the users are rewritten, as a write in place would hold it.
    CHandle file = OpenToWrite(OPEN_EXISTING);
    // Record 0 goes into the new file byte for byte, filler included; it is unpacked only to make
    // sure that it can be read.
    BYTE first[kRecordSize];
    CString name, password;
    if (!file.IsValid() || !ReadRaw(file.Get(), first) || !Unpack(first, name, password)) return FALSE;
    // The user records as they are: a pair stored by an older program may be longer than a new
    // record can hold, and a record that cannot be read is still someone's.
    struct Stored {
        std::string bytes;
        CString name, password;
        bool readable, taken;
    };
    std::vector<Stored> stored;
    BYTE raw[kRecordSize];
    while (ReadRaw(file.Get(), raw)) {
        Stored r{std::string(reinterpret_cast<const char*>(raw), kRecordSize), CString(), CString(), false, false};
        r.readable = Unpack(raw, r.name, r.password) != FALSE;
        stored.push_back(std::move(r));
    }

    // Every record is made before the file is touched: a pair that cannot be stored drops nobody.
    std::string records;
    BYTE record[kRecordSize];
    for (POSITION n = names.GetHeadPosition(), p = passwords.GetHeadPosition(); n && p;) {
        const CString& pairName = names.GetNext(n);
        const CString& pairPassword = passwords.GetNext(p);
        if (Pack(pairName, pairPassword, record)) {
            records.append(reinterpret_cast<const char*>(record), kRecordSize);
            continue;
        }
        // A stored record serves one pair only: two equal pairs that are too long need two stored
        // records.
        auto kept = std::find_if(stored.begin(), stored.end(), [&](const Stored& r) {
            return r.readable && !r.taken && r.name == pairName && r.password == pairPassword;
        });
        if (kept == stored.end()) return FALSE;
        kept->taken = true;
        records += kept->bytes;
    }
    for (const Stored& r : stored)
        if (!r.readable) records += r.bytes;

    ReplacingFile out(GetPath());
    // Without users the second write is left out and the new file holds record 0 alone.
    if (!out.Begin() || !out.Write(first, kRecordSize) ||
        (!records.empty() && !out.Write(records.data(), DWORD(records.size()))))
        return WriteFailed();
    // The file is open unshared, so it has to be closed before Commit can move the new one over
    // it.
    file.Close();
    return out.Commit() ? TRUE : WriteFailed();
}

BOOL PasswordFile::FindUser(HANDLE file, const CString& name, const CString& password)
{
    CString n, p;
    // Steps over record 0, so that the system password never matches as a user; if it cannot be
    // read, no user is found.
    if (!ReadRecord(file, n, p)) return FALSE;
    BYTE record[kRecordSize];
    while (ReadRaw(file, record))
        if (Unpack(record, n, p) && n == name && p == password) return TRUE;
    return FALSE;
}

BOOL PasswordFile::CheckUser(const CString& name, const CString& password)
{
    CHandle file = OpenToRead();
    return file.IsValid() && FindUser(file.Get(), name, password);
}

BOOL PasswordFile::ChangePassword(const CString& name, const CString& oldPassword, const CString& newPassword)
{
    systemError_ = ERROR_SUCCESS;
    BYTE record[kRecordSize];
    if (!Pack(name, newPassword, record)) return FALSE;
    CHandle file = OpenToWrite(OPEN_EXISTING);
    if (!file.IsValid() || !FindUser(file.Get(), name, oldPassword)) return FALSE;
    LARGE_INTEGER back;
    // FindUser leaves the pointer behind the match: for record 2 that is 384, and one record back
    // is its start, 256.
    back.QuadPart = -kRecordSize;
    if (!::SetFilePointerEx(file.Get(), back, nullptr, FILE_CURRENT) || !WriteRaw(file.Get(), record))
        return WriteFailed();
    return TRUE;
}
