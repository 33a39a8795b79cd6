#include "forms/ConverterFile.h"
#include "forms/ByteImage.h"
#include "framework/CHandle.h"
#include <cstring>

namespace {
// Any real script is a few kilobytes; this bounds what a damaged file can make us read.
const LONGLONG kMaxFileSize = 16 * 1024 * 1024;

// Reads little-endian fields and remembers when one ran past the end.
class Cursor {
public:
    Cursor(const BYTE* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
    bool AtEnd() const { return pos_ >= size_; }
    bool Short() const { return short_; }
    BYTE Byte()
    {
        if (pos_ + 1 > size_) { short_ = true; return 0; }
        return data_[pos_++];
    }
    int Int()
    {
        if (pos_ + 4 > size_) { short_ = true; pos_ = size_; return 0; }
        UINT v = UINT(data_[pos_]) | UINT(data_[pos_ + 1]) << 8 | UINT(data_[pos_ + 2]) << 16 |
                 UINT(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return int(v);
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_;
    bool short_ = false;
};

int IntAt(const BYTE* data, size_t offset)
{
    Cursor c(data, offset + 4, offset);
    return c.Int();
}

bool InImage(long long address, long long length)
{
    return address >= 0 && length >= 0 && address + length <= ByteImage::kAddressLimit;
}

// A byte's bits from shift on, count of them, all inside the byte.
bool InByte(BYTE shift, BYTE count)
{
    return shift <= 7 && count <= 8 && shift + count <= 8;
}

ConverterCheck TextAt(const BYTE* area, int length, int offset, CString* text)
{
    if (offset < 0 || offset >= length) return ConverterCheck::TextOutsideArea;
    const void* nul = std::memchr(area + offset, 0, size_t(length - offset));
    if (!nul) return ConverterCheck::TextNotEnded;
    *text = reinterpret_cast<const char*>(area + offset);
    return ConverterCheck::Ok;
}

ConverterCheck ParseScript(Cursor& in, ConverterScript* script)
{
    for (;;) {
        if (in.AtEnd()) return ConverterCheck::Ok; // the end of the file ends the script
        BYTE code = in.Byte();
        ConverterOp op;
        op.code = code;
        switch (code) {
        case kCnvEnd:
            return ConverterCheck::Ok;
        case kCnvCopy:
            op.source = in.Int();
            op.target = in.Int();
            op.length = in.Int();
            if (in.Short()) return ConverterCheck::Truncated;
            if (op.length < 0 || op.length > kConverterMaxCopy) return ConverterCheck::BadLength;
            if (!InImage(op.source, op.length) || !InImage(op.target, op.length))
                return ConverterCheck::AddressOutside;
            break;
        case kCnvBits:
            op.source = in.Int();
            op.sourceShift = in.Byte();
            op.target = in.Int();
            op.targetShift = in.Byte();
            op.count = in.Byte();
            if (in.Short()) return ConverterCheck::Truncated;
            if (!InImage(op.source, 1) || !InImage(op.target, 1)) return ConverterCheck::AddressOutside;
            if (!InByte(op.sourceShift, op.count) || !InByte(op.targetShift, op.count))
                return ConverterCheck::ShiftOutsideByte;
            break;
        case kCnvCondition: {
            op.firstCondition = script->conditions.size();
            BYTE next = kCnvCondition;
            while (next == kCnvCondition) {
                ConverterCondition c;
                c.address = in.Int();
                c.mask = in.Byte();
                c.value = in.Byte();
                next = in.Byte();
                if (in.Short()) return ConverterCheck::Truncated;
                if (!InImage(c.address, 1)) return ConverterCheck::AddressOutside;
                script->conditions.push_back(c);
                ++op.conditionCount;
            }
            if (next != kCnvAction) return ConverterCheck::BadConditionChain;
            op.target = in.Int();
            op.clearMask = in.Byte();
            op.setMask = in.Byte();
            if (in.Short()) return ConverterCheck::Truncated;
            if (!InImage(op.target, 1)) return ConverterCheck::AddressOutside;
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
    if (std::memcmp(data, "cnv", 4) != 0) return ConverterCheck::BadMagic;
    int length = IntAt(data, 4);
    if (length < 0 || length > kConverterMaxText) return ConverterCheck::BadTextLength;
    if (size - kConverterHeaderSize < size_t(length)) return ConverterCheck::ShortTextArea;
    const BYTE* area = data + kConverterHeaderSize;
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
    // Eight bytes go to each of these addresses in the image.
    if (!InImage(script->blankAddress, 8)) return ConverterCheck::AddressOutside;
    if (script->systemIdAddress >= 0 && !InImage(script->systemIdAddress, 8)) return ConverterCheck::AddressOutside;
    Cursor in(data, size, size_t(kConverterHeaderSize) + size_t(length));
    return ParseScript(in, script);
}

ConverterCheck ReadConverterFile(const char* path, ConverterScript* script)
{
    *script = ConverterScript();
    CHandle file(::CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return ConverterCheck::CannotOpen;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size)) return ConverterCheck::CannotOpen;
    if (size.QuadPart > kMaxFileSize) return ConverterCheck::TooLarge;
    std::vector<BYTE> bytes(size_t(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), bytes.data() + done, DWORD(bytes.size() - done), &got, nullptr))
            return ConverterCheck::CannotOpen;
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return ParseConverter(bytes.data(), bytes.size(), script);
}
