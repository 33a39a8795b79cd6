// The focusable controls of the page on screen, in creation order; the document walks it for its
// next- and previous-control commands. Filled when a page's windows are created, emptied when they
// are destroyed, so it never holds a control that no longer exists.
#pragma once
#include <vector>

class Visual;

extern std::vector<Visual*> theTabOrder;
