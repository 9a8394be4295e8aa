// The flatness rule for sampling Bezier records.
#include "Flatness.h"

#include "PointMath.h"

namespace geomcore {

namespace {

// Enough for any drawing that fits a machine table at far below a micrometre.
constexpr int kMaxFlatSteps = 1 << 16;

// The end points stay the same for every step count tried, so they are evaluated once.
bool EndPiecesFlat(const CFileLine& bezier, SDPoint first, SDPoint last, int steps, double threshold) {
    const double piece = 1.0 / steps;
    const double half = piece / 2.0;
    const SDPoint headMiddle = Midpoint(first, bezier.GetPoint(piece));
    const SDPoint tailMiddle = Midpoint(bezier.GetPoint(1.0 - piece), last);
    return Distance(bezier.GetPoint(half), headMiddle) < threshold &&
           Distance(bezier.GetPoint(1.0 - half), tailMiddle) < threshold;
}

}  // namespace

int FlatStepCount(const CFileLine& bezier, double threshold) {
    const SDPoint first = bezier.GetPoint(0.0);
    const SDPoint last = bezier.GetPoint(1.0);
    int steps = 2;
    while (steps < kMaxFlatSteps && !EndPiecesFlat(bezier, first, last, steps, threshold)) {
        ++steps;
    }
    return steps;
}

void AppendInteriorSamples(const CFileLine& bezier, double threshold, std::vector<SDPoint>& points) {
    const double step = 1.0 / FlatStepCount(bezier, threshold);
    for (double t = step; t < 1.0; t += step) {
        points.push_back(bezier.GetPoint(t));
    }
}

}  // namespace geomcore
