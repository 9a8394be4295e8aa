// Settling and walking the rings of a cut chain.
#include "OffsetRings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Contours.h"
#include "JunctionWalk.h"
#include "OffsetChain.h"
#include "RepeatedPieces.h"
#include "RingFinish.h"
#include "RingSplitter.h"
#include "WindingCounter.h"

namespace pathsmith {

namespace {

// The chain runs clear of itself, every piece is kept, and each piece starts exactly where the one
// before it ends, round to the first: the chain is one ring. The walk along junctions would take its
// pieces in turn from the first, each junction being the start of one piece only, and no piece
// repeats another.
bool IsOneWholeRing(const CutChain& cut, const ScratchVector<char>& kept) {
    const ScratchVector<Chord>& pieces = cut.pieces;
    if (!cut.runsClear ||
        !std::all_of(kept.begin(), kept.end(), [](char fate) { return fate == kPieceKept; })) {
        return false;
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SDPoint end = pieces[index].end;
        const SDPoint next = pieces[NextAround(index, pieces.size())].start;
        if (end.x != next.x || end.y != next.y) {
            return false;
        }
    }
    return true;
}

// The vertices of a chain that is one whole ring, the first repeated at the end, as the walk gives them.
// No two of them coincide in x and y but the first and the last, as no two pieces start so close.
ScratchVector<SDPoint> VerticesOfWholeRing(const ScratchVector<Chord>& pieces) {
    ScratchVector<SDPoint> vertices;
    vertices.reserve(pieces.size() + 1);
    for (const Chord& piece : pieces) {
        vertices.push_back(piece.start);
    }
    vertices.push_back(pieces.front().start);
    return vertices;
}

// The chain along which the windings are counted, and where each piece of the cut lies along it.
struct WindingChain {
    ScratchVector<Chord> chords;
    ScratchVector<int> positionOf;  // per piece of the cut
};

// The cut's pieces, each run of consecutive pieces that stand whole deep in the band beside one
// contour chord drawn as one chord from the run's start to its end. The run and that chord both lie
// within the deep limit of the contour chord, a convex reach, so all they enclose between them lies
// there too, where no ray starts: the pieces the windings settle lie farther from the contour than
// the band's inner limit, beyond the deep one. A ray's crossings with the run and with its chord
// therefore add up to the same. Where the chain runs deep into itself most of its pieces stand whole
// in such runs, and every ray and every band would otherwise pass over them.
WindingChain ChainForWindings(const CutChain& cut, std::span<const int> deepHolders) {
    WindingChain chain;
    chain.chords.reserve(cut.pieces.size());
    chain.positionOf.resize(cut.pieces.size());
    int runHolder = -1;
    for (std::size_t index = 0; index < cut.pieces.size(); ++index) {
        const int holder = !deepHolders.empty() && cut.leftOut[index] ? deepHolders[cut.sources[index]] : -1;
        if (holder >= 0 && holder == runHolder) {
            chain.chords.back().end = cut.pieces[index].end;
        } else {
            chain.chords.push_back(cut.pieces[index]);
        }
        runHolder = holder;
        chain.positionOf[index] = static_cast<int>(chain.chords.size()) - 1;
    }
    return chain;
}

// Settles pieces by what the chain covers: the offset of a closed contour is the region around which
// the chain winds in the contour's own sense, and a piece bounds it when exactly one of its sides lies
// in that region. Near the band's edge the distances alone cannot tell, as the round joins' chords
// lie inside their arcs; the windings do not depend on that. Along a run of undropped pieces that
// nothing meets the windings stay the same, so one ray settles the whole run.
void KeepPiecesBoundingTheCover(const CutChain& cut, ScratchVector<char>& kept, bool counterClockwise,
                                Settle settle, std::span<const int> deepHolders) {
    // Up to this many rays, counting over every piece costs less than dealing the pieces into bands.
    constexpr std::size_t kRaysWithoutBands = 8;
    const ScratchVector<Chord>& pieces = cut.pieces;
    auto settles = [&](std::size_t index) {
        return !cut.leftOut[index] && (settle == Settle::kEvery || kept[index] != kPieceDropped);
    };
    // Each run as its first piece and the piece after its last.
    ScratchVector<std::pair<int, int>> runs;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (!settles(index)) {
            continue;
        }
        const bool continues = !runs.empty() && runs.back().second == static_cast<int>(index) &&
                               cut.goesOn[index] && kept[index] != kPieceDropped &&
                               kept[index - 1] != kPieceDropped;
        if (continues) {
            ++runs.back().second;
        } else {
            runs.push_back({static_cast<int>(index), static_cast<int>(index) + 1});
        }
    }
    // Every piece counts where dropped pieces are settled too: they may lie within the deep limit.
    const WindingChain chain =
        ChainForWindings(cut, settle == Settle::kUndropped ? deepHolders : std::span<const int>{});
    std::optional<WindingCounter> counter;
    if (runs.size() > kRaysWithoutBands) {
        counter.emplace(chain.chords);
    }
    const int sense = counterClockwise ? 1 : -1;
    for (const auto& [first, end] : runs) {
        const int position = chain.positionOf[first];
        const SideWindings sides = counter ? counter->BesideMiddleOf(position)
                                           : WindingsBesideMiddleByEveryPiece(chain.chords, position);
        const bool leftCovered = sense * sides.left > 0, rightCovered = sense * sides.right > 0;
        std::fill(kept.begin() + first, kept.begin() + end,
                  leftCovered != rightCovered ? kPieceKept : kPieceDropped);
    }
}

// The length of a walk, counted only as far as `limit`: any more tells nothing the callers ask.
double WalkedLengthUpTo(const WalkedRing& walked, double limit) {
    double length = 0.0;
    for (std::size_t index = 1; index < walked.vertices.size() && length <= limit; ++index) {
        length += Distance(walked.vertices[index - 1], walked.vertices[index]);
    }
    return length;
}

// How one walk ended, by how far it ran before it found no way on.
WalkEnd HowWalkEnded(const WalkedRing& walked) {
    if (walked.closed) {
        return WalkEnd::kClosed;
    }
    // Within kLongestStub: the stub of a junction that the cut judged within micrometres, or one piece
    // of a chord so short that a touching cut bent it back on its other piece, kept alone by the
    // windings. Every kept piece is walked and the other walks closed without it, so any ring through
    // it would be a sliver that finishing drops, and the rings stand as they are: a second cut gives
    // the same rings but for vertices at such stubs, and costs several times the whole offset, and
    // across an outline traced in pieces of a micrometre, where every crest leaves such a piece, it
    // found no contour at all.
    return WalkedLengthUpTo(walked, kLongestStub) <= kLongestStub ? WalkEnd::kClosed : WalkEnd::kLostWay;
}

}  // namespace

