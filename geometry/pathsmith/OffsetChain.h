// The offset as one chain: every offset line with the chords of its corner's join linked in after it,
// each chord naming what it runs beside.
#pragma once

#include <span>

#include "CornerJoins.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// What an offset piece runs beside.
enum class PieceOrigin {
    kSegment,        // the contour segment it was offset from
    kCornerArc,      // the corner at the end of that segment, as part of its round join
    kThroughCorner,  // nothing: a link through the corner vertex, inside the band everywhere, or the
                     // contour segment itself in place of a crowded line and its strip
};

// What a piece of the offset runs beside. Large contours have hundreds of thousands of pieces, so
// the segment is named by its index rather than copied.
struct PieceSource {
    int segment;
    PieceOrigin origin;
};

// What the piece runs beside, a corner as a chord of zero length.
inline Chord GeneratorOf(const PieceSource& source, std::span<const Chord> contour) {
    const Chord& segment = contour[source.segment];
    return source.origin == PieceOrigin::kSegment ? segment : Chord{segment.end, segment.end};
}

// The offset as one chain of chords with what each runs beside.
struct OffsetChain {
    ScratchVector<Chord> chords;
    ScratchVector<PieceSource> sources;
};

// How far a piece's middle may lie off its offset line: a touching cut moves a piece's end by up to
// kCoincidence, and a chord joined across a left-out one starts up to twice that away.
inline constexpr double kBentPieceReach = 2 * kCoincidence;

// The offset lines with the join chords linked in after each, as one chain whose pieces share their
// joining points exactly (later stages find junctions by exact points); chords shorter than
// kCoincidence are left out and their neighbours joined across them. A crowded line, linked through
// the corners at both its ends, may be left out with its strip: the chain then runs along its segment
// from one corner to the other, and winds around everything else as before.
OffsetChain LinkJoins(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                      const CornerJoins& joins, bool closed, std::span<const char> crowded);

// The chain holds every offset line and every join chord, none left out for being too short, and no
// link through a corner: its chords then meet end to end within rounding, so that they lie on the
// offset lines and round joins themselves.
bool LinkedWithoutGaps(const ScratchVector<Chord>& lines, const CornerJoins& joins, const OffsetChain& work);

}  // namespace pathsmith
