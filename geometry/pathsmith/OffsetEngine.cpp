// Offset engine: the offset lines joined at the corners into one chain, the chain cut where it meets
// itself, the pieces in the band dropped and the rest walked into rings.
#include "OffsetEngine.h"

#include <optional>
#include <utility>

#include "ChordCutter.h"
#include "Contours.h"
#include "ConvexShortcuts.h"
#include "CornerJoins.h"
#include "CrowdedStrips.h"
#include "JunctionWalk.h"
#include "NearContour.h"
#include "OffsetBand.h"
#include "OffsetChain.h"
#include "OffsetRings.h"
#include "RepeatedPieces.h"
#include "ScratchAllocator.h"

namespace pathsmith {

namespace {

// What one offset is asked for, with what its chain needs from the contour.
struct OffsetTask {
    std::span<const Chord> contour;
    double distance;
    int side;
    ContourShape shape;
    bool toTheLeft;
    double edgeUncertainty;
};

// What to do when a walk along a closed chain's pieces finds no way on.
enum class LostWalk {
    kCutAgain,  // cut the pieces at each other once more and settle every piece by the windings
    kGiveUp,    // give up at once: the chain was only a shortcut
};

OffsetResult NotWorkedOut() {
    return {{}, true};
}

// The rings of the settled kept pieces, into `rings` (emptied first), walked on across gaps up to the
// round joins' chord error; false when a walk still found no way on or no ring came of them.
bool WalkAcrossGaps(const CutChain& cut, const ScratchVector<char>& kept, bool toTheLeft,
                    std::vector<ScratchVector<SDPoint>>& rings) {
    rings.clear();
    return WalkKeptRings(cut.pieces, kept, toTheLeft, kArcChordError, rings) == WalkEnd::kClosed &&
           !rings.empty();
}

// The rings of a closed chain's cut, walked along its junctions. Where a walk finds no way on, the
// pieces are walked on across their gaps or cut once more, as the way the walk ended calls for.
OffsetResult RingsOfClosedChain(const OffsetTask& task, const OffsetChain& work, const CutChain& cut,
                                ScratchVector<char>& kept, std::span<const int> deepHolders,
                                LostWalk lostWalk, std::optional<NearContour>& near) {
    // Inward, the offset runs on the left of a counter-clockwise contour; outward, on its right.
    const bool counterClockwise = (task.side == kOffsetInward) == task.toTheLeft;
    std::vector<ScratchVector<SDPoint>> rings;
    if (WalkClosedRings(cut, kept, task.toTheLeft, counterClockwise, Settle::kUndropped, deepHolders,
                        rings) == WalkEnd::kClosed) {
        return {std::move(rings)};
    }
    if (lostWalk == LostWalk::kGiveUp) {
        return NotWorkedOut();
    }
    // Where a swallowtail's cusp leaves the kept pieces a few micrometres apart, with none between
    // them, the walk goes on across the gap to the nearest piece: the offset's round joins stray from
    // their arcs by as much. A walk that lost its way along the offset is taken on across its gaps
    // first: there the pieces are fractions of a micrometre long, and cutting the whole chain again
    // costs dozens of times as much and may leave only slivers.
    if (WalkAcrossGaps(cut, kept, task.toTheLeft, rings)) {
        return {std::move(rings)};
    }
    // Slower, and needed only where the chain runs into itself in tight clusters.
    if (!near) {
        near.emplace(task.contour, task.distance);
    }
    const CutChain again = CutAgain(cut);
    ScratchVector<char> keptAgain =
        OutsideBand(again, work, task.contour, task.distance, task.edgeUncertainty, *near, true);
    rings.clear();
    if (WalkClosedRings(again, keptAgain, task.toTheLeft, counterClockwise, Settle::kEvery, {}, rings) ==
            WalkEnd::kClosed ||
        WalkAcrossGaps(again, keptAgain, task.toTheLeft, rings)) {
        return {std::move(rings)};
    }
    // Kept pieces bound an offset, so no ring at all is no offset either.
    return NotWorkedOut();
}

// The rings of the offset that the chain runs along. `near` is built on first need and kept, so that
// a second chain of the same offset finds it ready.
OffsetResult RingsOfChain(const OffsetTask& task, const OffsetChain& work, bool clearOfTheBand,
                          LostWalk lostWalk, std::optional<NearContour>& near) {
    const std::span<const Chord> contour = task.contour;
    if (!clearOfTheBand && !near) {
        near.emplace(contour, task.distance);
    }
    const double distance = task.distance, edgeUncertainty = task.edgeUncertainty;
    // Cuts every pair of non-neighbouring pieces where they meet, so that all crossings that can bound
    // the offset become vertices.
    // Clear of the band, the chain runs on the outer side of a convex contour, which it may run round
    // as clearly as the contour does.
    const ChordParts parts =
        clearOfTheBand ? ChordParts{} : PartsInTheCut(work, contour, distance, edgeUncertainty, *near);
    CutChain cut = clearOfTheBand ? CutConvexChainWhereChordsMeet(work.chords, task.toTheLeft)
                                  : CutWhereChordsMeet(work.chords, parts.parts);
    ScratchVector<char> kept =
        clearOfTheBand ? ScratchVector<char>(cut.pieces.size(), kPieceKept)
                       : OutsideBand(cut, work, contour, distance, edgeUncertainty, *near, task.shape.closed);
    if (task.shape.closed) {
        return RingsOfClosedChain(task, work, cut, kept, parts.holders, lostWalk, near);
    }
    if (!cut.startsApart) {
        DropRepeatedPieces(cut.pieces, kept);
    }
    return {OpenRings(cut.pieces, kept)};
}

}  // namespace

bool OffsetsToTheLeft(int side, int direction) {
    return side == kOffsetInward ? direction == -1 : direction != -1;
}

OffsetResult OffsetContour(std::span<const Chord> contour, double distance, int side) {
    if (contour.empty()) {
        return {};
    }
    const ContourShape shape = ExamineContour(contour);
    if (shape.closed && side == kOffsetInward && ShrinksAway(contour, distance)) {
        return {};
    }
    const bool toTheLeft = OffsetsToTheLeft(side, shape.direction);
    ScratchVector<Chord> lines = RawOffsetLines<ScratchVector<Chord>>(contour, distance, toTheLeft);
    if (shape.closed && side == kOffsetInward) {
        OffsetResult result;
        if (ShrinksAwayInsideConvexContour(contour, lines, toTheLeft) ||
            RingOfMeetingsInsideConvexContour(contour, lines, toTheLeft, result.rings)) {
            return result;
        }
    }
    const CornerJoins joins = JoinCorners(contour, lines, distance, shape.closed);
    // The chain of an open contour encloses nothing, so the margin stays the widest there.
    const double edgeUncertainty = shape.closed ? BandEdgeUncertainty(joins, distance) : kArcChordError;
    const OffsetTask task{contour, distance, side, shape, toTheLeft, edgeUncertainty};
    std::optional<NearContour> near;
    if (shape.closed) {
        const ScratchVector<char> crowded = CrowdedLines(joins.throughCorner, joins.runsBackwards);
        if (!crowded.empty()) {
            OffsetResult shortcut =
                RingsOfChain(task, LinkJoins(contour, lines, joins, shape.closed, crowded), false,
                             LostWalk::kGiveUp, near);
            if (!shortcut.notWorkedOut &&
                CrowdedStripsLieOnOneSide(contour, lines, crowded, shortcut.rings, side == kOffsetOutward)) {
                return shortcut;
            }
        }
    }
    const OffsetChain work = LinkJoins(contour, lines, joins, shape.closed, {});
    // Beside a convex contour, offset on its outer side, nothing of the offset comes into the band.
    const bool clearOfTheBand =
        OffsetsAwayFromConvexContour(contour, distance, toTheLeft) && LinkedWithoutGaps(lines, joins, work);
    return RingsOfChain(task, work, clearOfTheBand, LostWalk::kCutAgain, near);
}

}  // namespace pathsmith
