// The rings of an offset from its cut chain: the kept pieces settled by what the chain covers and
// walked along their junctions, or for an open contour divided where they run into themselves.
#pragma once

#include <span>
#include <vector>

#include "ChordCutter.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// Which pieces the windings settle.
enum class Settle {
    kUndropped,  // the pieces that the band test did not drop
    kEvery,      // every piece: where the chain runs into itself in clusters of near crossings, its
                 // pieces may bound the covered region well inside the band
};

// How the walks along a closed chain's kept pieces ended, from the best to the worst.
enum class WalkEnd {
    kClosed,   // every walk came back to its start, but at a stub of at most kLongestStub
    kLostWay,  // a walk ran along a stretch of the offset and found no way on: it arrived at a gap
               // between pieces that a swallowtail's cusp left micrometres apart
};

// The rings of an open contour: the kept pieces in chain order, divided where they run into themselves.
std::vector<ScratchVector<SDPoint>> OpenRings(const ScratchVector<Chord>& pieces,
                                              const ScratchVector<char>& kept);

// The rings of a closed contour, walked along exact junctions and finished for cutting, into `rings`.
// deepHolders: per chord of the chain the cut came from, the contour chord that holds it deep in the
// band, or -1; none at all where no chord stood whole. Tells how the walks ended.
WalkEnd WalkClosedRings(const CutChain& cut, ScratchVector<char>& kept, bool toTheLeft, bool counterClockwise,
                        Settle settle, std::span<const int> deepHolders,
                        std::vector<ScratchVector<SDPoint>>& rings);

// The rings of the kept pieces as they stand, walked and finished for cutting, into `rings`; a walk that
// finds no piece starting exactly where it stands goes on with the nearest within `nearJunction`.
// Tells how the walks ended, as WalkClosedRings does.
WalkEnd WalkKeptRings(const ScratchVector<Chord>& pieces, const ScratchVector<char>& kept, bool toTheLeft,
                      double nearJunction, std::vector<ScratchVector<SDPoint>>& rings);

// The pieces cut once more where they meet, each still naming the chord it came from. A chord that
// another's end touches is cut at that end, off its own line by up to kCoincidence, and the bent
// pieces may then cross a third chord where the chord itself did not.
CutChain CutAgain(const CutChain& cut);

}  // namespace pathsmith
