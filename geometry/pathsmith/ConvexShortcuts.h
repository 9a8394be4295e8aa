// Offsets of convex contours, and inward offsets that leave nothing, settled without building the
// chain: there the chain's lines would all cross one another for nothing.
#pragma once

#include <span>
#include <vector>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// The contour is a convex polygon, its chords joined end to end exactly, turning the same way at every
// vertex and once around, with its outer side to the left of its travel when `outerToTheLeft`, and
// every vertex within a million millimetres of the origin. The turns are judged only where their
// cross product's sign survives rounding, so the polygon is convex in exact arithmetic too.
bool IsConvexContour(std::span<const Chord> contour, bool outerToTheLeft);

// The closed chain of chords runs round a convex polygon (IsConvexContour), each chord's line passing
// farther than `reach` from the vertices next to its ends, with a margin far above rounding. Along a
// convex polygon a vertex's distance from the line of a side first grows, then shrinks back, so the
// vertices nearest a side's line, after its own ends, are those next to its ends: every chord that is
// no neighbour of another then lies clearly beside its line (ClearlyBeside at `reach`), and their ends
// lie farther apart than `reach`. A search over the near pairs of such a chain for ones that cross or
// touch finds none but neighbours.
bool RunsClearlyRoundConvexPolygon(std::span<const Chord> chain, bool outerToTheLeft, double reach);

// The offset runs on the outer side of a convex contour. Then the supporting line of every segment
// leaves the whole contour on its inner side, so every point of the raw offset lines lies at least the
// distance from the contour, and every point of a round join lies in the corner's normal cone, nearest
// to the corner: no piece that runs beside something is nearer to any other part of the contour than
// to it.
bool OffsetsAwayFromConvexContour(std::span<const Chord> contour, double distance, bool toTheLeft);

// The offset runs on the inner side of a convex contour, so what is left of it is the region that the
// half-planes inside all its raw lines share. Each line bounds that region at most between where it
// meets the line before it and where it meets the line after it. Where every line runs backwards
// between them, no line bounds the region along any length: it is a point at most, and nothing is
// left. Linked through every corner instead, the lines would all cross one another near one point, in
// a time that grows with the fourth power of their count. The lines' ends are no guide here: near that
// point they nearly coincide while the lines meet half way along.
bool ShrinksAwayInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                    bool toTheLeft);

// No point lies farther inside a closed contour that runs clear of itself than the radius of the
// largest disc the contour holds, and that disc fits both within the contour's box and within its
// area. An inward offset farther than that, by more than the round joins' chord error and rounding,
// leaves nothing: every piece of it lies nearer to some part of the contour than the distance. Its
// raw lines, turned inside out and linked through the corners, would all cross each other, so the
// chain is not built at all.
bool ShrinksAway(std::span<const Chord> contour, double distance);

// The ring of the meetings of neighbouring raw lines inside a convex contour, into `rings`, where every
// line runs forwards between them, so that each bounds the region the half-planes share between its
// two meetings. That is taken only where some neighbouring lines' other ends coincide, as beside a
// finely divided circle shrunk to a tenth of a millimetre: the lines' starts lie within kCoincidence
// of each other while the lines meet half way along. Taking those starts for the meetings, the chain
// would link every corner through its vertex, and its lines would all cross one another near the
// centre for minutes before giving the same ring. Returns false, and leaves the offset to the chain,
// elsewhere.
bool RingOfMeetingsInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                       bool toTheLeft, std::vector<ScratchVector<SDPoint>>& rings);

}  // namespace pathsmith
