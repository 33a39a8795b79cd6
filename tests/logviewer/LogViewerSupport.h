// Generated logs for the viewer's tests: entries made by hand, log files written from records,
// and the definitions of a small system (titles, dates, users, colours).
#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
#include "forms/LogDefinitions.h"
#include "eventlog/LogEntry.h"
#include "eventlog/LogFile.h"

using Record = std::array<BYTE, 16>;

// Codes of the test system.
const BYTE kFireAlarm = 1;    // "Larm brand", date, user, red on yellow
const BYTE kAlarm = 2;        // "Larm", date, user, white on blue
const BYTE kDoorOpen = 3;     // "Dörr öppnad", date, free text line
const BYTE kUndated = 4;      // "Service", no date
const BYTE kTall = 5;         // "Lång post" and 24 numbered lines

// Entries linked along next and nextShown, owned by the vector.
struct EntryChain {
    std::vector<std::unique_ptr<LogEntry>> entries;
    LogEntry* Head() const { return entries.empty() ? nullptr : entries.front().get(); }
    LogEntry& Add(std::initializer_list<const char*> lines, UINT dateKey = 0)
    {
        auto e = std::make_unique<LogEntry>();
        for (const char* l : lines) e->lines.push_back(l);
        e->dateKey = dateKey;
        if (!entries.empty()) entries.back()->next = entries.back()->nextShown = e.get();
        entries.push_back(std::move(e));
        return *entries.back();
    }
};

inline LogDefinitions TestDefinitions()
{
    LogDefinitions d;
    d[kFireAlarm] = {{22, "Larm brand\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {32, "FF0000:FFFF00"}};
    d[kAlarm] = {{22, "Larm\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {32, "FFFFFF:0000FF"}};
    d[kDoorOpen] = {{22, "D\xF6rr \xF6ppnad\n"}, {23, "1"}, {22, "\nYtterd\xF6rr entr\xE9"}};
    d[kUndated] = {{22, "Service"}};
    std::string tall = "L\xE5ng post";
    for (int i = 1; i <= 24; ++i) tall += "\nrad " + std::to_string(i);
    d[kTall] = {{22, tall.c_str()}};
    return d;
}

// A record of code with its date at positions 1 to 6 and the user number at position 7.
inline Record DatedRecord(BYTE code, int year, int month, int day, int user = 255, int hour = 12)
{
    Record r;
    r.fill(0xFF);
    r[0] = code;
    r[1] = 0;
    r[2] = 30;
    r[3] = BYTE(hour);
    r[4] = BYTE(day);
    r[5] = BYTE(month);
    r[6] = BYTE(year - 2000);
    r[7] = BYTE(user);
    return r;
}

inline std::string HexLine(const Record& r)
{
    CString line;
    RecordToHex(line, r.data());
    return line.str();
}

// Writes the lines, each ended by CR LF (or as given when raw).
inline bool WriteLogFile(const CString& path, const std::vector<std::string>& lines, bool raw = false)
{
    std::string content;
    for (const auto& l : lines) content += raw ? l : l + "\r\n";
    HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = ::WriteFile(f, content.data(), DWORD(content.size()), &written, nullptr) && written == content.size();
    ::CloseHandle(f);
    return ok;
}
