// The page view's containers that controls fill: the controls it paints with their kinds, and the
// rectangles (page coordinates) in which a mouse press reaches a control.
#pragma once
#include <vector>
#include "framework/CRect.h"

class Visual;

struct PaintEntry {
    Visual* control;
    int kind;
};

using PaintList = std::vector<PaintEntry>;
using RectList = std::vector<CRect>;
