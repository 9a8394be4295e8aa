// The index of contour chords near a point.
#include "NearContour.h"

#include <utility>

#include "NearPairs.h"

namespace pathsmith {

namespace {

// Contour chords per offset distance beyond which the tree is taken.
constexpr double kChordsPerDistanceForTree = 16.0;
// How far, in offset distances, a chord's list reaches: a piece's middle lies about the distance from
// what it runs beside, and the band test asks within the distance of it, so a little over twice the
// distance answers nearly every query. A mitre's tip lies farther; the few queries there are put to
// every chord, or to the grid.
constexpr double kListReachPerDistance = 2.1;
// Beyond this many chords listed per chord, the grid costs less than the lists.
constexpr std::size_t kMostListedPerChord = 16;

}  // namespace

NearContour::NearContour(std::span<const Chord> contour, double distance)
    : contour_(contour), distance_(distance) {
    double length = 0.0;
    for (const Chord& chord : contour) {
        length += std::max(std::fabs(chord.end.x - chord.start.x), std::fabs(chord.end.y - chord.start.y));
    }
    if (distance * static_cast<double>(contour.size()) > kChordsPerDistanceForTree * length) {
        tree_.emplace(contour);
    } else if (contour.size() > static_cast<std::size_t>(kMaxChordsForSweep) || !ListNearChords()) {
        grid_.emplace(contour, GridMargin(distance));
    }
}

bool NearContour::ListNearChords() {
    const int count = static_cast<int>(contour_.size());
    pairReach_ = kListReachPerDistance * distance_;
    if (!(pairReach_ > 0.0)) {
        return false;
    }
    const std::size_t mostPairs = kMostListedPerChord * contour_.size() / 2;
    ScratchVector<std::pair<int, int>> pairs;
    BoxesByLeft boxes(contour_, pairReach_);
    const bool tooMany = boxes.ForEachOverlappingPairUntil([&](int a, int b) {
        pairs.emplace_back(a, b);
        return pairs.size() > mostPairs;
    });
    if (tooMany) {
        return false;
    }
    pairStart_.assign(count + 1, 0);
    for (const auto& [a, b] : pairs) {
        ++pairStart_[a + 1];
        ++pairStart_[b + 1];
    }
    for (int chord = 0; chord < count; ++chord) {
        pairStart_[chord + 1] += pairStart_[chord] + 1;
    }
    nearChords_.resize(pairStart_[count]);
    ScratchVector<int> fill(pairStart_.begin(), pairStart_.end() - 1);
    for (int chord = 0; chord < count; ++chord) {
        nearChords_[fill[chord]++] = chord;
    }
    for (const auto& [a, b] : pairs) {
        nearChords_[fill[a]++] = b;
        nearChords_[fill[b]++] = a;
    }
    return true;
}

}  // namespace pathsmith
