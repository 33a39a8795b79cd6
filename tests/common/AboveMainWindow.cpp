/*
 * Tests from three sides whether a window can be reached: the stacking order walked by IsAbove,
 * the system's window at the target's middle, and the window the real pointer reaches there.
 */
#include "tests/common/AboveMainWindow.h"
#include <gtest/gtest.h>
#include "tests/common/RealInput.h"

bool IsAbove(HWND upper, HWND lower)
{
    // The walk starts just below upper, so a window is not above itself and a null lower gives
    // false.
    for (HWND h = ::GetWindow(upper, GW_HWNDNEXT); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (h == lower) return true;
    return false;
}

void ExpectReachableAboveMain(HWND target, HWND main, const std::function<void()>& pump, const std::string& what)
{
    const POINT middle = RealInput::MiddleOf(target);
    CString error;
    // What Wine does on the display after a click (focus, stacking) may still be on its way.
    ASSERT_TRUE(RealInput::Sync(middle, pump, &error)) << what << ": " << error.c_str();
    // A child's siblings do not include the main window, so the stacking order is compared from
    // its top-level window.
    const HWND top = ::GetAncestor(target, GA_ROOT);
    ASSERT_TRUE(::IsWindowVisible(top)) << what;
    EXPECT_TRUE(IsAbove(top, main)) << what << ": the main window lies above it";
    auto isPartOfTarget = [target](HWND h) { return h && (h == target || ::IsChild(target, h)); };
    EXPECT_TRUE(isPartOfTarget(::WindowFromPoint(middle))) << what << ": covered";
    const HWND reached = RealInput::WindowReachedAt(middle, pump, &error);
    EXPECT_TRUE(isPartOfTarget(reached)) << what << ": covered on the display " << error.c_str();
}
