// The system's own message boxes of the program (not a test's handler), as the user meets them:
// a test's step runs in the loop of the box once it is up, and a box that should not come is
// cancelled, and noted, rather than waiting for a user forever.
#pragma once
#include <functional>
#include <windows.h>

namespace SystemBoxes {
// A box of this thread shown now, or null.
HWND Shown();
// A box of another thread of the process, shown and owned by `owner`, or null.
HWND ShownByAnotherThread(HWND owner);

// While it lives, `step` runs once in the loop of the next box this thread shows.
class InNextBox {
public:
    explicit InNextBox(std::function<void(HWND box)> step);
    ~InNextBox();
    InNextBox(const InNextBox&) = delete;
    InNextBox& operator=(const InNextBox&) = delete;
    bool Ran() const;
    // The box the step ran in.
    HWND Box() const;
};

// While it lives, a box of this thread other than `expected` is cancelled as it comes.
class Strays {
public:
    explicit Strays(HWND expected);
    ~Strays();
    Strays(const Strays&) = delete;
    Strays& operator=(const Strays&) = delete;
    bool Came() const;

private:
    UINT_PTR timer_;
};
}
