// The offset's rings on real outlines, pinned by their count and their areas as the engine gave them
// before its work was made to cost what it needs: a letter line, a scanned-looking blob, zigzags,
// random stars and circles at small and large distances, both ways. A faster engine gives the same
// rings; the bit-for-bit hashes elsewhere say where a vertex moved, these say how much it matters.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "ContourTestKit.h"
#include "GlyphOutlines.h"
#include "OffsetShapes.h"

namespace pathsmith {
namespace {

using testing::Points;

constexpr int kOutward = 0;
constexpr int kInward = 1;

// Relative tolerance of the pinned areas: far below any vertex moving, far above rounding.
constexpr double kAreaTolerance = 1e-9;

std::vector<Points> LetterLine() {
    std::vector<Points> contours;
    for (const testing::GlyphContour& glyph :
         testing::GlyphContours(testing::kDejaVuSans, "The quick brown fox jumps over a lazy dog", 20.0)) {
        contours.push_back(glyph.polygon);
    }
    return contours;
}

struct PinnedCase {
    const char* name;
    std::vector<Points> contours;
    double distance;
    int side;
    int rings;    // over all the contours
    double area;  // mm², the sum of the rings' areas taken without sign
};

TEST(OffsetPinnedAreaTest, RingsAndAreasStayAsPinned) {
    using testing::Circle;
    using testing::NoisyBlob;
    using testing::RandomStar;
    using testing::SmallRoundPolygon;
    using testing::Zigzag;
    const std::vector<Points> letters = LetterLine();
    ASSERT_FALSE(letters.empty()) << "the DejaVu Sans font is needed";
    const PinnedCase cases[] = {
        {"letters 0.1 outward", letters, 0.1, kOutward, 48, 2721.4369688997622},
        {"letters 0.1 inward", letters, 0.1, kInward, 48, 2324.9210960732389},
        {"letters 2 outward", letters, 2.0, kOutward, 48, 6996.8635534329405},
        {"letters 2 inward", letters, 2.0, kInward, 24, 436.04841262291211},
        {"noisy blob 0.1 outward", {NoisyBlob(2000)}, 0.1, kOutward, 1, 5052.6049341797661},
        {"noisy blob 0.1 inward", {NoisyBlob(2000)}, 0.1, kInward, 1, 5000.1640668079754},
        {"noisy blob 2 outward", {NoisyBlob(2000)}, 2.0, kOutward, 1, 5547.5249269631704},
        {"noisy blob 2 inward", {NoisyBlob(2000)}, 2.0, kInward, 1, 4530.7499144126641},
        {"zigzag 200 outward", {Zigzag(402)}, 2.0, kOutward, 1, 4808.9423791155459},
        {"zigzag 200 inward", {Zigzag(402)}, 2.0, kInward, 199, 36.928333672421992},
        {"random star 0.5 outward", {RandomStar(1000)}, 0.5, kOutward, 1, 4058.3199257653414},
        {"random star 0.5 inward", {RandomStar(1000)}, 0.5, kInward, 12, 451.91183840889835},
        {"random star 2 outward", {RandomStar(1000)}, 2.0, kOutward, 1, 5051.8492425383247},
        {"random star 2 inward", {RandomStar(1000)}, 2.0, kInward, 1, 247.436466638475},
        {"circle 2 outward", {Circle(1000)}, 2.0, kOutward, 1, 7774.4907403347779},
        {"circle 2 inward", {Circle(1000)}, 2.0, kInward, 1, 6574.4927142546821},
        {"small round 2 outward", {SmallRoundPolygon(2000)}, 2.0, kOutward, 1, 452.3887840042222},
        {"small round 2 inward", {SmallRoundPolygon(2000)}, 2.0, kInward, 1, 201.06147507128068},
    };
    for (const PinnedCase& c : cases) {
        int rings = 0;
        double area = 0.0;
        for (const Points& contour : c.contours) {
            const testing::OffsetRun run = testing::RunOffset(contour, c.distance, c.side);
            rings += static_cast<int>(run.rings.size());
            for (const Points& ring : run.rings) {
                area += std::fabs(testing::SignedArea(ring));
            }
        }
        EXPECT_EQ(rings, c.rings) << c.name;
        EXPECT_NEAR(area, c.area, kAreaTolerance * c.area)
            << c.name << std::setprecision(17) << ": " << rings << " rings of " << area << " mm²";
    }
}

}  // namespace
}  // namespace pathsmith
