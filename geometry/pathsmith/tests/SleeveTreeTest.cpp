// The sleeve tree finds every chord within a distance of a point, or of two points at once, on outlines
// a user cuts: letters, a scanned-looking blob, a finely divided circle, a star of long spikes, and the
// same far from the origin. Beside a finely divided curve it looks at only a few chords for a point at
// the offset distance, where upright boxes would take in a stretch of the curve that grows with its
// pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GlyphOutlines.h"
#include "OffsetShapes.h"
#include "SleeveTree.h"

namespace pathsmith {
namespace {

using testing::Polygon;

std::vector<Chord> ClosedChain(const Polygon& points, SDPoint shift = {0.0, 0.0}) {
    std::vector<Chord> chain;
    for (std::size_t index = 0; index < points.size(); ++index) {
        const SDPoint a = points[index], b = points[(index + 1) % points.size()];
        chain.push_back({{a.x + shift.x, a.y + shift.y}, {b.x + shift.x, b.y + shift.y}});
    }
    return chain;
}

struct Outline {
    std::string name;
    std::vector<Chord> chords;
};

std::vector<Outline> Outlines() {
    std::vector<Outline> outlines;
    const auto glyphs = testing::GlyphContours(testing::kDejaVuSans, "g&S", 20.0);
    for (const auto& glyph : glyphs) {
        outlines.push_back({"letter contour", ClosedChain(glyph.polygon)});
    }
    outlines.push_back({"noisy blob", ClosedChain(testing::NoisyBlob(5000))});
    outlines.push_back({"circle of 20,000 pieces", ClosedChain(testing::SmallRoundPolygon(20000))});
    outlines.push_back({"random star", ClosedChain(testing::RandomStar(300))});
    outlines.push_back(
        {"noisy blob far from the origin", ClosedChain(testing::NoisyBlob(3000), {9.5e5, -7.25e5})});
    return outlines;
}

// The chords that come nearer than the reach to every given point.
std::set<int> NearerThan(const std::vector<Chord>& chords, std::initializer_list<SDPoint> points,
                         double reach) {
    std::set<int> near;
    for (int index = 0; index < static_cast<int>(chords.size()); ++index) {
        bool nearAll = true;
        for (const SDPoint point : points) {
            nearAll = nearAll && DistanceToChord(point, chords[index]) < reach;
        }
        if (nearAll) {
            near.insert(index);
        }
    }
    return near;
}

std::set<int> Visited(const SleeveTree& tree, SDPoint first, SDPoint second, double reach) {
    std::set<int> visited;
    tree.SearchNear(first, second, reach * reach, [&](int index) {
        visited.insert(index);
        return false;
    });
    return visited;
}

bool Includes(const std::set<int>& all, const std::set<int>& some) {
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

TEST(SleeveTreeTest, FindsEveryChordWithinTheReachOfOneOrTwoPoints) {
    std::mt19937 random(31);
    for (const Outline& outline : Outlines()) {
        const SleeveTree tree(outline.chords);
        std::uniform_int_distribution<int> anyChord(0, static_cast<int>(outline.chords.size()) - 1);
        std::uniform_real_distribution<double> offset(-3.0, 3.0), reachOf(0.05, 4.0);
        for (int query = 0; query < 200; ++query) {
            // Points beside the outline, where the nearest chords lie at about the reach.
            const SDPoint base = PointAtParameter(outline.chords[anyChord(random)], 0.5);
            const SDPoint first{base.x + offset(random), base.y + offset(random)};
            const SDPoint second{first.x + offset(random) / 4, first.y + offset(random) / 4};
            const double reach = reachOf(random);
            EXPECT_TRUE(
                Includes(Visited(tree, first, first, reach), NearerThan(outline.chords, {first}, reach)))
                << outline.name << " query " << query;
            EXPECT_TRUE(Includes(Visited(tree, first, second, reach),
                                 NearerThan(outline.chords, {first, second}, reach)))
                << outline.name << " query " << query;
        }
    }
}

TEST(SleeveTreeTest, AReachLoweredByAVisitStillFindsEveryChordWithinIt) {
    std::mt19937 random(47);
    for (const Outline& outline : Outlines()) {
        const SleeveTree tree(outline.chords);
        std::uniform_int_distribution<int> anyChord(0, static_cast<int>(outline.chords.size()) - 1);
        std::uniform_real_distribution<double> offset(-3.0, 3.0), reachOf(0.05, 4.0), share(0.1, 0.99);
        for (int query = 0; query < 200; ++query) {
            const SDPoint base = PointAtParameter(outline.chords[anyChord(random)], 0.5);
            const SDPoint point{base.x + offset(random), base.y + offset(random)};
            const double reach = reachOf(random), lowered = reach * share(random);
            // The first visit lowers the reach, as the band test does once one of its limits is settled.
            double squaredReach = reach * reach;
            std::set<int> visited;
            tree.SearchNear(point, point, squaredReach, [&](int index) {
                visited.insert(index);
                squaredReach = lowered * lowered;
                return false;
            });
            EXPECT_TRUE(Includes(visited, NearerThan(outline.chords, {point}, lowered)))
                << outline.name << " query " << query;
        }
    }
}

TEST(SleeveTreeTest, BesideAFinelyDividedCurveOnlyTheChordsAtItsFootAreLookedAt) {
    // Points 2 mm inside a circle of radius 10 mm in 20,000 pieces, each at the distance of its foot,
    // in every direction: the diagonal ones are where upright boxes reach farthest inside the curve.
    const std::vector<Chord> chords = ClosedChain(testing::SmallRoundPolygon(20000));
    const SleeveTree tree(chords);
    for (int step = 0; step < 64; ++step) {
        const double angle = 2.0 * M_PI * (step + 0.37) / 64;
        const SDPoint point{8.0 * std::cos(angle), 8.0 * std::sin(angle)};
        const double reach = 2.0 - 1e-6;
        const std::set<int> visited = Visited(tree, point, point, reach);
        EXPECT_TRUE(NearerThan(chords, {point}, reach).empty());
        EXPECT_LE(visited.size(), 16u) << "at " << angle;
    }
}

}  // namespace
}  // namespace pathsmith
