// Event log speed: decoding a whole log of 100,000 records with a realistic template, and merging
// a full read of 255 records into a long log file.
//   bench_eventlog.exe [records]
#include <windows.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>
#include "files/UserNameTable.h"
#include "forms/LogDefinitions.h"
#include "forms/MemoryImage.h"
#include "eventlog/LogDecode.h"
#include "eventlog/LogFile.h"
#include "eventlog/LogTexts.h"
#include "tests/common/TempDir.h"
#include "bench/BenchClock.h"
#include "bench/BenchLogRecords.h"

namespace {
// Definitions of the kind a central's template carries: a title, the date, then the record's
// own details, some in colour.
LogDefinitions Template()
{
    LogDefinitions d;
    d[0x01] = {{22, "Inbrottslarm\n"}, {23, "1"}, {22, "\n"}, {37, "7"}, {32, "FF0000:FFFFFF"}};
    d[0x02] = {{22, "Sabotagelarm\n"}, {23, "1"}, {22, "\n"}, {40, "7"}, {32, "FF0000:FFFF00"}};
    d[0x03] = {{22, "Hotlarm\n"}, {23, "1"}, {22, "\n"}, {39, "7"}, {32, "FFFFFF:FF0000"}};
    d[0x04] = {{22, "Tillkoppling\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {22, "\n"}, {34, "8"}};
    d[0x05] = {{22, "Fr\xE5nkoppling\n"}, {23, "1"}, {22, "\nAnv\xE4ndare: "}, {30, "7"}, {22, "\n"}, {34, "8"}};
    d[0x06] = {{22, "Fel\n"}, {23, "1"}, {22, "\n"}, {38, "7"}, {32, "0000FF:FFFFFF"}};
    d[0x07] = {{22, "Enhetsfel\n"}, {23, "1"}, {22, "\n"}, {28, "7"}};
    d[0x08] = {{22, "Fel UC\n"}, {23, "1"}, {22, "\n"}, {27, "7"}};
    // The 77824 and the 16s match the texts that Names() writes at 77824 + i * 16, 16 bytes each.
    // Change one and the other must follow.
    d[0x09] = {{22, "D\xF6rr\n"}, {23, "1"}, {22, "\n"}, {33, "7 77824 16 16"}, {36, "8 1 \xF6ppen"}, {36, "8 0 st\xE4ngd"}};
    d[0x0A] = {{22, "Kodsabotage\n"}, {23, "1"}, {22, "\n"}, {41, "7"}};
    d[0x0B] = {{22, "Enhet\n"}, {23, "1"}, {22, "\n"}, {26, "7"}, {22, " utg\xE5ngar: "}, {25, "9:2"}};
    d[0x0C] = {{22, "Servicekod\n"}, {23, "1"}, {22, "\nKod: "}, {24, "7"}, {31, ""}};
    // Leaves 0x2B to 0x2F without a definition. Records() draws those codes too, and 0x40, so the
    // decoder also meets records that the template does not describe.
    for (int code = 0x10; code < 0x30; ++code)
        if (code < 0x2B || code > 0x2F) d[code] = {{22, "H\xE4ndelse\n"}, {23, "1"}, {22, "\n"}, {35, ""}};
    return d;
}

MemoryImage Names()
{
    MemoryImage image;
    BYTE field[16];
    // Writes a fixed 16-byte field: short texts are padded with blanks, longer ones cut, and no
    // terminating zero is stored.
    auto put = [&](int address, const char* text) {
        memset(field, ' ', 16);
        memcpy(field, text, strlen(text) < 16 ? strlen(text) : 16);
        image.Write(address, 16, field);
    };
    char text[17];
    for (int n = 0; n < 64; ++n) {
        // The literal is split because \x takes every hex digit that follows, and the d and e of
        // the next letters would be read as part of the number. These names use the DOS code page,
        // where 0x86 is the letter that the template's Windows texts write as 0xE5.
        snprintf(text, sizeof text, "Omr\x86" "de %d", n + 1);
        put(kAreaNameBase + n * 16, text);
    }
    for (int line = 0; line < 4; ++line)
        for (int unit = 0; unit < 16; ++unit)
            for (int input = 0; input < 8; ++input) {
                snprintf(text, sizeof text, "Sektion %d-%d-%d", line, unit, input);
                put(kSectionNameBase + line * 4096 + unit * 256 + input * 16, text);
                put(kCodeNameBase + line * 2048 + unit * 128 + input * 16, text);
            }
    for (int i = 0; i < 256; ++i) {
        snprintf(text, sizeof text, "D\x94rr %d", i);
        put(77824 + i * 16, text);
    }
    return image;
}

std::vector<BYTE> Records(int count)
{
    // The fixed seed gives the same records in every run, and a shorter list equals the start of a
    // longer one. Merging() relies on this to find records that come after the stored ones.
    std::mt19937 rng(7);
    static const BYTE codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x12, 0x20, 0x2B, 0x2C, 0x2E, 0x2F, 0x2D, 0x40};
    std::vector<BYTE> bytes(size_t(count) * 16);
    for (int i = 0; i < count; ++i) {
        RandomLogRecord(rng, codes, &bytes[size_t(i) * 16]);
    }
    return bytes;
}

void Decoding(int count)
{
    LogDefinitions definitions = Template();
    MemoryImage image = Names();
    // Names every third user only, so the records refer to users both with and without a name set
    // here.
    for (int i = 0; i < kUserNameCount; i += 3) UserNameTable[i].Format("Anv\xE4ndare %d", i);
    std::vector<BYTE> bytes = Records(count);

    auto start = Clock::now();
    size_t lines = 0;
    for (int i = 0; i < count; ++i) {
        // The caller owns the returned entry. Deleting it inside the loop makes the time include
        // allocation and release, and keeps memory from growing with the count.
        LogEntry* e = DecodeLogRecord(&bytes[size_t(i) * 16], definitions, &image);
        lines += e->lines.size();
        delete e;
    }
    double decode = Seconds(start);

    // As the viewer reads a file: each line to a record, decoded.
    std::vector<CString> fileLines(static_cast<size_t>(count));
    // The lines are made before the clock restarts, so only parsing and decoding are timed.
    for (int i = 0; i < count; ++i) RecordToHex(fileLines[size_t(i)], &bytes[size_t(i) * 16]);
    start = Clock::now();
    for (const CString& line : fileLines) {
        BYTE record[16];
        LogLineToRecord(line, record);
        delete DecodeLogRecord(record, definitions, &image);
    }
    double fromLines = Seconds(start);

    printf("decode %d records (%zu lines): %.3f s, %.0f records/s\n", count, lines, decode, count / decode);
    printf("lines to entries %d records: %.3f s, %.0f records/s\n", count, fromLines, count / fromLines);
}

void Merging(int storedLines)
{
    TempDir dir;
    CString path = dir / "0000ABCD.LOG";
    std::vector<BYTE> stored = Records(storedLines);
    std::string text;
    // A line is 32 hex digits for 16 bytes, plus CR and LF: 34 characters. The line count printed
    // after the merge divides by the same number.
    text.reserve(size_t(storedLines) * 34);
    CString line;
    for (int i = 0; i < storedLines; ++i) {
        RecordToHex(line, &stored[size_t(i) * 16]);
        text += line.str() + "\r\n";
    }
    struct { const char* name; bool overlap; } kinds[] = {{"with overlap", true}, {"without overlap", false}};
    for (auto& kind : kinds) {
        // Written anew for each kind, since the merge before it has changed the file.
        TempDir::WriteFile(path, text.data(), text.size());
        // A full read of 255 records, newest first; with overlap its last 100 are stored already.
        CByteArray read;
        // The first storedLines records repeat `stored`, so the new ones are taken from index
        // storedLines onwards.
        std::vector<BYTE> fresh = Records(255 + storedLines);
        for (int i = 0; i < 255; ++i) {
            // The file is oldest first and the read newest first, so the overlap walks backwards:
            // i = 155 takes the last stored record, i = 254 the hundredth from the end.
            const BYTE* r = kind.overlap && i >= 155 ? &stored[size_t(storedLines - 1 - (i - 155)) * 16]
                                                      : &fresh[size_t(storedLines + i) * 16];
            for (int k = 0; k < 16; ++k) read.Add(r[k]);
        }
        // Only the merge is timed; building the read and reading the file back stay outside.
        auto start = Clock::now();
        LogMergeResult result = MergeLogFile(path, read);
        double seconds = Seconds(start);
        std::string after;
        TempDir::ReadFile(path, after);
        printf("merge 255 records into %d lines, %s: %.3f s (%s, %zu lines after)\n", storedLines, kind.name, seconds,
               result == LogMergeResult::Merged ? "merged" : "FAILED", after.size() / 34);
    }
}
}

int main(int argc, char** argv)
{
    int count = argc > 1 ? atoi(argv[1]) : 100000;
    // Zero, a negative number or an argument that is not a number falls back to the default.
    if (count <= 0) count = 100000;
    Decoding(count);
    // Half, the same and double the count, by default 50,000, 100,000 and 200,000 lines, show how
    // the merge time grows with the file.
    Merging(count / 2);
    Merging(count);
    Merging(count * 2);
    return 0;
}
