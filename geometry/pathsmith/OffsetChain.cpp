// The offset chain: the offset lines and their joins linked end to end.
#include "OffsetChain.h"

#include <algorithm>

namespace pathsmith {

OffsetChain LinkJoins(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                      const CornerJoins& joins, bool closed, std::span<const char> crowded) {
    // Consecutive chords meet within rounding, or across a left-out chord, when nearer than this.
    constexpr double kJoinReach = 2 * kCoincidence;
    OffsetChain work;
    work.chords.reserve(lines.size() + joins.points.size());
    work.sources.reserve(lines.size() + joins.points.size());
    auto add = [&](SDPoint start, SDPoint end, int segment, PieceOrigin origin) {
        if (Coincide(start, end)) {
            return;
        }
        if (!work.chords.empty() && WithinDistance(work.chords.back().end, start, kJoinReach)) {
            start = work.chords.back().end;
        }
        work.chords.push_back({start, end});
        work.sources.push_back({segment, origin});
    };
    const int count = static_cast<int>(lines.size());
    auto leftOut = [&](int index) { return !crowded.empty() && crowded[index]; };
    for (int index = 0; index < count; ++index) {
        // A link through a corner runs from the line's end to the vertex, then out to the next line.
        int firstPoint = joins.firstPoint[index], endPoint = joins.firstPoint[index + 1];
        if (leftOut(index)) {
            add(contour[index].start, contour[index].end, index, PieceOrigin::kThroughCorner);
            ++firstPoint;
        } else {
            add(lines[index].start, lines[index].end, index, PieceOrigin::kSegment);
        }
        if (leftOut(NextAround(index, count))) {
            --endPoint;
        }
        const PieceOrigin origin =
            joins.throughCorner[index] ? PieceOrigin::kThroughCorner : PieceOrigin::kCornerArc;
        for (int point = firstPoint; point + 1 < endPoint; ++point) {
            add(joins.points[point], joins.points[point + 1], index, origin);
        }
    }
    if (closed && work.chords.size() > 1 &&
        WithinDistance(work.chords.back().end, work.chords.front().start, kJoinReach)) {
        work.chords.back().end = work.chords.front().start;
    }
    return work;
}

bool LinkedWithoutGaps(const ScratchVector<Chord>& lines, const CornerJoins& joins, const OffsetChain& work) {
    std::size_t chordCount = lines.size();
    for (std::size_t corner = 0; corner < lines.size(); ++corner) {
        if (joins.throughCorner[corner]) {
            return false;
        }
        chordCount += std::max(joins.firstPoint[corner + 1] - joins.firstPoint[corner] - 1, 0);
    }
    return work.chords.size() == chordCount;
}

}  // namespace pathsmith
