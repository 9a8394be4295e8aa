// Whether two contours pass through each other: where they meet, at a point or along a stretch they
// share, one comes in on one side of the other and leaves on its other side. Contours that touch at a
// corner, at a vertex lying on an edge, or run along each other and part on the side they came from,
// do not cross; nor do contours apart or nested.
#pragma once

#include <vector>

#include "SegmentGeometry.h"

namespace pathsmith {

// Each contour is its vertices, the start of every segment and the end of the last; one whose last end
// meets its first start within kCoincidence is a closed ring, else an open line.
bool ContoursCross(const std::vector<Chord>& first, const std::vector<Chord>& second);

}  // namespace pathsmith
