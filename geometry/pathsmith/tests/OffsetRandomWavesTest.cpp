// Random-wave outlines, whose troughs bend more tightly than the distance in runs of varying length,
// offset as a kerf would be: each must give closed rings inside the band, as many as Clipper gives. A
// few cases here; the benchmark PathsmithRandomWavesScan runs the whole family in a Release build.
#include <gtest/gtest.h>

#include "RandomWavesFamily.h"

namespace pathsmith {
namespace {

using testing::JudgeWaveOffset;
using testing::NameOf;
using testing::WaveOffsetCase;
using testing::WaveOffsetVerdict;

constexpr int kOutward = 0;
constexpr int kInward = 1;

void ExpectGoodOffset(const WaveOffsetCase& c) {
    const WaveOffsetVerdict verdict = JudgeWaveOffset(c);
    EXPECT_EQ(verdict.status, 0) << NameOf(c) << ": no contour";
    EXPECT_EQ(verdict.openRings, 0) << NameOf(c);
    EXPECT_EQ(verdict.rings, verdict.clipperRings) << NameOf(c) << ": rings against Clipper's";
    EXPECT_LE(verdict.outsideBand, verdict.allowedOutside) << NameOf(c) << ": mm² outside the band";
}

// Where a trough's swallowtail left kept pieces micrometres apart, the walk found no way on, and
// cutting the pieces again left only slivers: these outlines gave no contour at all.
TEST(OffsetRandomWavesTest, TroughsWhosePiecesMeetWithinMicrometresStillGiveTheirRing) {
    const WaveOffsetCase cases[] = {
        {60000, 1, 0.1, kOutward},
        {60000, 2, 0.1, kOutward},
        {60000, 5, 0.2, kOutward},
    };
    for (const WaveOffsetCase& c : cases) {
        ExpectGoodOffset(c);
    }
}

// Here the walk lost its way in a trough's cluster most of the way round and ran into a loop of a few
// micrometres; closed on that loop, it left a ring of nothing, and the outline was reported as crossing
// itself or too small, while the slower cut and the walk across gaps were never tried.
TEST(OffsetRandomWavesTest, AWalkLostInATroughIsNotTakenForAClosedRing) {
    const WaveOffsetCase cases[] = {
        {60000, 2, 0.1, kInward},
        {60000, 5, 0.2, kInward},
    };
    for (const WaveOffsetCase& c : cases) {
        ExpectGoodOffset(c);
    }
}

// Outlines that gave their ring before: the family at its smallest size, at the ends of its distances.
TEST(OffsetRandomWavesTest, TheSmallestSizeGivesItsRingsAtEveryEndOfTheDistances) {
    const WaveOffsetCase cases[] = {
        {20000, 4, 0.02, kOutward},
        {20000, 6, 1.0, kInward},
    };
    for (const WaveOffsetCase& c : cases) {
        ExpectGoodOffset(c);
    }
}

}  // namespace
}  // namespace pathsmith
