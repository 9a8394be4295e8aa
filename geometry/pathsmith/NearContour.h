// The contour chords near a point, found through the index that suits the contour against the
// offset distance.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "ChordGrid.h"
#include "SegmentGeometry.h"
#include "SleeveTree.h"

namespace pathsmith {

// The contour chords that may come within a distance of a point, by one of two indexes: a grid whose
// cells are twice the offset distance wide, whose chords are entered only in the cells they pass, or
// the contour's sleeve tree, which enters only runs of chords that come near the point. A cell holds
// every chord that passes within the distance of it, so where the contour is finely divided against
// the distance a point's cell holds thousands of chords, all measured for a piece that is kept; there
// the tree, which passes by all but the few chords near the point, is taken. Elsewhere the grid is, as
// long chords, the spikes of a star, would fill the tree's rectangles.
class NearContour {
  public:
    NearContour(std::span<const Chord> contour, double distance);

    // Calls visit(chord), until it returns true, for the chords that may lie within `limit` of both
    // points (one point given twice), among them every one that does. Far out beside a finely divided
    // contour each point has thousands of chords within the limit, but few or none lie that near to
    // both ends of a chord. A visit may lower the limit, and the chords beyond it may then be passed by.
    template <typename Visit>
    void ForEachNearUntil(SDPoint first, SDPoint second, const double& limit, Visit&& visit) {
        if (grid_) {
            grid_->ForEachNearUntil({first, first}, visit);
            return;
        }
        double searchedLimit = limit;
        double squaredReach = SquaredReach(limit, first, second);
        tree_->SearchNear(first, second, squaredReach, [&](int index) {
            const bool stop = visit(index);
            if (limit != searchedLimit) {
                searchedLimit = limit;
                squaredReach = SquaredReach(limit, first, second);
            }
            return stop;
        });
    }

  private:
    // The limit with a margin far above rounding, so that no chord nearer than it to the points is
    // passed by, squared.
    static double SquaredReach(double limit, SDPoint first, SDPoint second) {
        const double size =
            std::max(std::fabs(first.x) + std::fabs(first.y), std::fabs(second.x) + std::fabs(second.y));
        const double reach = limit + 1e-9 * (1.0 + size);
        return reach * reach;
    }

    std::optional<ChordGrid> grid_;
    std::optional<SleeveTree> tree_;
};

}  // namespace pathsmith