std::vector<ScratchVector<SDPoint>> OpenRings(const ScratchVector<Chord>& pieces,
                                              const ScratchVector<char>& kept) {
    std::vector<Chord> chain;
    chain.reserve(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (kept[index] == kPieceKept) {
            chain.push_back(pieces[index]);
        }
    }
    std::vector<ScratchVector<SDPoint>> rings;
    for (const std::vector<SDPoint>& ring : RingSplitter(chain).Split()) {
        const std::vector<SDPoint> kept = WithoutRepeatedVertices(ring);
        rings.emplace_back(kept.begin(), kept.end());
    }
    return rings;
}

WalkEnd WalkClosedRings(const CutChain& cut, ScratchVector<char>& kept, bool toTheLeft, bool counterClockwise,
                        Settle settle, std::span<const int> deepHolders,
                        std::vector<ScratchVector<SDPoint>>& rings) {
    if (IsOneWholeRing(cut, kept)) {
        AddFinishedRing(VerticesOfWholeRing(cut.pieces), rings);
        return WalkEnd::kClosed;
    }
    KeepPiecesBoundingTheCover(cut, kept, counterClockwise, settle, deepHolders);
    if (!cut.startsApart) {
        DropRepeatedPieces(cut.pieces, kept);
    }
    return WalkKeptRings(cut.pieces, kept, toTheLeft, kNearJunction, rings);
}

WalkEnd WalkKeptRings(const ScratchVector<Chord>& pieces, const ScratchVector<char>& kept, bool toTheLeft,
                      double nearJunction, std::vector<ScratchVector<SDPoint>>& rings) {
    WalkEnd worst = WalkEnd::kClosed;
    for (WalkedRing& walked : WalkRings(pieces, kept, toTheLeft, nearJunction)) {
        worst = std::max(worst, HowWalkEnded(walked));
        AddFinishedRing(WithoutRepeatedVertices(walked.vertices), rings);
    }
    return worst;
}

CutChain CutAgain(const CutChain& cut) {
    CutChain again = CutWhereChordsMeet(cut.pieces, cut.leftOut);
    for (int& source : again.sources) {
        source = cut.sources[source];
    }
    again.startsApart = false;
    again.runsClear = false;
    return again;
}

}  // namespace pathsmith
