// How the offset lines of a contour are joined at its corners: inner corners cut back to where the
// lines meet, outer corners rounded (right angles and nearly straight turns mitred), and every other
// pair linked through the corner vertex.
#pragma once

#include <span>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// How each offset line is joined to the next: the points linked in between them, all corners' points
// in one buffer, and whether they run around the corner at the offset distance (a round join) or
// through the corner vertex.
struct CornerJoins {
    ScratchVector<SDPoint> points;
    // Corner i's points are points[firstPoint[i]] to points[firstPoint[i + 1]].
    ScratchVector<int> firstPoint;
    ScratchVector<char> throughCorner;
    // Per line, where some corner is linked through: whether it runs backwards between its meetings
    // with the lines before and after it (LinesRunningBackwards).
    ScratchVector<char> runsBackwards;
    // The widest angle that a chord of any round join spans: its chords fall inside their arcs by
    // kArcChordError at most, and by far less where the joins turn little, as around the corners of a
    // finely divided curve.
    double widestJoinStep = 0.0;
};

// Joins each offset line to the next: inner corners are cut back to the meeting point, outer corners
// get a round join (or a miter). Any other pair, where a short edge keeps the lines from meeting within
// both, is linked through the corner vertex: the link lies inside the band and is dropped later, but
// it leaves the two lines apart in the chain, so their crossing is cut like any other.
CornerJoins JoinCorners(std::span<const Chord> contour, ScratchVector<Chord>& lines, double distance,
                        bool closed);

}  // namespace pathsmith
