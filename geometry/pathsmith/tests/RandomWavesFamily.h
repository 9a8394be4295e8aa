// The random-wave outlines offset across sizes, distances and both sides, judged the way a cut path
// must be: closed rings, inside the band between the round and the mitred offset, and as many rings as
// Clipper's round offset gives. Shared by the test, which takes a few cases, and the benchmark, which
// scans the whole family.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "ContourTestKit.h"
#include "OffsetReference.h"
#include "OffsetShapes.h"

namespace pathsmith::testing {

struct WaveOffsetCase {
    int segments;
    unsigned seed;
    double distance;
    int side;  // 0 outward, 1 inward
};

inline std::string NameOf(const WaveOffsetCase& c) {
    return "RandomWaves(" + std::to_string(c.segments) + ", " + std::to_string(c.seed) + ") " +
           (c.side == 1 ? "inward" : "outward") + " by " + std::to_string(c.distance) + " mm";
}

// Every case of the family: seeds 1-6 at 20,000, 60,000 and 150,000 segments, 0.02 to 1 mm, both sides.
inline std::vector<WaveOffsetCase> RandomWavesFamily() {
    std::vector<WaveOffsetCase> cases;
    for (const int segments : {20000, 60000, 150000}) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            for (const double distance : {0.02, 0.05, 0.1, 0.2, 0.5, 1.0}) {
                for (const int side : {0, 1}) {
                    cases.push_back({segments, seed, distance, side});
                }
            }
        }
    }
    return cases;
}

// What an offset of one case came to.
struct WaveOffsetVerdict {
    short status = -1;
    int rings = 0;
    int openRings = 0;         // rings whose last vertex is not their first
    int clipperRings = 0;      // rings of Clipper's round offset that are more than a sliver
    double outsideBand = 0.0;  // mm² outside the band, or of its inner edge left out
    double allowedOutside = 0.0;

    bool Good() const {
        return status == 0 && rings > 0 && openRings == 0 && outsideBand <= allowedOutside &&
               rings == clipperRings;
    }
};

inline WaveOffsetVerdict JudgeWaveOffset(const WaveOffsetCase& c) {
    // Round joins are chords inside the true arc by up to this much.
    constexpr double kChordError = 0.01;
    // A ring thinner than this (area per length, mm) is no cut; the offset drops such rings too.
    constexpr double kRingAreaPerLength = 0.001;
    const Points contour = RandomWaves(c.segments, c.seed);
    const OffsetRun run = RunOffset(contour, c.distance, c.side);
    WaveOffsetVerdict verdict;
    verdict.status = run.status;
    verdict.rings = static_cast<int>(run.rings.size());
    for (const Points& ring : run.rings) {
        if (ring.size() < 4 || ring.front().x != ring.back().x || ring.front().y != ring.back().y) {
            ++verdict.openRings;
        }
    }
    verdict.outsideBand = AreaOutsideBand(run.rings, contour, c.distance, c.side == 1);
    verdict.allowedOutside = kChordError * Perimeter(contour);
    for (const ClipperLib::Path& path : ClipperOffset(contour, c.distance, c.side == 1, true)) {
        Points ring;
        for (const ClipperLib::IntPoint& p : path) {
            ring.push_back({p.X / kClipperScale, p.Y / kClipperScale});
        }
        verdict.clipperRings += std::fabs(SignedArea(ring)) >= kRingAreaPerLength * Perimeter(ring);
    }
    return verdict;
}

}  // namespace pathsmith::testing
