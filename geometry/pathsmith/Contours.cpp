// Contour conversions and whole-contour questions.
#include "Contours.h"

#include <cmath>

#include "ConvexShortcuts.h"
#include "NearPairs.h"
#include "ScratchAllocator.h"

namespace pathsmith {

std::vector<CLineEx> SegmentsOf(const CDbList<CLineEx>& segments) {
    std::vector<CLineEx> copies;
    if (segments.IsEmpty()) {
        return copies;
    }
    for (const auto* node = segments.head->next; node != segments.head; node = node->next) {
        copies.push_back(node->value);
    }
    return copies;
}

bool HasFiniteCoordinates(const CDbList<CLineEx>& segments) {
    if (segments.IsEmpty()) {
        return true;
    }
    for (const auto* node = segments.head->next; node != segments.head; node = node->next) {
        if (!node->value.HasFiniteCoordinates()) {
            return false;
        }
    }
    return true;
}

bool StartMeetsEnd(std::span<const Chord> chords) {
    return !chords.empty() && CoincideInXAndY(chords.front().start, chords.back().end);
}

namespace {

// The turning direction the curve classes give a closed polygon with these vertices (the start of
// every segment, in order), found the same way without building a curve: at the highest vertex (the
// first of equals), from the turn between its neighbours; a level top looks past the vertices at its
// height behind it. `vertex(index)` gives the vertices, `count` of them.
template <typename Vertex>
int DirectionAtTop(std::size_t count, Vertex&& vertex) {
    if (count == 0) {
        return 0;
    }
    std::size_t top = 0;
    double topY = vertex(0).y;
    for (std::size_t index = 1; index < count; ++index) {
        const double y = vertex(index).y;
        if (y > topY) {
            top = index;
            topY = y;
        }
    }
    auto previous = [count](std::size_t index) { return index == 0 ? count - 1 : index - 1; };
    std::size_t before = previous(top);
    const std::size_t after = top + 1 == count ? 0 : top + 1;
    if (vertex(before).y == topY && vertex(after).y == topY) {
        while (vertex(before).y == topY) {
            before = previous(before);
            if (before == after) {
                return 0;
            }
        }
    }
    const SDPoint topVertex = vertex(top), afterVertex = vertex(after), beforeVertex = vertex(before);
    const SDPoint a{afterVertex.x - topVertex.x, afterVertex.y - topY};
    const SDPoint b{beforeVertex.x - topVertex.x, beforeVertex.y - topY};
    return a.x * b.y - a.y * b.x >= 0.0 ? -1 : 1;
}

int DirectionAtTop(const ScratchVector<SDPoint>& vertices) {
    return DirectionAtTop(vertices.size(), [&](std::size_t index) { return vertices[index]; });
}

}  // namespace

ContourShape ExamineContour(std::span<const Chord> chords) {
    ContourShape shape;
    if (chords.size() >= 2) {
        const SDPoint start = chords.front().start, end = chords.back().end;
        shape.closed = std::fabs(start.x - end.x) <= CBaseCurve::kCloseTolerance &&
                       std::fabs(start.y - end.y) <= CBaseCurve::kCloseTolerance;
    }
    // The start of every chord, and the last end too where the contour is open, read in place.
    const std::size_t count = chords.size() + (!shape.closed && !chords.empty() ? 1 : 0);
    shape.direction = DirectionAtTop(count, [&](std::size_t index) {
        return index < chords.size() ? chords[index].start : chords.back().end;
    });
    return shape;
}

int RingDirection(const std::vector<SDPoint>& ring) {
    ScratchVector<SDPoint> vertices(ring.begin(), ring.end());
    if (ring.size() >= 2 && CoincideInXAndY(ring.back(), ring.front())) {
        vertices.pop_back();
    }
    return DirectionAtTop(vertices);
}

bool ContourCrossesItself(std::span<const Chord> chords) {
    const int count = static_cast<int>(chords.size());
    if (count < 3) {
        return false;
    }
    const bool closed = StartMeetsEnd(chords);
    // Round a convex polygon that clear, the first test of every pair below passes it by. Such a
    // polygon turns at every vertex as it turns at the first.
    const Chord& first = chords[0];
    const Chord& second = chords[1];
    const bool clockwise = (first.end.x - first.start.x) * (second.end.y - second.start.y) -
                               (first.end.y - first.start.y) * (second.end.x - second.start.x) <
                           0.0;
    if (closed && RunsClearlyRoundConvexPolygon(chords, clockwise, kCoincidence)) {
        return false;
    }
    bool found = false;
    ForEachNearPair(chords, kCoincidence, [&](int first, int second) {
        found =
            found || (second >= first + 2 && !(closed && first == 0 && second == count - 1) &&
                      !IsShorterThanCoincidence(chords[first]) && !IsShorterThanCoincidence(chords[second]) &&
                      ChordsCross(chords[first], chords[second]));
    });
    return found;
}

std::vector<SDPoint> ContourVertices(std::span<const Chord> contour, bool closed) {
    std::vector<SDPoint> vertices;
    vertices.reserve(contour.size() + 1);
    for (const Chord& chord : contour) {
        vertices.push_back(chord.start);
    }
    if (!closed && !contour.empty()) {
        vertices.push_back(contour.back().end);
    }
    return vertices;
}

std::unique_ptr<CMyCurve> CurveThrough(std::span<const SDPoint> vertices) {
    auto curve = std::make_unique<CMyCurve>();
    for (std::size_t index = 0; index + 1 < vertices.size(); ++index) {
        curve->segments.AddTail(CLineEx(vertices[index], vertices[index + 1]));
    }
    return curve;
}

}  // namespace pathsmith
