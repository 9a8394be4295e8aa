// Cuts a chain of chords wherever two of them meet: at a crossing strictly inside both, or where an
// end of one touches the inside of another. Every near pair is tested once, on the chords as given,
// so the work is bounded by the near pairs plus the cuts found and the memory by the chords plus the
// cuts, however densely the chain runs into itself.
#pragma once

#include <span>
#include <vector>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// The pieces in chain order, each chord's from its start to its end, with the chord each was cut from.
struct CutChain {
    ScratchVector<Chord> pieces;
    ScratchVector<int> sources;
    // Per piece: a chord that was left out of the cut and stands whole, so that the chain still closes.
    ScratchVector<char> leftOut;
    // Per piece: it starts exactly where the piece before it ends, at the junction of two chords that
    // took part, and nothing else meets there. Along a run of such pieces nothing crosses the chain,
    // so the windings beside it stay the same.
    ScratchVector<char> goesOn;
    // No cut was made, and no two chords that took part start within kCoincidence of each other in x
    // and in y: no two such pieces can repeat each other.
    bool startsApart = false;
    // The same, and every chord was cut and cut others: the pieces are the chords as given.
    bool runsClear = false;
};

// How a chord takes part in the cut.
enum ChordPart : char {
    kCutAndCuts = 0,
    // Neither cut nor cuts others: a chord that cannot bound anything need not divide the chords that
    // cross it, and where a chain runs deep into itself most of its crossings are among such chords.
    kStandsWhole = 1,
    // Cut by and cuts every chord but other links: a chord that can bound nothing itself, whose
    // crossings with chords that can bound still divide those. Links through the corners of a finely
    // divided curve all cross each other where the curve turns more tightly than the distance, their
    // crossings growing with the square of their count.
    kLink = 2,
};

// Neighbours in the chain share an end and are not tested against each other. `parts` holds one
// ChordPart per chord, or none at all for every chord taking part.
CutChain CutWhereChordsMeet(const ScratchVector<Chord>& chain, std::span<const char> parts = {});

// The same cut, every chord taking part, of a closed chain that may run round a convex polygon with its
// outer side to the left of its travel when `outerToTheLeft`, as the offset of a convex contour on its
// outer side does. Where it does so with every chord clearly beside the lines of the chords two before
// and two after it, no chord can meet another but its neighbours, and only they are tested: the search
// over every near pair would find nothing more. Any other chain is cut as above.
CutChain CutConvexChainWhereChordsMeet(const ScratchVector<Chord>& chain, bool outerToTheLeft);

}  // namespace pathsmith
