// The repeat check of the offset's kept pieces.
#include "RepeatedPieces.h"

#include <algorithm>
#include <cstdint>

#include "JunctionWalk.h"
#include "ListHeads.h"

namespace pathsmith {

namespace {

// Each piece starts before the other one ends, along the other's direction: the two overlap and run
// the same way. Pieces shorter than kCoincidence have ends within it of anything near them, so their
// ends alone cannot tell a repeat from the next step along the same path, or the one after. Pieces of
// no length have no direction, and repeat only a piece that is the same point.
bool OverlapRunningTheSameWay(const Chord& a, const Chord& b) {
    if (SamePoint(a.start, b.start) && SamePoint(a.end, b.end)) {
        return true;
    }
    auto startsBeforeEnd = [](const Chord& piece, const Chord& other) {
        const double dx = piece.end.x - piece.start.x, dy = piece.end.y - piece.start.y;
        return dx * (other.start.x - piece.end.x) + dy * (other.start.y - piece.end.y) < 0.0;
    };
    return startsBeforeEnd(a, b) && startsBeforeEnd(b, a);
}

}  // namespace

void DropRepeatedPieces(const ScratchVector<Chord>& pieces, ScratchVector<char>& kept) {
    constexpr double kCellSize = 4 * kCoincidence;
    constexpr double kReach = kCoincidenceReach;
    ScratchVector<PointKey> cellOf(pieces.size());
    // Only kept pieces enter the cells: where the chain runs deep into itself most pieces are dropped.
    const auto keptCount = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), kPieceKept));
    ListHeads firstInCell(keptCount, [&cellOf](int piece) { return cellOf[piece]; });
    ScratchVector<int> nextInCell(pieces.size(), -1);
    auto hasTwin = [&](const Chord& piece) {
        const PointKey low = CellKeyOf(piece.start.x - kReach, piece.start.y - kReach, kCellSize);
        const PointKey high = CellKeyOf(piece.start.x + kReach, piece.start.y + kReach, kCellSize);
        for (std::uint64_t column = low.x; column != high.x + 1; ++column) {
            for (std::uint64_t row = low.y; row != high.y + 1; ++row) {
                for (int other = firstInCell.Find({column, row}); other >= 0; other = nextInCell[other]) {
                    if (CoincideInXAndY(pieces[other].start, piece.start) &&
                        CoincideInXAndY(pieces[other].end, piece.end) &&
                        OverlapRunningTheSameWay(pieces[other], piece)) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (kept[index] != kPieceKept) {
            continue;
        }
        if (hasTwin(pieces[index])) {
            kept[index] = kPieceDropped;
            continue;
        }
        cellOf[index] = CellKeyOf(pieces[index].start.x, pieces[index].start.y, kCellSize);
        nextInCell[index] = firstInCell.PushFront(static_cast<int>(index));
    }
}

}  // namespace pathsmith
