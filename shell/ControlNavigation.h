// Tab and Shift+Tab: the focus moves along the focusable controls of the page on screen.
#pragma once
#include <vector>
#include <windows.h>

class TulkView;
class Visual;

// The control to focus after (or, backward, before) start in order, wrapping; start is -1 when
// no control of the list has the focus. Null when no control other than start takes the focus
// and start is none.
Visual* NextFocusControl(const std::vector<Visual*>& order, int start, BOOL backward);

// The next (previous) control of theTabOrder gets the focus through the page view and is
// scrolled into sight.
void MoveControlFocus(TulkView& view, BOOL backward);
