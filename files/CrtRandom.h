// The Windows C runtime's pseudo-random generator (srand/rand), made explicit so that the
// bytes drawn from it do not depend on which runtime the program links.
#pragma once
#include <windows.h>

class CrtRandom {
public:
    explicit CrtRandom(UINT seed = 1) : state_(seed) {}
    void Seed(UINT seed) { state_ = seed; }
    // 0 to 32767, as rand() gives it.
    int Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return int((state_ >> 16) & 0x7FFF);
    }

private:
    UINT state_;
};
