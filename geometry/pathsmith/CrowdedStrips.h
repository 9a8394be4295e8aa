// The strips of an offset's crowded lines: where a contour turns more tightly than the distance along
// a long run of short segments, each segment's offset line is linked through the corners at both its
// ends, and the lines and links all cross one another within micrometres of the band's edge, their
// crossings growing with the square of the run. Such a line's strip, from its segment out to the line,
// mostly lies within the strips of the lines around the run. The offset is then taken without the
// crowded strips first, and kept when the rings show that every strip lies on the side of them where
// the strips cover: within the rings outward, clear of them inward. Then adding the strips back would
// change no ring.
#pragma once

#include <span>
#include <vector>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// Runs of crowded lines shorter than this are left in the chain: their crossings cost little.
inline constexpr int kShortestCrowdedRun = 8;

// Per line of a closed contour, whether it is crowded: linked through the corners at both its ends,
// running backwards between its meetings with the lines before and after it (so that no length of it
// lies between them), within a run of at least kShortestCrowdedRun such lines. `throughCorner` holds
// per corner, the one after each line, whether the lines there are linked through it. Empty when no
// line is crowded, as where every line would be, or where `runsBackwards` is empty.
ScratchVector<char> CrowdedLines(std::span<const char> throughCorner, std::span<const char> runsBackwards);

// Whether every crowded line's strip (its segment and its offset line, with their ends joined) lies wholly
// within the region the rings bound (`inside`) or wholly outside it: no ring edge runs through a strip's
// inside, and one point of each run's first strip lies on that side. The strips of one run overlap their
// neighbours' at the corners between them, so that one point tells for the run. An edge along a strip's
// border counts as running through it.
bool CrowdedStripsLieOnOneSide(std::span<const Chord> contour, std::span<const Chord> lines,
                               std::span<const char> crowded,
                               const std::vector<ScratchVector<SDPoint>>& rings, bool inside);

}  // namespace pathsmith
