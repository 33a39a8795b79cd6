/*
 * Reads and writes data files: a tag with an optional key, a version byte, a fixed-size password
 * field, the system name, the item records and a checksum, all XORed with a table by file
 * position. Both directions share one buffer and its counters, so an object does one job at a
 * time, and each job starts with Reset. Reading runs through ReadHeaderFields and ReadItems, whose
 * Get methods refill the buffer by Fill. Save has WriteAll fill a temporary file through the Put
 * methods and FlushOut, reads it back, puts it in place and then updates the index.
 */
#include "files/DataFile.h"
#include "files/CanonicalText.h"
#include "files/CrtRandom.h"
#include "files/FileIndex.h"
#include "files/ReplacingFile.h"
#include "files/ScrambleTable.h"
#include "files/UserNameTable.h"
#include "forms/FileHelpers.h"
#include "forms/FileId.h"
#include "forms/Names.h"
#include "forms/SharedTextBuffer.h"
#include "forms/TextHelpers.h"
#include "framework/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>
#include <ctime>

namespace {
const char kTag[] = "<ZT_DATA>";
const int kTagLength = 9;
const int kKeyLength = 8;
// Stands where the flags of a further record would be; ReadItems stops at its bit 0.
const UINT kEndMarker = 1;
const UINT kUserNameBase = 10000;
const UINT kUserNameStep = 25;

// XORs n bytes that lie at file offset `offset` with the table, a 128-byte run at a time.
void Scramble(BYTE* p, size_t n, UINT offset)
{
    const ScrambleBytes& table = GetScrambleTable();
    BYTE rotated[kScrambleTableSize];
    // The mask works as a modulo only while the table size is a power of two. At offset 130 the
    // first byte meets table[2]. XOR undoes itself, so reading and writing use this same function.
    for (int j = 0; j < kScrambleTableSize; ++j) rotated[j] = table[(offset + UINT(j)) & (kScrambleTableSize - 1)];
    size_t i = 0;
    for (; i + kScrambleTableSize <= n; i += kScrambleTableSize)
        for (int j = 0; j < kScrambleTableSize; ++j) p[i + j] ^= rotated[j];
    for (int j = 0; i < n; ++i, ++j) p[i] ^= rotated[j];
}

UINT ByteSum(const BYTE* p, size_t n)
{
    // The sum may wrap around at 32 bits; reader and writer wrap alike, so the comparison still
    // holds.
    UINT s = 0;
    for (size_t i = 0; i < n; ++i) s += p[i];
    return s;
}

// The slot of UserNameTable that an item at this address fills, or -1.
int UserNameSlot(const BitAddress& a)
{
    if (!a.IsVirtual() || a.BitOffset() != 0) return -1;
    UINT b = a.ByteIndex();
    // The first test keeps the unsigned subtraction from wrapping. Address 10050 gives slot 2;
    // 10051 is no multiple of the step and gives -1.
    if (b < kUserNameBase || (b - kUserNameBase) % kUserNameStep != 0) return -1;
    UINT n = (b - kUserNameBase) / kUserNameStep;
    return n < UINT(kUserNameCount) ? int(n) : -1;
}
}

BOOL IsKeyChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

BOOL IsValidKey(const CString& key)
{
    if (key.GetLength() != kKeyLength) return FALSE;
    for (int i = 0; i < kKeyLength; ++i)
        if (!IsKeyChar(key[i])) return FALSE;
    return TRUE;
}

DataFile::DataFile()
{
    GetScrambleTable();
    Reset(FALSE);
}

DataFile::~DataFile()
{
    Reset(TRUE);
}

void DataFile::Reset(BOOL clearItems)
{
    file_.Close();
    out_ = nullptr;
    indexLine_.Empty();
    // With cursor_ and end_ equal the buffer counts as empty, so the first read calls Fill.
    cursor_ = end_ = buffer_;
    byteSum_ = 0;
    fileOffset_ = 0;
    showErrors_ = FALSE;
    systemError_ = ERROR_SUCCESS;
    if (clearItems) items_.Clear();
}

