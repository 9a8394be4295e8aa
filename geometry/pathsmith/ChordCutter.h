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
    // The same, and none was left out: the pieces are the chords as given.
    bool runsClear = false;
};

// Neighbours in the chain share an end and are not tested against each other. Chords marked in
// `leftOut` (one mark per chord, or none at all) are neither cut nor cut others: a chord that cannot
// bound anything need not divide the chords that cross it, and where a chain runs deep into itself
// most of its crossings are among such chords.
CutChain CutWhereChordsMeet(const ScratchVector<Chord>& chain, std::span<const char> leftOut = {});

}  // namespace pathsmith
