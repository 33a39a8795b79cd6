/*
 * Loads a converter script and decodes it into a list of operations without running them.
 * ReadConverterFile fetches the bytes, ParseConverter checks the header and the text area behind
 * it, and ParseScript decodes what follows. The first check that is not Ok ends the work and may
 * leave the script partly filled, so the result must be looked at before the script is used.
 */
#include "forms/ConverterFile.h"
#include "framework/CHandle.h"
#include <cstring>

namespace {
// Any real script is a few kilobytes; this bounds what a damaged file can make us read.
const LONGLONG kMaxFileSize = 16 * 1024 * 1024;

// Reads little-endian fields; a byte past the end reads as 0, and so does an int that cannot be
// read whole.
class Cursor {
public:
    Cursor(const BYTE* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
    bool AtEnd() const { return pos_ >= size_; }
    BYTE Byte()
    {
        if (pos_ >= size_) return 0;
        return data_[pos_++];
    }
    int Int()
    {
        // Comparing the bytes left avoids a sum that could wrap. Moving to the end makes AtEnd
        // true after a cut-off int.
        if (pos_ > size_ || size_ - pos_ < 4) { pos_ = size_; return 0; }
        // Widening to UINT first keeps a high byte from being shifted into an int's sign bit; the
        // bytes 10 27 00 00 give 10000.
        UINT v = UINT(data_[pos_]) | UINT(data_[pos_ + 1]) << 8 | UINT(data_[pos_ + 2]) << 16 |
                 UINT(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return int(v);
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_;
};

// Takes no data size, so the caller must know that four bytes exist at offset.
int IntAt(const BYTE* data, size_t offset)
{
    Cursor c(data, offset + 4, offset);
    return c.Int();
}

ConverterCheck TextAt(const BYTE* area, int length, int offset, CString* text)
{
    if (offset < 0 || offset >= length) return ConverterCheck::TextOutsideArea;
    // The search stops at the end of the area, so an unended text is refused instead of running on
    // into the script.
    const void* nul = std::memchr(area + offset, 0, size_t(length - offset));
    if (!nul) return ConverterCheck::TextNotEnded;
    *text = reinterpret_cast<const char*>(area + offset);
    return ConverterCheck::Ok;
}

ConverterCheck ParseScript(Cursor& in, ConverterScript* script)
{
    for (;;) {
        if (in.AtEnd()) return ConverterCheck::Ok; // the end of the file ends the script
        ConverterOp op;
        op.code = ConverterOpCode(in.Byte());
        switch (op.code) {
        case ConverterOpCode::End:
            return ConverterCheck::Ok;
        case ConverterOpCode::Copy:
            op.source = in.Int();
            op.target = in.Int();
            op.length = in.Int();
            if (op.length > kConverterMaxCopy) return ConverterCheck::BadLength;
            break;
        case ConverterOpCode::Bits:
            op.source = in.Int();
            op.sourceShift = in.Byte();
            op.target = in.Int();
            op.targetShift = in.Byte();
            op.count = in.Byte();
            if (op.sourceShift > 7 || op.targetShift > 7 || op.count > 8) return ConverterCheck::ShiftOutsideByte;
            break;
        case ConverterOpCode::Condition: {
            // The conditions of all operations share one vector. With 3 already stored, a chain of
            // 2 gets firstCondition 3 and conditionCount 2; an index stays good when the vector
            // grows.
            op.firstCondition = script->conditions.size();
            ConverterChainCode next = ConverterChainCode::Condition;
            while (next == ConverterChainCode::Condition) {
                ConverterCondition c;
                c.address = in.Int();
                c.mask = in.Byte();
                c.value = in.Byte();
                // The byte after each condition says whether another follows, so a chain holds at
                // least one.
                next = ConverterChainCode(in.Byte());
                script->conditions.push_back(c);
                ++op.conditionCount;
            }
            if (next != ConverterChainCode::Action) return ConverterCheck::BadConditionChain;
            op.target = in.Int();
            op.clearMask = in.Byte();
            op.setMask = in.Byte();
            break;
        }
        default:
            return ConverterCheck::UnknownOperation;
        }
        script->ops.push_back(op);
    }
}
}

ConverterCheck ParseConverter(const BYTE* data, size_t size, ConverterScript* script)
{
    *script = ConverterScript();
    if (size < size_t(kConverterHeaderSize)) return ConverterCheck::ShortHeader;
    // Compares four bytes, so the literal's closing zero must be in the file too.
    if (std::memcmp(data, "cnv", 4) != 0) return ConverterCheck::BadMagic;
    int length = IntAt(data, 4);
    if (length < 0 || length > kConverterMaxText) return ConverterCheck::BadTextLength;
    // The header check above keeps this subtraction from wrapping, and length is known not to be
    // negative before the cast.
    if (size - kConverterHeaderSize < size_t(length)) return ConverterCheck::ShortTextArea;
    const BYTE* area = data + kConverterHeaderSize;
    // Runs in parallel with names: the value at 8 locates sourceName, the one at 28 targetText.
    // Those values count from the start of the text area, not of the file.
    const size_t nameOffsets[4] = {8, 12, 24, 28};
    CString* names[4] = {&script->sourceName, &script->sourceText, &script->targetName, &script->targetText};
    for (int i = 0; i < 4; ++i) {
        ConverterCheck r = TextAt(area, length, IntAt(data, nameOffsets[i]), names[i]);
        if (r != ConverterCheck::Ok) return r;
    }
    script->value1 = IntAt(data, 16);
    script->value2 = IntAt(data, 20);
    script->blankAddress = IntAt(data, 32);
    script->systemIdAddress = IntAt(data, 36);
    Cursor in(data, size, size_t(kConverterHeaderSize) + size_t(length));
    return ParseScript(in, script);
}

ConverterCheck ReadConverterFile(const char* path, ConverterScript* script)
{
    *script = ConverterScript();
    // Share mode 0 keeps others from opening the file for reading or writing during the load.
    CHandle file(::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return ConverterCheck::CannotOpen;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size)) return ConverterCheck::CannotOpen;
    // Checked before the buffer is allocated; it also means the DWORD cast below loses nothing.
    if (size.QuadPart > kMaxFileSize) return ConverterCheck::TooLarge;
    std::vector<BYTE> bytes(size_t(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), bytes.data() + done, DWORD(bytes.size() - done), &got, nullptr))
            return ConverterCheck::CannotOpen;
        // The file ended before its reported size; the buffer is then cut to the bytes that
        // arrived.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return ParseConverter(bytes.data(), bytes.size(), script);
}
