// A flat image of the central's memory (addresses 0 to 1048575) for the length of one conversion
// by a converter script. Bytes never written are 0xFF; the array grows by doubling as accesses
// need it, from 64 KB up to 1 MB, and nothing outside the address range is ever touched.
#pragma once
#include <windows.h>
#include <vector>

enum class ConverterCheck;

class ByteImage {
public:
    static constexpr int kInitialSize = 65536;
    static constexpr int kAddressLimit = 1048576; // one past the last address

    ByteImage();
    ByteImage(const ByteImage&) = delete;
    ByteImage& operator=(const ByteImage&) = delete;

    int GetSize() const { return int(data_.size()); }
    // The byte at address, growing the image to hold it; outside the address range a scratch
    // byte that reads 0xFF and whose writes are dropped.
    BYTE& At(int address);
    // FALSE, nothing written, when the range is not within the address range.
    BOOL Write(int address, int length, const void* source);
    // Outside the address range every destination byte is 0xFF.
    void Read(int address, int length, void* destination);
    // FALSE when end is beyond the address range; else doubles the size until it holds end.
    BOOL Grow(unsigned end);

    // Runs the script of a converter file on this image; on success the image holds the converted
    // image. A script that cannot be used (unreadable, malformed, an unknown operation, a copy,
    // shift or bit count too large) answers FALSE and leaves the image as it was; check tells
    // why. Addresses outside the image read as blank and take no writes.
    BOOL ApplyConverter(const char* path, ConverterCheck* check = nullptr);

private:
    static bool InRange(long long address, long long length)
    {
        return address >= 0 && length >= 0 && address + length <= kAddressLimit;
    }

    std::vector<BYTE> data_;
    BYTE scratch_ = 0xFF;
};
