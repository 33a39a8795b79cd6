// "12 AB FF" <-> bytes, for readable tables.
#pragma once
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>

// Converts between bytes and spaced hex text and reads a stretch of a MemoryImage into a vector;
// HexBytes stops without an error at the first text that is not hex.
inline std::vector<BYTE> HexBytes(const char* text)
{
    std::vector<BYTE> out;
    unsigned v;
    int used;
    while (std::sscanf(text, " %2x%n", &v, &used) == 1) {
        out.push_back(BYTE(v));
        text += used;
    }
    return out;
}

inline std::string BytesHex(const std::vector<BYTE>& bytes)
{
    std::string s;
    char part[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Every byte but the first brings its own space: 0x12, 0xAB gives "12 AB".
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        s += part;
    }
    return s;
}

#include "forms/MemoryImage.h"

inline std::vector<BYTE> ReadImage(const MemoryImage& img, int address, int n)
{
    std::vector<BYTE> out(static_cast<size_t>(n));
    img.Read(address, n, out.data());
    return out;
}
