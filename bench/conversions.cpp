// Converts a full form's fields (about 20,000 of mixed types, as a large installation has) into a
// memory image and back, and prints fields per second and the time of one form both ways.
#include <windows.h>
#include <cstdio>
#include <vector>
#include "forms/Conversion.h"
#include "bench/BenchClock.h"

namespace {
struct Field {
    int type;
    BitAddress position;
    BitAddress size;
    CString text;
};

// A layout like a large installation's: per zone a name, a resistance, flags, a number, a code.
std::vector<Field> MakeForm(int count)
{
    std::vector<Field> fields;
    UINT byte = 0x1000;
    UINT bit = 0;
    auto add = [&](int type, UINT bits, const char* text) {
        Field f;
        f.type = type;
        f.position.Set(FALSE, byte, bit);
        f.size.SetValue(int(bits));
        f.text = text;
        fields.push_back(f);
        UINT end = byte * 8 + bit + bits;
        byte = end / 8;
        bit = end % 8;
    };
    char text[32];
    for (int i = 0; fields.size() < size_t(count); ++i) {
        if (bit) { ++byte; bit = 0; }
        std::snprintf(text, sizeof text, "Zon %d \xC5tg\xE5ng", i);
        add(5, 16 * 8, text);
        std::snprintf(text, sizeof text, "%d", (i * 97) % 20000);
        add(6, 8, text);
        add(4, 1, i % 2 ? "1" : "0");
        add(4, 3, "101");
        add(8, 1, "1");
        std::snprintf(text, sizeof text, "%d", i % 60000);
        add(0, 16, text);
        std::snprintf(text, sizeof text, "%d", 1 + i % 200);
        add(9, 8, text);
        add(1, 12, "A5F");
        add(2, 32, "1234");
        add(7, 24, "9F0");
        std::snprintf(text, sizeof text, "%d", i % 31);
        add(0, 5, text); // often starts inside a byte and reaches into the next
    }
    fields.resize(size_t(count));
    return fields;
}
}

int main()
{
    const int kFields = 20000;
    const int kRounds = 30;
    std::vector<Field> form = MakeForm(kFields);
    std::vector<CString> shown(form.size());
    double bestWrite = 1e9, bestRead = 1e9, total = 0;
    int failures = 0;
    for (int round = 0; round < kRounds; ++round) {
        MemoryImage image;
        double t0 = Now();
        for (const Field& f : form)
            if (WriteField(f.type, f.text, f.position, f.size, &image) != 0) ++failures;
        double t1 = Now();
        for (size_t i = 0; i < form.size(); ++i)
            if (ReadField(form[i].type, shown[i], form[i].position, form[i].size, &image) != 0) ++failures;
        double t2 = Now();
        bestWrite = std::min(bestWrite, t1 - t0);
        bestRead = std::min(bestRead, t2 - t1);
        total += t2 - t0;
    }
    double mean = total / kRounds;
    std::printf("fields per form: %d (mixed: text, ohm, flags, bits, key bits, decimal, dec-minus, hex, "
                "left hex, key code, unaligned decimal)\n",
                kFields);
    std::printf("one form to bytes: %.2f ms, back to texts: %.2f ms (best of %d)\n", bestWrite * 1000,
                bestRead * 1000, kRounds);
    std::printf("one form both ways: %.2f ms mean, %.2f ms best\n", mean * 1000, (bestWrite + bestRead) * 1000);
    std::printf("fields per second (both ways): %.0f\n", 2.0 * kFields / mean);
    std::printf("conversion failures: %d\n", failures);
    return failures ? 1 : 0;
}
