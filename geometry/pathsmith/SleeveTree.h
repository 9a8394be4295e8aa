// A tree over the chords of a contour, kept in their own order, whose nodes are rectangles turned along
// the run of chords they hold: for the queries that ask which chords come within a distance of a point.
// Where a finely divided curve runs diagonally, the upright box of a run of its chords reaches far
// beyond the curve on its hollow side, so that a point at the offset distance from the curve lies within
// the distance of the boxes of every run for a long way either side of its foot; the turned rectangle
// of a run is only as thick as the run bends.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "LevelTreeWalk.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// A rectangle turned to the axis `along` (a unit vector), in coordinates from `origin`.
struct Sleeve {
    SDPoint origin;
    SDPoint along;
    double alongLow, alongHigh;
    double acrossLow, acrossHigh;

    double SquaredDistanceTo(SDPoint point) const {
        const double dx = point.x - origin.x, dy = point.y - origin.y;
        const double a = dx * along.x + dy * along.y;
        const double b = dy * along.x - dx * along.y;
        const double da = std::max({alongLow - a, 0.0, a - alongHigh});
        const double db = std::max({acrossLow - b, 0.0, b - acrossHigh});
        return da * da + db * db;
    }
};

class SleeveTree {
  public:
    SleeveTree() = default;
    explicit SleeveTree(std::span<const Chord> chords);

    // Calls visit(index), until it returns true, for every chord whose box, and every rectangle around
    // it, comes within the square root of `squaredReach` of both points, in ascending order; returns
    // whether a visit stopped the search. A visit may lower `squaredReach`: the search then passes by
    // what lies beyond the lowered reach.
    template <typename Visit>
    bool SearchNear(SDPoint first, SDPoint second, const double& squaredReach, Visit&& visit) const;

  private:
    static constexpr int kLeafSize = kLevelTreeLeafSize;

    static double SquaredDistanceToBox(SDPoint point, const Box& box) {
        const double dx = std::max({box.minX - point.x, 0.0, point.x - box.maxX});
        const double dy = std::max({box.minY - point.y, 0.0, point.y - box.maxY});
        return dx * dx + dy * dy;
    }

    std::vector<Box> items_;
    // levels_[0] holds one rectangle per leaf of kLeafSize chords; each level above pairs the one
    // below, up to a single root.
    std::vector<std::vector<Sleeve>> levels_;
};

template <typename Visit>
bool SleeveTree::SearchNear(SDPoint first, SDPoint second, const double& squaredReach, Visit&& visit) const {
    if (items_.empty()) {
        return false;
    }
    const bool onePoint = first.x == second.x && first.y == second.y;
    auto nearBoth = [&](auto&& squaredDistance) {
        return squaredDistance(first) <= squaredReach &&
               (onePoint || squaredDistance(second) <= squaredReach);
    };
    return WalkLevelTree(
        static_cast<int>(levels_.size()) - 1, static_cast<int>(items_.size()),
        [&](int level) { return static_cast<int>(levels_[level].size()); },
        [&](int level, int node) {
            const Sleeve& sleeve = levels_[level][node];
            return nearBoth([&](SDPoint point) { return sleeve.SquaredDistanceTo(point); });
        },
        [&](int first, int end) {
            for (int item = first; item < end; ++item) {
                const Box& box = items_[item];
                if (nearBoth([&](SDPoint point) { return SquaredDistanceToBox(point, box); }) &&
                    visit(item)) {
                    return true;
                }
            }
            return false;
        });
}

}  // namespace pathsmith
