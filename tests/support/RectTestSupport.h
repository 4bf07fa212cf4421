// Rectangles compared field by field in expectations.
#pragma once

#include "TeloTypes.h"

inline bool operator==(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
