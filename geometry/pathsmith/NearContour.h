// The contour chords near a point, found through the index that suits the contour against the
// offset distance.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "ChordGrid.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"
#include "SleeveTree.h"

namespace pathsmith {

// A contour chord that the points of a query lie near: its index, and a distance that neither point
// lies farther than from it.
struct NearChord {
    int index = -1;
    double reach = 0.0;
};

// The contour chords that may come within a distance of a point, by one of three indexes: a grid whose
// cells are twice the offset distance wide, whose chords are entered only in the cells they pass, or
// the contour's sleeve tree, which enters only runs of chords that come near the point. A cell holds
// every chord that passes within the distance of it, so where the contour is finely divided against
// the distance a point's cell holds thousands of chords, all measured for a piece that is kept; there
// the tree, which passes by all but the few chords near the point, is taken. Elsewhere the grid is, as
// long chords, the spikes of a star, would fill the tree's rectangles.
// A small contour whose chords come near few others lists instead, for each chord, the chords that
// come within a few offset distances of it: a query beside a chord then reads its list, and the grid
// is built only for a query that the lists cannot answer. The offset of a letter is so small that
// building the grid cost as much as all the queries it answered.
class NearContour {
  public:
    NearContour(std::span<const Chord> contour, double distance);

    // Calls visit(chord), until it returns true, for the chords that may lie within `limit` of both
    // points (one point given twice), among them every one that does. Far out beside a finely divided
    // contour each point has thousands of chords within the limit, but few or none lie that near to
    // both ends of a chord. A visit may lower the limit, and the chords beyond it may then be passed by.
    // Where the chords are listed, a query is put here only once AnswerBeside has said it is not listed.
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

    // Whether the chords are listed, so that AnswerBeside may answer a query without the grid.
    bool HasLists() const { return !pairStart_.empty(); }

    // How a query for points that lie near the contour chord `beside` is answered without the grid or
    // the tree: from the chord's list, since a chord within the limit of the points lies within the
    // limit and the reach of that chord, or, for the few queries that reach beyond the list, as beside
    // a mitre's tip, from every chord, while that costs less than building the grid.
    enum class Beside { kNotListed, kFromList, kFromEveryChord };
    Beside AnswerBeside(SDPoint first, SDPoint second, double limit, NearChord beside) {
        if (!HasLists()) {
            return Beside::kNotListed;
        }
        if (beside.index >= 0 && beside.reach + limit + Slack(first, second) <= pairReach_) {
            return Beside::kFromList;
        }
        if (beside.index >= 0 && queriesBeyondLists_ < kMostQueriesBeyondLists) {
            ++queriesBeyondLists_;
            return Beside::kFromEveryChord;
        }
        if (!grid_) {
            grid_.emplace(contour_, GridMargin(distance_));
        }
        return Beside::kNotListed;
    }
    // The visits of ForEachNearUntil for a query that AnswerBeside answers `how`.
    template <typename Visit>
    void ForEachBesideUntil(Beside how, int beside, Visit&& visit) const {
        const bool fromList = how == Beside::kFromList;
        const int first = fromList ? pairStart_[beside] : 0;
        const int end = fromList ? pairStart_[beside + 1] : static_cast<int>(contour_.size());
        for (int entry = first; entry < end; ++entry) {
            if (visit(fromList ? nearChords_[entry] : entry)) {
                return;
            }
        }
    }

  private:
    // Every query reaches less than the distance, so a contour chord closer than that shares a cell
    // with the query point in a grid whose margin is half the distance.
    static double GridMargin(double distance) { return distance / 2; }
    // A margin far above rounding, for distances measured around these points.
    static double Slack(SDPoint first, SDPoint second) {
        const double size =
            std::max(std::fabs(first.x) + std::fabs(first.y), std::fabs(second.x) + std::fabs(second.y));
        return 1e-9 * (1.0 + size);
    }
    // The limit with a margin far above rounding, so that no chord nearer than it to the points is
    // passed by, squared.
    static double SquaredReach(double limit, SDPoint first, SDPoint second) {
        const double reach = limit + Slack(first, second);
        return reach * reach;
    }
    // Lists, for every chord, itself and the chords whose boxes come within pairReach_ of its box;
    // false, with no lists, where more chords than a few per chord would be listed.
    bool ListNearChords();
    // Whether the chords' boxes, grown by the reach, overlap few others each, by how much of the
    // contour's box they cover and, where that is much, by how many chords share their x range.
    bool ListsPromiseShort(double reach) const;
    bool SharedXRangesFew(double lowestX, double highestX) const;

    // Queries put to every chord cost about as much as building the grid, which then answers the rest.
    static constexpr int kMostQueriesBeyondLists = 8;

    std::span<const Chord> contour_;
    double distance_;
    std::optional<ChordGrid> grid_;
    std::optional<SleeveTree> tree_;
    double pairReach_ = 0.0;
    // Chord i's list is nearChords_[pairStart_[i]] to nearChords_[pairStart_[i + 1]], itself first.
    ScratchVector<int> pairStart_;
    ScratchVector<int> nearChords_;
    int queriesBeyondLists_ = 0;
};

}  // namespace pathsmith
