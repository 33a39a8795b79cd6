/*
 * Hands out a file's bytes from a block buffer in which pos_ and end_ bound what is still unread.
 * Reading bytes, integers and texts advances pos_, adds to sum_ and calls Fill when the block runs
 * out; Fill throws at the end of the file or on a failed read. ReadDirect takes bytes from the
 * file's own position, so it belongs before the first buffered read.
 */
#include "forms/TemplateInput.h"
#include "forms/FileHelpers.h"
#include "forms/SharedTextBuffer.h"
#include <algorithm>
#include <cstring>

BOOL TemplateInput::Open(const CString& path)
{
    Close();
    file_ = OpenFileForReading(path, TRUE);
    if (file_ == INVALID_HANDLE_VALUE) return FALSE;
    LARGE_INTEGER size;
    // With an unknown size of 0, Remaining never rises above 0 and ReadCount refuses every
    // positive count.
    fileSize_ = ::GetFileSizeEx(file_, &size) ? size.QuadPart : 0;
    fileRead_ = 0;
    pos_ = end_ = buffer_;
    sum_ = 0;
    return TRUE;
}

void TemplateInput::Close()
{
    if (file_ != INVALID_HANDLE_VALUE) ::CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    pos_ = end_ = buffer_;
}

int TemplateInput::ReadDirect(void* dest, int count)
{
    DWORD got = 0;
    if (file_ == INVALID_HANDLE_VALUE || count <= 0) return 0;
    if (!::ReadFile(file_, dest, DWORD(count), &got, nullptr)) return 0;
    fileRead_ += got;
    return int(got);
}

void TemplateInput::ResetSum()
{
    // The file position is already past the buffered bytes, so they are lost to later reads.
    pos_ = end_ = buffer_;
    sum_ = 0;
}

void TemplateInput::Fill()
{
    DWORD got = 0;
    if (file_ == INVALID_HANDLE_VALUE || !::ReadFile(file_, buffer_, kBlockSize, &got, nullptr) || got == 0)
        throw TemplateParseError();
    fileRead_ += got;
    pos_ = buffer_;
    end_ = buffer_ + got;
}

int TemplateInput::ReadIntAcross()
{
    // Separate statements fix the order of the reads, and a refill may fall between any two. The
    // bytes 0, 0, 1, 2 give 258.
    UINT v = UINT(ReadByte()) << 24;
    v |= UINT(ReadByte()) << 16;
    v |= UINT(ReadByte()) << 8;
    v |= UINT(ReadByte());
    return int(v);
}

CString TemplateInput::ReadString()
{
    const char* text = ReadText();
    return *text ? CString(text) : CString();
}

const char* TemplateInput::ReadText()
{
    // One pass copies, sums and looks for the NUL: texts are short, and the runtime's own
    // routines cost more in calls than they save.
    char* out = SharedTextBuffer;
    char* const full = SharedTextBuffer + kSharedTextBufferSize;
    UINT sum = sum_;
    for (;;) {
        if (pos_ == end_) {
            // The local sum is stored before Fill, which may throw.
            sum_ = sum;
            Fill();
        }
        const BYTE* p = pos_;
        // Stops at the nearer end: with 100 bytes left in the block and 4000 free places, 100 are
        // copied and the next round refills.
        const BYTE* stop = p + std::min<ptrdiff_t>(end_ - p, full - out);
        while (p != stop) {
            BYTE b = *p++;
            sum += b;
            *out++ = char(b);
            if (b == 0) {
                pos_ = const_cast<BYTE*>(p);
                sum_ = sum;
                return SharedTextBuffer;
            }
        }
        pos_ = const_cast<BYTE*>(p);
        sum_ = sum;
        // A text of 4095 bytes and its NUL still fits; 4096 bytes without a NUL end here.
        if (out == full) throw TemplateParseError();
    }
}

int TemplateInput::ReadCount()
{
    int n = ReadInt();
    if (n > Remaining()) throw TemplateParseError();
    return n;
}
