// Builds BMP files for tests: file header, 40-byte info header, colour masks, colour table, pixel
// rows (or the pixel bytes given, for compressed and 16-bit pictures).
#pragma once
#include <windows.h>
#include <vector>

struct BmpLayout {
    int width = 3;
    int height = 2;
    int bitCount = 24;
    int colorsUsed = 0;        // the header's field; the table written has tableEntries
    int tableEntries = -1;     // -1: the count the header implies
    DWORD sizeImage = 0;       // the header's field
    DWORD infoSize = 40;
    DWORD compression = BI_RGB;
    std::vector<DWORD> masks;  // written between the info header and the colour table
    std::vector<BYTE> pixels;  // when not empty, written instead of the rows
};

class BmpWriter {
public:
    // colour of table entry i (for the table) and of pixel (x, y) as an index or RGB value.
    static std::vector<BYTE> Make(const BmpLayout& s, COLORREF (*table)(int) = nullptr,
                                  DWORD (*pixel)(int x, int y) = nullptr)
    {
        int entries = s.tableEntries;
        if (entries < 0) {
            entries = s.colorsUsed ? s.colorsUsed : (s.bitCount == 1 ? 2 : s.bitCount == 4 ? 16 : s.bitCount == 8 ? 256 : 0);
        }
        int row = (s.bitCount * s.width + 31) / 32 * 4;
        std::vector<BYTE> out;
        auto put16 = [&out](unsigned v) { out.push_back(BYTE(v)); out.push_back(BYTE(v >> 8)); };
        auto put32 = [&out](unsigned v) { for (int i = 0; i < 4; ++i) out.push_back(BYTE(v >> (8 * i))); };
        size_t pixels = s.pixels.empty() ? size_t(row) * size_t(s.height < 0 ? -s.height : s.height) : s.pixels.size();
        int front = 14 + 40 + int(s.masks.size()) * 4 + entries * 4;
        out.push_back('B');
        out.push_back('M');
        put32(unsigned(front + pixels));
        put32(0);
        put32(unsigned(front));
        put32(s.infoSize);
        put32(unsigned(s.width));
        put32(unsigned(s.height));
        put16(1);
        put16(unsigned(s.bitCount));
        put32(s.compression);
        put32(s.sizeImage);
        put32(2835);
        put32(2835);
        put32(unsigned(s.colorsUsed));
        put32(0);
        for (DWORD m : s.masks) put32(m);
        for (int i = 0; i < entries; ++i) {
            COLORREF c = table ? table(i) : RGB(i, i, i);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
            out.push_back(0);
        }
        if (!s.pixels.empty()) {
            out.insert(out.end(), s.pixels.begin(), s.pixels.end());
            return out;
        }
        // Rows bottom-up (top-down for a negative height), each padded to 4 bytes.
        int rows = s.height < 0 ? -s.height : s.height;
        for (int r = 0; r < rows; ++r) {
            int y = s.height < 0 ? r : rows - 1 - r;
            std::vector<BYTE> line(size_t(row), 0);
            for (int x = 0; x < s.width; ++x) {
                DWORD v = pixel ? pixel(x, y) : 0;
                if (s.bitCount == 24) {
                    line[size_t(x) * 3] = GetBValue(v);
                    line[size_t(x) * 3 + 1] = GetGValue(v);
                    line[size_t(x) * 3 + 2] = GetRValue(v);
                } else if (s.bitCount == 32) {
                    line[size_t(x) * 4] = GetBValue(v);
                    line[size_t(x) * 4 + 1] = GetGValue(v);
                    line[size_t(x) * 4 + 2] = GetRValue(v);
                } else if (s.bitCount == 8) {
                    line[size_t(x)] = BYTE(v);
                }
            }
            out.insert(out.end(), line.begin(), line.end());
        }
        return out;
    }
};
