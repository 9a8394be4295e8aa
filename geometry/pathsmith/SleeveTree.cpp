// Builds the sleeve tree bottom up: each rectangle holds the corners of the rectangles below it, turned
// along the line from the first chord's start to the last chord's end of its run.
#include "SleeveTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace pathsmith {

namespace {

// A rectangle along the run from `from` to `to` that grows to hold the points it is given.
class SleeveBuilder {
  public:
    SleeveBuilder(SDPoint from, SDPoint to) {
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        // A run that closes on itself has no direction of its own; an upright box holds it as well.
        const bool hasDirection = length > 0.0 && std::isfinite(length);
        sleeve_.origin = from;
        sleeve_.along = hasDirection ? SDPoint{dx / length, dy / length} : SDPoint{1.0, 0.0};
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        sleeve_.alongLow = sleeve_.acrossLow = kInfinity;
        sleeve_.alongHigh = sleeve_.acrossHigh = -kInfinity;
    }

    void Hold(SDPoint point) {
        const double dx = point.x - sleeve_.origin.x, dy = point.y - sleeve_.origin.y;
        const double a = dx * sleeve_.along.x + dy * sleeve_.along.y;
        const double b = dy * sleeve_.along.x - dx * sleeve_.along.y;
        sleeve_.alongLow = std::min(sleeve_.alongLow, a);
        sleeve_.alongHigh = std::max(sleeve_.alongHigh, a);
        sleeve_.acrossLow = std::min(sleeve_.acrossLow, b);
        sleeve_.acrossHigh = std::max(sleeve_.acrossHigh, b);
    }

    // The rectangle, widened by the rounding of the projections: a point on a chord it holds never
    // lies outside it, however the products round.
    Sleeve Built() const {
        Sleeve sleeve = sleeve_;
        const double size =
            std::max({std::fabs(sleeve.alongLow), std::fabs(sleeve.alongHigh), std::fabs(sleeve.acrossLow),
                      std::fabs(sleeve.acrossHigh), std::fabs(sleeve.origin.x), std::fabs(sleeve.origin.y)});
        const double slack = 1e-12 * (1.0 + size);
        sleeve.alongLow -= slack;
        sleeve.alongHigh += slack;
        sleeve.acrossLow -= slack;
        sleeve.acrossHigh += slack;
        return sleeve;
    }

  private:
    Sleeve sleeve_{};
};

// The four corners of a rectangle.
std::array<SDPoint, 4> CornersOf(const Sleeve& sleeve) {
    auto at = [&](double a, double b) {
        return SDPoint{sleeve.origin.x + a * sleeve.along.x - b * sleeve.along.y,
                       sleeve.origin.y + a * sleeve.along.y + b * sleeve.along.x};
    };
    return {at(sleeve.alongLow, sleeve.acrossLow), at(sleeve.alongHigh, sleeve.acrossLow),
            at(sleeve.alongLow, sleeve.acrossHigh), at(sleeve.alongHigh, sleeve.acrossHigh)};
}

}  // namespace

SleeveTree::SleeveTree(std::span<const Chord> chords) {
    if (chords.empty()) {
        return;
    }
    items_.reserve(chords.size());
    for (const Chord& chord : chords) {
        items_.push_back(BoxOf(chord));
    }
    // Each rectangle also remembers the ends of its run, from which the one above takes its direction.
    std::vector<std::pair<SDPoint, SDPoint>> runs;
    std::vector<Sleeve>& leaves = levels_.emplace_back();
    for (std::size_t first = 0; first < chords.size(); first += kLeafSize) {
        const std::size_t end = std::min(chords.size(), first + kLeafSize);
        SleeveBuilder builder(chords[first].start, chords[end - 1].end);
        for (std::size_t chord = first; chord < end; ++chord) {
            builder.Hold(chords[chord].start);
            builder.Hold(chords[chord].end);
        }
        leaves.push_back(builder.Built());
        runs.push_back({chords[first].start, chords[end - 1].end});
    }
    while (levels_.back().size() > 1) {
        const std::vector<Sleeve> below = levels_.back();
        std::vector<Sleeve>& above = levels_.emplace_back();
        std::vector<std::pair<SDPoint, SDPoint>> runsAbove;
        for (std::size_t first = 0; first < below.size(); first += 2) {
            const std::size_t last = std::min(below.size() - 1, first + 1);
            SleeveBuilder builder(runs[first].first, runs[last].second);
            for (std::size_t node = first; node <= last; ++node) {
                for (const SDPoint corner : CornersOf(below[node])) {
                    builder.Hold(corner);
                }
            }
            above.push_back(builder.Built());
            runsAbove.push_back({runs[first].first, runs[last].second});
        }
        runs.swap(runsAbove);
    }
}

}  // namespace pathsmith
