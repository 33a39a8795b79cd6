// The byte source of the template reader: the file read in blocks of 16 KiB, handed out one
// byte at a time, with a running sum of every byte handed out since the last ResetSum.
// Texts are collected in the shared text buffer. Running out of bytes throws.
#pragma once
#include <windows.h>
#include "framework/CString.h"

// Thrown for every structural fault of a template; caught by the reader.
struct TemplateParseError {};

class TemplateInput {
public:
    static const int kBlockSize = 16384;

    TemplateInput() = default;
    ~TemplateInput() { Close(); }
    TemplateInput(const TemplateInput&) = delete;
    TemplateInput& operator=(const TemplateInput&) = delete;

    // Opens an existing file for reading (the system's text and string 4 when it cannot).
    BOOL Open(const CString& path);
    void Close();
    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

    // Reads straight from the file, past the buffer and the sum; the number of bytes that came.
    int ReadDirect(void* dest, int count);
    // Forgets the buffered bytes and starts the sum again with the next byte.
    void ResetSum();

    BYTE ReadByte()
    {
        if (pos_ == end_) Fill();
        BYTE b = *pos_++;
        sum_ += b;
        return b;
    }
    // Four bytes, most significant first.
    int ReadInt()
    {
        if (end_ - pos_ < 4) return ReadIntAcross();
        UINT v = UINT(pos_[0]) << 24 | UINT(pos_[1]) << 16 | UINT(pos_[2]) << 8 | UINT(pos_[3]);
        sum_ += UINT(pos_[0]) + pos_[1] + pos_[2] + pos_[3];
        pos_ += 4;
        return int(v);
    }
    // Bytes up to the NUL; throws when no NUL comes within the shared buffer.
    CString ReadString();
    // The same, left in the shared buffer: valid until the next text is read.
    const char* ReadText();
    // A count of entries as stored: 0 or less stands for none; a count that would need more
    // entries than bytes are left cannot be right and throws.
    int ReadCount();

    UINT GetSum() const { return sum_; }
    // Bytes of the file not yet handed out.
    long long Remaining() const { return fileSize_ - fileRead_ + (end_ - pos_); }

private:
    void Fill();
    int ReadIntAcross();

    HANDLE file_ = INVALID_HANDLE_VALUE;
    BYTE buffer_[kBlockSize];
    BYTE* pos_ = buffer_;
    BYTE* end_ = buffer_;
    UINT sum_ = 0;
    long long fileSize_ = 0;
    long long fileRead_ = 0;  // bytes taken from the file so far
};
