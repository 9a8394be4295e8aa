// The band test of the offset: which pieces of the cut chain lie no nearer to the contour than the
// distance, and which chords lie so deep in the band that they need not be cut at all.
#pragma once

#include <span>

#include "ChordCutter.h"
#include "CornerJoins.h"
#include "NearContour.h"
#include "OffsetChain.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// How far inside the band's edge the edge of what the chain covers may run. Beside the contour the
// chain winds once more for every segment's strip, up to its offset line, and every outer corner's
// join that a point lies in, so the two edges part only where a join's chords fall inside its arc, by
// the coarsest join's chord error, and where the cut bent a piece. Nearer the band's edge than this,
// only the windings can tell whether a piece bounds the offset.
double BandEdgeUncertainty(const CornerJoins& joins, double distance);

// How each chord of the chain takes part in the cut (a ChordPart per chord): chords deep in the band
// stand whole, and links through corners are not cut at each other. A link lies inside the band, so
// it bounds nothing and its pieces are dropped whatever they meet; uncut, it still counts in the
// windings as its pieces did. With each chord that stands whole, the contour chord that holds it deep
// in the band: both its ends lie nearer to that chord than the distance by twice the band edge's
// uncertainty and the cut's snapping (-1 for the other chords).
struct ChordParts {
    ScratchVector<char> parts;
    ScratchVector<int> holders;
};
ChordParts PartsInTheCut(const OffsetChain& work, std::span<const Chord> contour, double distance,
                         double edgeUncertainty, NearContour& nearContour);

// Keeps the pieces (the chain cut at all its crossings) that are no closer to any part of the
// contour than to what they run beside. Once every crossing is a vertex a piece lies wholly inside or
// wholly outside the band along the contour, so its middle decides. Dropped pieces within the band
// edge's uncertainty of it are marked, since there the judgement is only that exact. On a closed
// chain, whose kept pieces the windings then settle alike with those barely in the band, a piece that
// goes on from a kept one, nothing else meeting there, is kept too: to come nearer to the contour than
// the distance it would cross the chain's pieces along the band's edge, and be cut there. Inside the
// band no pieces run along the inner edge, so a piece after one dropped or barely in the band is
// judged itself.
ScratchVector<char> OutsideBand(const CutChain& cut, const OffsetChain& work, std::span<const Chord> contour,
                                double distance, double edgeUncertainty, NearContour& near, bool closed);

}  // namespace pathsmith
