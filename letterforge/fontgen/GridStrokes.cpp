// The greedy grid fit of source polylines.
#include "GridStrokes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace letterforge::fontgen {
namespace {

SDPoint ToSource(GridPoint point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

double DistanceToSegment(SDPoint point, SDPoint a, SDPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0.0 ? ((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(point.x - (a.x + t * dx), point.y - (a.y + t * dy));
}

bool IsClosed(const SourceStroke& source) {
    return source.size() > 2 && source.front().x == source.back().x && source.front().y == source.back().y;
}

// The distance from the point to the source next to index at: the segments on either side of it, and
// across the seam of a closed stroke.
double DistanceNear(SDPoint point, const SourceStroke& source, std::size_t at) {
    const std::size_t last = source.size() - 1;
    double distance = DistanceToPolyline(point, source, at == 0 ? 0 : at - 1, std::min(at + 1, last));
    if (IsClosed(source) && (at == 0 || at == last)) {
        distance = std::min({distance, DistanceToPolyline(point, source, last - 1, last),
                             DistanceToPolyline(point, source, 0, 1)});
    }
    return distance;
}

// The four grid points around the source point, nearest to the source next to it first.
std::array<GridPoint, 4> Corners(const SourceStroke& source, std::size_t at) {
    const SDPoint point = source[at];
    const int left = static_cast<int>(std::floor(point.x));
    const int bottom = static_cast<int>(std::floor(point.y));
    std::array<GridPoint, 4> corners = {GridPoint{left, bottom}, GridPoint{left + 1, bottom},
                                        GridPoint{left, bottom + 1}, GridPoint{left + 1, bottom + 1}};
    std::sort(corners.begin(), corners.end(), [&](GridPoint a, GridPoint b) {
        return DistanceNear(ToSource(a), source, at) < DistanceNear(ToSource(b), source, at);
    });
    return corners;
}

// True when the segment from `from` (which stands for source index first) to `to` (for index last)
// follows the source: the source's vertices up to the last lie within the tolerance of the segment (the
// first too when no segment before covers it), and the segment's points within the tolerance of the
// source from one segment before to one after, since the grid points at either end may lie beside a
// neighbouring piece of the source.
bool SegmentFollows(GridPoint from, GridPoint to, const SourceStroke& source, std::size_t first,
                    std::size_t last, double tolerance) {
    const SDPoint a = ToSource(from);
    const SDPoint b = ToSource(to);
    for (std::size_t k = first == 0 ? 0 : first + 1; k <= last; ++k) {
        if (DistanceToSegment(source[k], a, b) > tolerance) {
            return false;
        }
    }
    const std::size_t before = first == 0 ? 0 : first - 1;
    const std::size_t after = std::min(last + 1, source.size() - 1);
    constexpr int kSamples = 8;
    for (int sample = 0; sample <= kSamples; ++sample) {
        const double t = static_cast<double>(sample) / kSamples;
        const SDPoint point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        if (DistanceToPolyline(point, source, before, after) > tolerance) {
            return false;
        }
    }
    return true;
}

struct Step {
    std::size_t reached = 0;
    GridPoint point;
};

// The farthest source index that one segment from `from` can reach, and its grid point.
std::optional<Step> LongestStep(GridPoint from, const SourceStroke& source, std::size_t at, double tolerance,
                                GridPoint start) {
    std::optional<Step> best;
    for (std::size_t next = at + 1; next < source.size(); ++next) {
        std::optional<Step> found;
        std::vector<GridPoint> candidates;
        // A closed stroke ends on the grid point it began at, when that follows the source.
        if (next + 1 == source.size() && IsClosed(source)) {
            candidates.push_back(start);
        }
        for (GridPoint corner : Corners(source, next)) {
            candidates.push_back(corner);
        }
        for (GridPoint corner : candidates) {
            if (SegmentFollows(from, corner, source, at, next, tolerance)) {
                found = Step{next, corner};
                break;
            }
        }
        if (!found) {
            break;
        }
        best = found;
    }
    return best;
}

GridStroke FitStroke(const SourceStroke& source, double tolerance, int& overTolerance) {
    GridStroke stroke;
    // A stroke starts at the grid point nearest its first point, which may be a corner of the source.
    GridPoint current{static_cast<int>(std::lround(source.front().x)),
                      static_cast<int>(std::lround(source.front().y))};
    stroke.push_back(current);
    for (std::size_t at = 0; at + 1 < source.size();) {
        std::optional<Step> step = LongestStep(current, source, at, tolerance, stroke.front());
        if (!step) {
            // Typically a sharp corner between grid points: the next vertex takes the wider bound that
            // every point allows, or failing that the nearest grid point.
            ++overTolerance;
            step = LongestStep(current, source, at, std::max(tolerance, kHalfDiagonal), stroke.front());
        }
        if (!step) {
            step = Step{at + 1, Corners(source, at + 1).front()};
        }
        if (!(step->point == current)) {
            stroke.push_back(step->point);
        }
        current = step->point;
        at = step->reached;
    }
    return stroke;
}

}  // namespace

double DistanceToPolyline(SDPoint point, const SourceStroke& polyline, std::size_t first, std::size_t last) {
    if (first == last) {
        return std::hypot(point.x - polyline[first].x, point.y - polyline[first].y);
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t k = first; k < last; ++k) {
        nearest = std::min(nearest, DistanceToSegment(point, polyline[k], polyline[k + 1]));
    }
    return nearest;
}

GridFit FitToGrid(const std::vector<SourceStroke>& strokes, double tolerance) {
    GridFit fit;
    for (const SourceStroke& source : strokes) {
        if (source.empty()) {
            continue;
        }
        GridStroke stroke = FitStroke(source, tolerance, fit.overTolerance);
        if (stroke.size() >= 2) {
            fit.strokes.push_back(std::move(stroke));
        }
    }
    return fit;
}

}  // namespace letterforge::fontgen
