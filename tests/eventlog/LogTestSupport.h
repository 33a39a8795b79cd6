// Small builders for the event-log tests: records from hex text, definitions from item lists,
// names written into a memory image as the central stores them.
#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include "forms/LogDefinitions.h"
#include "forms/MemoryImage.h"
#include "eventlog/LogDecode.h"
#include "eventlog/LogFile.h"

using Record = std::array<BYTE, 16>;

// Up to 32 hex digits, the rest of the record 0xFF.
inline Record Rec(const char* hex)
{
    Record r;
    LogLineToRecord(hex, r.data());
    return r;
}

// Bytes at positions: {position, value} pairs over a record of code and 0xFF elsewhere.
inline Record RecWith(BYTE code, std::initializer_list<std::pair<int, int>> bytes)
{
    Record r;
    r.fill(0xFF);
    r[0] = code;
    for (auto& b : bytes) r[size_t(b.first)] = BYTE(b.second);
    return r;
}

inline LogDefinitions Defs(int code, std::initializer_list<LogDefinitionItem> items)
{
    LogDefinitions d;
    d[code] = items;
    return d;
}

// A name as the configuration stores it: the text, then padding to 16 bytes.
inline void WriteName(MemoryImage& image, int address, const char* text, BYTE pad = ' ')
{
    BYTE field[16];
    for (int i = 0; i < 16; ++i) field[i] = pad;
    for (int i = 0; text[i] && i < 16; ++i) field[i] = BYTE(text[i]);
    image.Write(address, 16, field);
}

inline std::unique_ptr<LogEntry> Decode(const Record& r, const LogDefinitions& d, const MemoryImage* image = nullptr)
{
    return std::unique_ptr<LogEntry>(DecodeLogRecord(r.data(), d, image));
}

// The entry's lines joined with '|' for short expectations.
inline std::string Joined(const LogEntry& e)
{
    std::string s;
    for (size_t i = 0; i < e.lines.size(); ++i) {
        if (i) s += '|';
        s += e.lines[i].str();
    }
    return s;
}
