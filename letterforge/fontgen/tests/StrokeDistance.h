// How far apart two sets of polylines lie: the largest distance from a point of either to the other
// (both walked in small steps), so that a drawn glyph can be held against its source's strokes.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "GridStrokes.h"
#include "SDPoint.h"

namespace letterforge::fontgen::testing {

using Polyline = std::vector<SDPoint>;

inline double DistanceToAll(SDPoint point, const std::vector<Polyline>& polylines) {
    double nearest = std::numeric_limits<double>::infinity();
    for (const Polyline& polyline : polylines) {
        if (!polyline.empty()) {
            nearest = std::min(nearest, DistanceToPolyline(point, polyline, 0, polyline.size() - 1));
        }
    }
    return nearest;
}

// The largest distance from a point of `from` (its vertices and points every `step` along it) to `to`.
inline double DirectedDistance(const std::vector<Polyline>& from, const std::vector<Polyline>& to,
                               double step) {
    double farthest = 0.0;
    for (const Polyline& polyline : from) {
        for (std::size_t k = 0; k < polyline.size(); ++k) {
            farthest = std::max(farthest, DistanceToAll(polyline[k], to));
            if (k == 0) {
                continue;
            }
            const SDPoint a = polyline[k - 1];
            const SDPoint b = polyline[k];
            const int pieces = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / step));
            for (int piece = 1; piece < pieces; ++piece) {
                const double t = static_cast<double>(piece) / pieces;
                farthest =
                    std::max(farthest, DistanceToAll({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, to));
            }
        }
    }
    return farthest;
}

inline double StrokeDistance(const std::vector<Polyline>& a, const std::vector<Polyline>& b, double step) {
    return std::max(DirectedDistance(a, b, step), DirectedDistance(b, a, step));
}

}  // namespace letterforge::fontgen::testing
