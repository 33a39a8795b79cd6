// Reader and writer of one ".ZTD" data file: tag and key, version, system-password field,
// system name, item records, end marker and a byte-sum checksum, every byte scrambled with
// the scramble table by its file offset. One object serves one operation at a time.
#pragma once
#include "forms/CDataMap.h"
#include "framework/CHandle.h"
#include "framework/CString.h"

class ReplacingFile;

BOOL IsKeyChar(char c);
// Exactly eight characters, each a digit or a capital A-Z.
BOOL IsValidKey(const CString& key);

class DataFile {
public:
    static const int kBufferSize = 16384;
    static const int kPasswordFieldSize = 128;

    DataFile();
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    void Reset(BOOL clearItems);
    BOOL ReadHeader(const CString& path, CString& key, CString& systemName, CString& password, BOOL showErrors);
    // The header for bulk work: no message, and no file ID is made for a file without a usable
    // key (making one may ask for the computer's letter).
    BOOL ReadBulkHeader(const CString& path, CString& systemName, CString& password);
    // The same, with the key the file keeps (empty when it keeps none).
    BOOL ReadBulkHeader(const CString& path, CString& storedKey, CString& systemName, CString& password);
    // Whether a load refills UserNameTable. Only the open document's own file may do so: a
    // bulk or side read (index, search, export, import, re-saving) leaves the names alone.
    enum UserNames { KeepUserNames, FillUserNames };
    BOOL Load(const CString& path, BOOL showErrors, UserNames names = KeepUserNames);
    BOOL Save(const CString& path, const CString& systemName, const CString& password, const CDataMap& data,
              BOOL showErrors);
    // Reads a whole file as Load does (checksum, index line) without keeping its items: the
    // index rebuild needs only the line.
    BOOL ScanIndexLine(const CString& path);

    CDataMap& GetMap() { return items_; }
    void CopyMapTo(CDataMap& target);
    CString GetIndexLine() const { return indexLine_; }
    // Shows the failure when asked to (the system's reason when a write failed, the operation's
    // prefix, then the reason's text); FALSE.
    BOOL Fail(UINT reason = 0);
    // Why the last read or Save failed as the system told it (a full disk, access denied, a
    // path too long); 0 when it failed for a reason of its own or did not fail.
    DWORD GetSystemError() const { return systemError_; }

private:
    // Load and ScanIndexLine: the items are kept only when asked for.
    BOOL ReadWhole(const CString& path, BOOL showErrors, bool keepItems, bool fillNames);
    BOOL OpenForReading(const CString& path, BOOL showErrors);
    // The header's fields; storedKey is empty when the file keeps no key.
    BOOL ReadHeaderOnly(const CString& path, CString& storedKey, CString& systemName, CString& password,
                        BOOL showErrors);
    BOOL ReadHeaderFields(CString* key, CString* systemName, CString* password);
    BOOL ReadItems(bool keepItems, bool fillNames);
    BOOL WriteAll(ReplacingFile& out, const CString& systemName, const CString& password, const CDataMap& data);
    BOOL FailBecause(DWORD systemError);

    // Input: whole buffers are descrambled as they arrive; the byte sum is taken when needed.
    bool Fill();
    bool GetByte(BYTE& b);
    bool GetInt(UINT& v);
    // A text up to its 0x00 into the shared text buffer; false when cut short or too long.
    bool GetText(const char** text, bool copy);
    UINT SumConsumed() const;

    // Output: plain bytes are gathered, then summed and scrambled when the buffer is written.
    bool PutBytes(const void* data, size_t n);
    bool PutInt(UINT v);
    bool PutText(const char* text);
    bool FlushOut();

    BYTE buffer_[kBufferSize];
    BYTE* cursor_;
    BYTE* end_;
    CDataMap items_;
    CHandle file_;
    ReplacingFile* out_ = nullptr;
    CString indexLine_;
    UINT byteSum_;        // plain bytes filled (reading) or written out (writing)
    UINT fileOffset_;     // file offset of the buffer's first byte
    BOOL showErrors_;
    CString errorPrefix_;
    DWORD systemError_;
    UINT prefixId_;
};
