// Moving contours between the caller's lists and the engines' plain arrays, and the questions the
// engines ask of a whole contour: closed or open, turning direction, crossing itself.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "DbList.h"
#include "LineEx.h"
#include "MyCurve.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// The chords of the segments in list order, in a vector of the given type.
template <typename Chords = std::vector<Chord>>
Chords ChordsOf(const CDbList<CLineEx>& segments) {
    Chords chords;
    if (segments.IsEmpty()) {
        return chords;
    }
    // The list's count is only a hint: callers may have relinked nodes around it.
    chords.reserve(static_cast<std::size_t>(std::max(segments.count, 0)));
    for (const auto* node = segments.head->next; node != segments.head; node = node->next) {
        chords.push_back(ChordOf(node->value));
    }
    return chords;
}
// The chords of the segments in list order, into `chords`, in the same pass asking whether every
// coordinate of every segment, its control points included, is a finite number: false, with `chords`
// left incomplete, at the first one that is not. A pass over a list of its own costs as much as the
// whole offset of a small part, its nodes being scattered through memory.
template <typename Chords>
bool ChordsOfFiniteSegments(const CDbList<CLineEx>& segments, Chords& chords) {
    chords.clear();
    if (segments.IsEmpty()) {
        return true;
    }
    chords.reserve(static_cast<std::size_t>(std::max(segments.count, 0)));
    for (const auto* node = segments.head->next; node != segments.head; node = node->next) {
        const CLineEx& segment = node->value;
        // x - x is 0 for every finite x and not a number otherwise, which the sum keeps.
        const double zero = (segment.p0.x - segment.p0.x) + (segment.p0.y - segment.p0.y) +
                            (segment.p1.x - segment.p1.x) + (segment.p1.y - segment.p1.y) +
                            (segment.p2.x - segment.p2.x) + (segment.p2.y - segment.p2.y) +
                            (segment.p3.x - segment.p3.x) + (segment.p3.y - segment.p3.y);
        if (zero != 0.0) {
            return false;
        }
        chords.push_back(ChordOf(segment));
    }
    return true;
}
std::vector<CLineEx> SegmentsOf(const CDbList<CLineEx>& segments);
bool HasFiniteCoordinates(const CDbList<CLineEx>& segments);

// Deletes, in place, every segment for which the predicate holds, asking in the list's order.
template <typename Predicate>
void RemoveSegmentsIf(CDbList<CLineEx>& segments, Predicate&& shouldRemove) {
    if (segments.MoveFirst() == 0) {
        return;
    }
    while (segments.cursor != segments.head) {
        if (shouldRemove(segments.cursor->value)) {
            segments.RemoveCurrent();
        } else {
            segments.cursor = segments.cursor->next;
        }
    }
}

// The first start and the last end coincide within kCoincidence in x and in y.
bool StartMeetsEnd(std::span<const Chord> chords);

struct ContourShape {
    int direction = 0;  // -1 counter-clockwise, 1 clockwise (y up), 0 undecided
    bool closed = false;
};
// The direction and closure of the curve classes; an open contour is judged closed by a straight
// line from its last end to its first start.
ContourShape ExamineContour(std::span<const Chord> chords);
// The turning direction of a vertex sequence taken as a closed polygon.
int RingDirection(const std::vector<SDPoint>& ring);

// The contour has two segments that cross (strictly), neither shorter than kCoincidence and not
// neighbours; the first and last segment of a closed contour meet at the closing point and do not count.
bool ContourCrossesItself(std::span<const Chord> chords);

// The vertices a contour passes through: each chord's start, and the last end where the contour is open
// (a closed contour's last end is its first start).
std::vector<SDPoint> ContourVertices(std::span<const Chord> contour, bool closed);

// A new curve with one line segment from each vertex to the next.
std::unique_ptr<CMyCurve> CurveThrough(std::span<const SDPoint> vertices);

// Drops every vertex that lies within kCoincidence in x and in y of the vertex kept before it.
template <typename Points>
Points WithoutRepeatedVertices(const Points& vertices) {
    Points kept;
    kept.reserve(vertices.size());
    for (const SDPoint& vertex : vertices) {
        if (kept.empty() || !CoincideInXAndY(vertex, kept.back())) {
            kept.push_back(vertex);
        }
    }
    return kept;
}

}  // namespace pathsmith