// Returns FALSE in every case, so callers can return its result directly. Reason 0 shows
// errorPrefix_ alone, and without showErrors_ no message appears.
BOOL DataFile::Fail(UINT reason)
{
    // A read the system refused part-way is told by its reason, not as a damaged file.
    if (systemError_ != ERROR_SUCCESS) reason = 0;
    if (showErrors_) {
        CString text = errorPrefix_;
        if (reason) text += "\n" + LoadStr(reason);
        AfxMessageBoxId(reason ? reason : prefixId_, WithSystemError(systemError_, text), MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

BOOL DataFile::FailBecause(DWORD systemError)
{
    systemError_ = systemError;
    return Fail();
}

void DataFile::CopyMapTo(CDataMap& target)
{
    target.Clear();
    for (const auto& e : items_.GetItems())
        if (e.second) target.Set(e.second);
}

// ---- reading ----

bool DataFile::Fill()
{
    // Moves past the block just used before end_ is reset; Scramble needs the file position of the
    // new block's first byte.
    fileOffset_ += UINT(end_ - buffer_);
    cursor_ = end_ = buffer_;
    DWORD got = 0;
    if (!::ReadFile(file_.Get(), buffer_, kBufferSize, &got, nullptr)) {
        systemError_ = ::GetLastError();
        return false;
    }
    // The end of the file leaves systemError_ unset, so Fail keeps the caller's reason, unlike
    // after a failed read.
    if (got == 0) return false;
    Scramble(buffer_, got, fileOffset_);
    // The sum is over the plain bytes, so it must come after Scramble.
    byteSum_ += ByteSum(buffer_, got);
    end_ = buffer_ + got;
    return true;
}

UINT DataFile::SumConsumed() const
{
    // Fill has already summed the whole block, including bytes not yet consumed, so that rest is
    // taken off again.
    return byteSum_ - ByteSum(cursor_, size_t(end_ - cursor_));
}

bool DataFile::GetByte(BYTE& b)
{
    if (cursor_ == end_ && !Fill()) return false;
    b = *cursor_++;
    return true;
}

bool DataFile::GetInt(UINT& v)
{
    // Integers are stored high byte first: 00 00 01 02 is 258. One that lies across two blocks
    // takes the byte-by-byte way below.
    if (end_ - cursor_ >= 4) {
        v = (UINT(cursor_[0]) << 24) | (UINT(cursor_[1]) << 16) | (UINT(cursor_[2]) << 8) | cursor_[3];
        cursor_ += 4;
        return true;
    }
    v = 0;
    for (int i = 0; i < 4; ++i) {
        BYTE b;
        if (!GetByte(b)) return false;
        v = (v << 8) | b;
    }
    return true;
}

bool DataFile::GetText(const char** text, bool copy)
{
    size_t length = 0;
    for (;;) {
        if (cursor_ == end_ && !Fill()) return false;
        size_t avail = size_t(end_ - cursor_);
        // A text may run over several blocks: without a zero in this one, everything left is taken
        // and the loop refills.
        const BYTE* zero = static_cast<const BYTE*>(std::memchr(cursor_, 0, avail));
        size_t take = zero ? size_t(zero - cursor_) : avail;
        // The text and its 0x00 must fit into the shared buffer.
        if (length + take >= size_t(kSharedTextBufferSize)) return false;
        if (copy) std::memcpy(SharedTextBuffer + length, cursor_, take);
        length += take;
        cursor_ += take;
        if (zero) {
            ++cursor_;
            break;
        }
    }
    // Without copy the text is only skipped and the result is empty. The pointer leads into the
    // shared buffer, so the next text read overwrites it.
    SharedTextBuffer[copy ? length : 0] = 0;
    *text = SharedTextBuffer;
    return true;
}

BOOL DataFile::OpenForReading(const CString& path, BOOL showErrors)
{
    showErrors_ = showErrors;
    errorPrefix_.Format(LoadStr(IDS_CANNOT_READ_FILE), path.c_str());
    prefixId_ = IDS_CANNOT_READ_FILE;
    // Reading asks for no more than reading: a file marked read-only or on a write-protected
    // medium is shown, imported and searched all the same.
    file_.Reset(OpenFileForReading(path, FALSE));
    return file_.IsValid() ? TRUE : FailBecause(::GetLastError());
}

BOOL DataFile::ReadHeaderFields(CString* key, CString* systemName, CString* password)
{
    BYTE b;
    for (int i = 0; i < kTagLength; ++i)
        if (!GetByte(b) || b != BYTE(kTag[i])) return Fail(IDS_NOT_DATA_FILE);
    if (!GetByte(b)) return Fail(IDS_NOT_DATA_FILE);
    // After the tag comes either a zero byte at once or ':' with eight key characters and then the
    // zero. In the first form *key is left as it was.
    if (b == ':') {
        char k[kKeyLength];
        for (int i = 0; i < kKeyLength; ++i) {
            if (!GetByte(b) || !IsKeyChar(char(b))) return Fail(IDS_NOT_DATA_FILE);
            k[i] = char(b);
        }
        if (!GetByte(b) || b != 0) return Fail(IDS_NOT_DATA_FILE);
        *key = CString(k, kKeyLength);
    } else if (b != 0) {
        return Fail(IDS_NOT_DATA_FILE);
    }

    BYTE version;
    if (!GetByte(version) || version != 1) return Fail(IDS_UNKNOWN_VERSION);

    char pw[kPasswordFieldSize];
    int pwLength = -1;
    // The whole field is consumed even after the terminating zero, or the system name would be
    // read from the wrong place. Bytes behind the zero are ignored; a field without one is
    // refused.
    for (int i = 0; i < kPasswordFieldSize; ++i) {
        if (!GetByte(b)) return Fail(IDS_WRONG_PASSWORD);
        if (pwLength < 0) {
            if (b == 0) pwLength = i;
            else pw[i] = char(b);
        }
    }
    if (pwLength < 0) return Fail(IDS_WRONG_PASSWORD);
    *password = CString(pw, pwLength);

    const char* name;
    if (!GetText(&name, true)) return Fail();
    *systemName = name;
    return TRUE;
}

BOOL DataFile::ReadItems(bool keepItems, bool fillNames)
{
    // Names this file does not hold must not remain from an earlier load.
    if (fillNames)
        for (CString& name : UserNameTable) name.Empty();
    for (;;) {
        UINT flags, address, type;
        if (!GetInt(flags)) return Fail();
        if (flags & 1) break;
        if (!GetInt(address)) return Fail();
        BitAddress at;
        at.SetValue(int(address));
        // Items go into the map as they are read, so a failure further on leaves the earlier ones
        // there.
        DataItem* item = keepItems ? items_.GetOrCreate(at) : nullptr;
        if (item) item->flags = BYTE(flags);
        if (!GetInt(type)) return Fail();
        if (item) {
            // An earlier record of a key field at this address: its value must not reach the
            // debug log as the old text of this one.
            if (item->IsSecret()) item->ClearText();
            item->type = BYTE(type);
        }
        bool indexed = (BYTE(flags) & DataItem::kIndexFlag) != 0;
        int slot = fillNames ? UserNameSlot(at) : -1;
        const char* text;
        // The text is copied only when something uses it: the kept item, the index line or a user
        // name. Otherwise GetText just steps over it.
        if (!GetText(&text, keepItems || indexed || slot >= 0)) return Fail();
        if (item) item->SetText(text);
        if (indexed) {
            indexLine_ += '\t';
            indexLine_ += text;
        }
        if (slot >= 0) UserNameTable[slot] = text;
    }
    // The sum is taken before the stored one is read, since it covers everything up to and
    // including the end marker but not itself.
    UINT sum = SumConsumed(), stored;
    if (!GetInt(stored) || stored != sum) return Fail(IDS_BAD_CHECKSUM);
    return TRUE;
}

BOOL DataFile::ReadHeaderOnly(const CString& path, CString& storedKey, CString& systemName, CString& password,
                              BOOL showErrors)
{
    Reset(FALSE);
    storedKey.Empty();
    systemName.Empty();
    password.Empty();
    BOOL ok = OpenForReading(path, showErrors) && ReadHeaderFields(&storedKey, &systemName, &password);
    file_.Close();
    return ok;
}

BOOL DataFile::ReadHeader(const CString& path, CString& key, CString& systemName, CString& password,
                          BOOL showErrors)
{
    CString stored;
    BOOL ok = ReadHeaderOnly(path, stored, systemName, password, showErrors);
    // A valid stored key wins, then a file title that is itself a valid key, then a new ID.
    // "AB12CD34" passes as a title, "ab12cd34" does not. The key is set even when reading the
    // header failed.
    if (IsValidKey(stored)) {
        key = stored;
    } else {
        CString title = ExtractFileTitle(path);
        key = IsValidKey(title) ? title : NewFileId();
    }
    return ok;
}

BOOL DataFile::ReadBulkHeader(const CString& path, CString& systemName, CString& password)
{
    CString stored;
    return ReadHeaderOnly(path, stored, systemName, password, FALSE);
}

BOOL DataFile::ReadBulkHeader(const CString& path, CString& storedKey, CString& systemName, CString& password)
{
    return ReadHeaderOnly(path, storedKey, systemName, password, FALSE);
}

BOOL DataFile::ReadWhole(const CString& path, BOOL showErrors, bool keepItems, bool fillNames)
{
    // Reset also empties indexLine_, so the title is put there afterwards; ReadItems appends a TAB
    // and the text of each indexed item.
    Reset(TRUE);
    indexLine_ = ExtractFileTitle(path);
    CString key, name, password;
    BOOL ok = OpenForReading(path, showErrors) && ReadHeaderFields(&key, &name, &password) &&
              ReadItems(keepItems, fillNames);
    file_.Close();
    return ok;
}

BOOL DataFile::Load(const CString& path, BOOL showErrors, UserNames names)
{
    return ReadWhole(path, showErrors, true, names == FillUserNames);
}

BOOL DataFile::ScanIndexLine(const CString& path)
{
    return ReadWhole(path, FALSE, false, false);
}

// ---- writing ----

bool DataFile::FlushOut()
{
    size_t n = size_t(cursor_ - buffer_);
    if (n == 0) return true;
    // Summing comes before Scramble, which changes the buffer in place; this mirrors the order in
    // Fill.
    byteSum_ += ByteSum(buffer_, n);
    Scramble(buffer_, n, fileOffset_);
    fileOffset_ += UINT(n);
    cursor_ = buffer_;
    if (out_->Write(buffer_, DWORD(n))) return true;
    systemError_ = ::GetLastError();
    return false;
}

bool DataFile::PutBytes(const void* data, size_t n)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    while (n) {
        // A full buffer is flushed only when more bytes arrive, so the last block waits for the
        // FlushOut at the end of WriteAll.
        size_t room = size_t(buffer_ + kBufferSize - cursor_);
        if (room == 0) {
            if (!FlushOut()) return false;
            continue;
        }
        size_t take = n < room ? n : room;
        std::memcpy(cursor_, p, take);
        cursor_ += take;
        p += take;
        n -= take;
    }
    return true;
}

bool DataFile::PutInt(UINT v)
{
    BYTE b[4] = {BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)};
    return PutBytes(b, 4);
}

bool DataFile::PutText(const char* text)
{
    // A text the reader's buffer cannot hold would make a file that never loads again.
    size_t n = std::strlen(text);
    // The strict comparison leaves room for the terminating zero, the same limit as in GetText.
    return n < size_t(kSharedTextBufferSize) && PutBytes(text, n + 1);
}

BOOL DataFile::WriteAll(ReplacingFile& out, const CString& systemName, const CString& password, const CDataMap& data)
{
    out_ = &out;
    cursor_ = buffer_;
    end_ = buffer_ + kBufferSize;
    byteSum_ = 0;
    fileOffset_ = 0;

    const BYTE zero = 0, version = 1;
    // Save has checked that indexLine_ begins with eight key characters. Only those are written as
    // the key, even when the title is longer.
    bool ok = PutBytes(kTag, kTagLength) && PutBytes(":", 1) && PutBytes(indexLine_.c_str(), kKeyLength) &&
              PutBytes(&zero, 1) && PutBytes(&version, 1);

    // The caller must ensure that the password is shorter than the field, as Save does; otherwise
    // the copy and its zero would run past it.
    size_t pwLength = std::strlen(password);
    BYTE field[kPasswordFieldSize];
    std::memcpy(field, password.c_str(), pwLength);
    field[pwLength] = 0;
    CrtRandom filler(UINT(std::time(nullptr)));
    // Gives the bytes behind the zero defined values, so no leftover stack content is written to
    // the file.
    for (size_t i = pwLength + 1; i < sizeof field; ++i) field[i] = BYTE(filler.Next());
    ok = ok && PutBytes(field, sizeof field) && PutText(systemName);

    for (const auto& e : data.GetItems()) {
        if (!ok) break;
        const DataItem* item = e.second;
        if (!item) continue;
        // Bit 0 of the flags ends the list: never let an item's flags say so.
        ok = PutInt(item->flags & 0xFEu) && PutInt(UINT(item->GetAddress().GetValue())) && PutInt(item->type) &&
             PutText(CanonicalText(*item));
        // The index line grows in the same pass, in record order, ready for AddToIndex.
        if (item->flags & DataItem::kIndexFlag) {
            indexLine_ += '\t';
            indexLine_ += item->GetText();
        }
    }
    ok = ok && PutInt(kEndMarker);
    if (ok) {
        // byteSum_ covers only flushed blocks, so the bytes still in the buffer are added. This
        // must happen before PutInt, as the sum does not include itself.
        UINT sum = byteSum_ + ByteSum(buffer_, size_t(cursor_ - buffer_));
        ok = PutInt(sum) && FlushOut();
    }
    out_ = nullptr;
    return ok;
}

BOOL DataFile::Save(const CString& path, const CString& systemName, const CString& password, const CDataMap& data,
                    BOOL showErrors)
{
    Reset(FALSE);
    showErrors_ = showErrors;
    errorPrefix_.Format(LoadStr(IDS_CANNOT_SAVE_FILE), path.c_str());
    prefixId_ = IDS_CANNOT_SAVE_FILE;
    // The key is the title in capitals: a file whose name came in lower case keeps that name.
    indexLine_ = ExtractFileTitle(path);
    indexLine_.MakeUpper();

    // Everything that can be refused is refused before any file is touched.
    if (indexLine_.GetLength() < kKeyLength) return Fail();
    for (int i = 0; i < kKeyLength; ++i)
        if (!IsKeyChar(indexLine_[i])) return Fail();
    if (std::strlen(password) >= size_t(kPasswordFieldSize)) return Fail();
    if (!ReplacingFile::TempNameFits(path)) return Fail(IDS_FOLDER_TOO_LONG_FOR_SAVE);

    // The file that is there stays untouched until the new one is complete; holding it shut
    // meanwhile keeps the same refusals as writing it in place (read-only, in use elsewhere).
    CHandle existing(OpenFileHandle(path, OPEN_EXISTING, FALSE));
    // Only a missing file may fail to open, because the save then creates it; any other error,
    // such as a missing folder, ends the save here.
    if (!existing.IsValid() && ::GetLastError() != ERROR_FILE_NOT_FOUND) return FailBecause(::GetLastError());
    ReplacingFile out(path);
    if (!out.Begin()) return FailBecause(::GetLastError());
    // A text too long for the reader fails here too, for no reason of the system's.
    if (!WriteAll(out, systemName, password, data)) return Fail();
    if (!out.Finish()) return FailBecause(::GetLastError());
    // What was written is read back before it replaces the file, as a copy is: a write the disk
    // spoiled never costs the file that was there.
    if (!DataFile().ScanIndexLine(out.TempPath())) return Fail();
    // The handle is released only now, just before Commit has to replace the file it holds open.
    existing.Close();
    if (!out.Commit()) return FailBecause(::GetLastError());

    // The index is changed only once the file is in place, so a failed save leaves it as it was.
    AddToIndex(Names::DataIndex, indexLine_);
    return TRUE;
}
