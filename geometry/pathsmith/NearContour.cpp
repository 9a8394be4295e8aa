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
// Lists are tried only where they promise to stay short: where the reach spans no more than this many
// chords along the contour, on average, and the chords' boxes, grown by it, cover the contour's box no
// more than kMostBoxCover times over. Where they cover more than kBoxCoverSweptFreely of it, as round
// the spikes of a star, a sample of the chords must also share their x range with no more than
// kMostSharedXRangesPerChord others each, which the sweep that lists them looks at. Elsewhere, along a
// curve finely divided against the distance or between the teeth of a comb, trying costs more than
// the grid.
constexpr double kMostChordsPerReach = 2.0;
constexpr double kMostBoxCover = 2.0;
constexpr double kBoxCoverSweptFreely = 0.4;
constexpr double kMostSharedXRangesPerChord = 24.0;
constexpr std::size_t kSharedXRangeSamples = 64;
// Beyond this many pairs of listed chords per chord, as around the spikes of a star, between the teeth
// of a comb or along a letter at a distance near its strokes' width, the grid costs less than the
// lists.
constexpr std::size_t kMostPairsPerChord = 3;

}  // namespace

NearContour::NearContour(std::span<const Chord> contour, double distance)
    : contour_(contour), distance_(distance) {
    double length = 0.0;
    for (const Chord& chord : contour) {
        length += std::max(std::fabs(chord.end.x - chord.start.x), std::fabs(chord.end.y - chord.start.y));
    }
    const double count = static_cast<double>(contour.size());
    if (distance * count > kChordsPerDistanceForTree * length) {
        tree_.emplace(contour);
    } else if (contour.empty() || contour.size() > static_cast<std::size_t>(kMaxChordsForSweep) ||
               kListReachPerDistance * distance * count > kMostChordsPerReach * length ||
               !ListsPromiseShort(kListReachPerDistance * distance) || !ListNearChords()) {
        grid_.emplace(contour, GridMargin(distance));
    }
}

bool NearContour::ListsPromiseShort(double reach) const {
    double grownBoxAreas = 0.0;
    Box bounds = BoxOf(contour_.front());
    for (const Chord& chord : contour_) {
        const Box box = BoxOf(chord);
        grownBoxAreas += (box.maxX - box.minX + reach) * (box.maxY - box.minY + reach);
        bounds = {std::min(bounds.minX, box.minX), std::min(bounds.minY, box.minY),
                  std::max(bounds.maxX, box.maxX), std::max(bounds.maxY, box.maxY)};
    }
    const double boxCover =
        grownBoxAreas / ((bounds.maxX - bounds.minX + reach) * (bounds.maxY - bounds.minY + reach));
    if (!(boxCover <= kMostBoxCover)) {
        return false;
    }
    return boxCover <= kBoxCoverSweptFreely || SharedXRangesFew(bounds.minX, bounds.maxX);
}

bool NearContour::SharedXRangesFew(double lowestX, double highestX) const {
    // The chords' left ends counted in as many slots across the x range as there are chords; a sampled
    // chord shares its x range with about as many as have their left ends in the slots it spans.
    const std::size_t count = contour_.size();
    const double scale = static_cast<double>(count) / (highestX - lowestX);
    if (!std::isfinite(scale)) {
        return false;
    }
    auto slotOf = [&](double x) {
        return static_cast<std::size_t>(
            std::clamp((x - lowestX) * scale, 0.0, static_cast<double>(count - 1)));
    };
    ScratchVector<int> firstInSlot(count + 1, 0);
    for (const Chord& chord : contour_) {
        ++firstInSlot[slotOf(std::min(chord.start.x, chord.end.x)) + 1];
    }
    for (std::size_t slot = 0; slot < count; ++slot) {
        firstInSlot[slot + 1] += firstInSlot[slot];
    }
    const double reach = kListReachPerDistance * distance_;
    const std::size_t step = std::max<std::size_t>(1, count / kSharedXRangeSamples);
    double shared = 0.0, sampled = 0.0;
    for (std::size_t index = 0; index < count; index += step) {
        const Box box = BoxOf(contour_[index]);
        shared += firstInSlot[slotOf(box.maxX + reach) + 1] - firstInSlot[slotOf(box.minX - reach)];
        ++sampled;
    }
    return shared <= kMostSharedXRangesPerChord * sampled;
}

bool NearContour::ListNearChords() {
    const int count = static_cast<int>(contour_.size());
    pairReach_ = kListReachPerDistance * distance_;
    if (!(pairReach_ > 0.0)) {
        return false;
    }
    const std::size_t mostPairs = kMostPairsPerChord * contour_.size();
    ScratchVector<std::pair<int, int>> pairs;
    BoxesByLeft boxes(contour_, pairReach_);
    const bool tooMany = boxes.ForEachOverlappingPair([&](int a, int b) {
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
