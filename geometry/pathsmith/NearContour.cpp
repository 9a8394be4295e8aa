// The index of contour chords near a point.
#include "NearContour.h"

namespace pathsmith {

NearContour::NearContour(std::span<const Chord> contour, double distance) {
    // Contour chords per offset distance beyond which the tree is taken.
    constexpr double kChordsPerDistanceForTree = 16.0;
    double length = 0.0;
    for (const Chord& chord : contour) {
        length += std::max(std::fabs(chord.end.x - chord.start.x), std::fabs(chord.end.y - chord.start.y));
    }
    if (distance * static_cast<double>(contour.size()) > kChordsPerDistanceForTree * length) {
        tree_.emplace(contour);
    } else {
        // Every query reaches less than the distance, so a contour chord closer than that shares a
        // cell with the query point in a grid whose margin is half the distance.
        grid_.emplace(contour, distance / 2);
    }
}

}  // namespace pathsmith
