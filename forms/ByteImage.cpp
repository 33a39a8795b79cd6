/*
 * Each access checks the address range first and then grows the array to cover it, so even a read
 * can enlarge the image.
 */
#include "forms/ByteImage.h"
#include <cstring>

ByteImage::ByteImage() : data_(size_t(kInitialSize), BYTE(0xFF)) {}

BOOL ByteImage::Grow(unsigned end)
{
    if (end > unsigned(kAddressLimit)) return FALSE;
    // An end of 200000 takes 65536 through 131072 to 262144. The limit is 65536 times 16, so
    // doubling never passes it.
    size_t size = data_.size();
    while (size < end) size *= 2;
    if (size > data_.size()) data_.resize(size, BYTE(0xFF));
    return TRUE;
}

BYTE& ByteImage::At(int address)
{
    if (!InRange(address, 1)) {
        scratch_ = 0xFF;
        return scratch_;
    }
    Grow(unsigned(address) + 1);
    // The reference holds only until the next growth, because resizing may move the bytes.
    return data_[size_t(address)];
}

BOOL ByteImage::Write(int address, int length, const void* source)
{
    if (!InRange(address, length)) return FALSE;
    if (length == 0) return TRUE;
    Grow(unsigned(address) + unsigned(length));
    std::memcpy(data_.data() + address, source, size_t(length));
    return TRUE;
}

void ByteImage::Read(int address, int length, void* destination)
{
    if (length <= 0) return;
    if (!InRange(address, length)) {
        std::memset(destination, 0xFF, size_t(length));
        return;
    }
    Grow(unsigned(address) + unsigned(length));
    std::memcpy(destination, data_.data() + address, size_t(length));
}
