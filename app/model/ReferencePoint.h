// The nine anchor points of a rectangle, numbered as a 3 x 3 grid reads on screen: the property bar's
// reference position and the transform pages' anchor both pick one of them.
#pragma once

#include "CadRect.h"
#include "SDPoint.h"

// The centre, which every anchor grid starts on.
inline constexpr int kCentreReference = 5;

// The reference position 1..9 of a rectangle (x1, y1, x2, y2), y up: 1 (x1, y2), 2 (middle, y2),
// 3 (x2, y2), 4 (x1, middle), 5 the centre, 6 (x2, middle), 7 (x1, y1), 8 (middle, y1), 9 (x2, y1).
// Codes outside 1..9 count as 5.
SDPoint ReferencePoint(const CCadRect& rect, int reference);
