// Crowded lines, their strips, and whether an offset taken without them shows them covered.
#include "CrowdedStrips.h"

#include <algorithm>

#include "PointInRing.h"

namespace pathsmith {

namespace {

// The strip of a segment: the segment and its offset line, with their ends joined.
struct Strip {
    SDPoint corners[4];
};

Strip StripOf(std::span<const Chord> contour, std::span<const Chord> lines, int index) {
    return {{contour[index].start, contour[index].end, lines[index].end, lines[index].start}};
}

Box BoxOf(const Strip& strip) {
    Box box{strip.corners[0].x, strip.corners[0].y, strip.corners[0].x, strip.corners[0].y};
    for (const SDPoint& corner : strip.corners) {
        box.minX = std::min(box.minX, corner.x);
        box.minY = std::min(box.minY, corner.y);
        box.maxX = std::max(box.maxX, corner.x);
        box.maxY = std::max(box.maxY, corner.y);
    }
    return box;
}

double Cross(SDPoint origin, SDPoint a, SDPoint b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Whether some length of the edge lies within the strip, its border included: the edge is clipped to
// the inner side of each of the strip's four sides in turn. A strip is a rectangle, so convex.
bool RunsThrough(const Chord& edge, const Strip& strip) {
    const SDPoint* q = strip.corners;
    const double sense = Cross(q[0], q[1], q[2]) < 0.0 ? -1.0 : 1.0;
    double from = 0.0, to = 1.0;
    for (int side = 0; side < 4; ++side) {
        const SDPoint a = q[side], b = q[(side + 1) % 4];
        const double atStart = sense * Cross(a, b, edge.start), atEnd = sense * Cross(a, b, edge.end);
        if (atStart < 0.0 && atEnd < 0.0) {
            return false;
        }
        if (atStart < 0.0) {
            from = std::max(from, atStart / (atStart - atEnd));
        } else if (atEnd < 0.0) {
            to = std::min(to, atStart / (atStart - atEnd));
        }
    }
    return from < to;
}

SDPoint Middle(const Strip& strip) {
    SDPoint sum{0.0, 0.0};
    for (const SDPoint& corner : strip.corners) {
        sum.x += corner.x / 4;
        sum.y += corner.y / 4;
    }
    return sum;
}

}  // namespace

ScratchVector<char> CrowdedLines(std::span<const char> throughCorner, std::span<const char> runsBackwards) {
    const int count = static_cast<int>(throughCorner.size());
    ScratchVector<char> crowded;
    if (runsBackwards.empty()) {
        return crowded;
    }
    auto mayBeCrowded = [&](int line) {
        return throughCorner[(line + count - 1) % count] && throughCorner[line] && runsBackwards[line];
    };
    // Runs are counted from a line that may not be crowded, so that none is split at the contour's
    // start; there is none such where every line may be.
    int start = 0;
    while (start < count && mayBeCrowded(start)) {
        ++start;
    }
    if (start == count) {
        return crowded;
    }
    int runLength = 0;
    for (int step = 1; step <= count; ++step) {
        const int line = (start + step) % count;
        if (mayBeCrowded(line)) {
            ++runLength;
            continue;
        }
        if (runLength >= kShortestCrowdedRun) {
            crowded.resize(count, 0);
            for (int back = 1; back <= runLength; ++back) {
                crowded[(line + count - back) % count] = 1;
            }
        }
        runLength = 0;
    }
    return crowded;
}

bool CrowdedStripsLieOnOneSide(std::span<const Chord> contour, std::span<const Chord> lines,
                               std::span<const char> crowded,
                               const std::vector<ScratchVector<SDPoint>>& rings, bool inside) {
    std::vector<PointInRing> bounds;
    bounds.reserve(rings.size());
    for (const ScratchVector<SDPoint>& ring : rings) {
        bounds.emplace_back(std::vector<SDPoint>(ring.begin(), ring.end()));
    }
    const int count = static_cast<int>(crowded.size());
    for (int index = 0; index < count; ++index) {
        if (!crowded[index]) {
            continue;
        }
        const Strip strip = StripOf(contour, lines, index);
        const Box box = BoxOf(strip);
        for (const PointInRing& ring : bounds) {
            const bool crossed = ring.Bounds().Overlaps(box) && ring.SearchEdges(box, [&](int edge) {
                const std::vector<SDPoint>& vertices = ring.Ring();
                const SDPoint next = vertices[edge + 1 < static_cast<int>(vertices.size()) ? edge + 1 : 0];
                return RunsThrough({vertices[edge], next}, strip);
            });
            if (crossed) {
                return false;
            }
        }
        if (!crowded[(index + count - 1) % count]) {
            const SDPoint middle = Middle(strip);
            const auto containing = std::count_if(
                bounds.begin(), bounds.end(), [&](const PointInRing& ring) { return ring.Inside(middle); });
            if ((containing % 2 == 1) != inside) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace pathsmith
