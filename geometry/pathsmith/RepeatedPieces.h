// Kept pieces of a cut chain that repeat one another, where offsets of collinear walls overlap.
#pragma once

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// Drops a kept piece that repeats an earlier kept one (same start and end, overlapping it): offsets of
// collinear walls overlap and leave such twins once they are cut at each other's ends. Beside a finely
// traced crest the offset leaves steps of a micrometre or less, whose ends come within kCoincidence of
// those of the next step or the one after; dropping such a step broke the ring there. The kept pieces
// are listed by the cell of their start; a twin's start lies in one of the at most two cells per axis
// that the start's reach of kCoincidence (a little more, for rounding) overlaps, mostly in one.
void DropRepeatedPieces(const ScratchVector<Chord>& pieces, ScratchVector<char>& kept);

}  // namespace pathsmith
