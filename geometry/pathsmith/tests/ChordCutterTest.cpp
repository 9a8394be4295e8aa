// The cutter on a small closed chain with one crossing: chords left out of the cut stand whole in
// chain order, neither cut nor cutting, so that the chain still closes for the windings; links are cut
// by other chords but not at each other. An end that comes near a chord's inside cuts it only where it
// comes near for the chord's length. A convex chain, cut testing only neighbours where it runs round
// clearly, gives the very pieces of the full search, and is searched in full where it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ChordCutter.h"
#include "SegmentGeometry.h"

namespace pathsmith {
namespace {

// A closed chain of four chords whose third crosses the first at (6, 0).
ScratchVector<Chord> ChainCrossingItself() {
    const SDPoint a{0, 0}, b{10, 0}, c{10, 10}, d{4, -5};
    return {{a, b}, {b, c}, {c, d}, {d, a}};
}

bool ClosesInOrder(const CutChain& cut) {
    for (std::size_t index = 0; index < cut.pieces.size(); ++index) {
        const SDPoint end = cut.pieces[index].end;
        const SDPoint next = cut.pieces[(index + 1) % cut.pieces.size()].start;
        if (end.x != next.x || end.y != next.y) {
            return false;
        }
    }
    return true;
}

TEST(ChordCutterTest, LeftOutChordsStandWholeAndLinksAreNotCutAtEachOther) {
    constexpr char kOut = kStandsWhole;
    struct Case {
        const char* name;
        std::vector<char> parts;
        std::vector<int> sources;    // of the pieces, in order
        std::vector<char> standing;  // which pieces are left-out chords
        std::vector<char> goingOn;   // which pieces go on from the one before with nothing else there
    };
    const Case cases[] = {
        {"nothing left out", {}, {0, 0, 1, 2, 2, 3}, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 1}},
        {"the crossing chord left out", {0, 0, kOut, 0}, {0, 1, 2, 3}, {0, 0, 1, 0}, {0, 1, 0, 0}},
        {"the crossed chord left out", {kOut, 0, 0, 0}, {0, 1, 2, 3}, {1, 0, 0, 0}, {0, 0, 1, 1}},
        {"a chord that crosses nothing left out",
         {0, kOut, 0, 0},
         {0, 0, 1, 2, 2, 3},
         {0, 0, 1, 0, 0, 0},
         {0, 0, 0, 0, 0, 1}},
        {"both crossing chords links", {kLink, 0, kLink, 0}, {0, 1, 2, 3}, {0, 0, 0, 0}, {0, 1, 1, 1}},
        {"a link crossing a chord that takes part",
         {0, 0, kLink, 0},
         {0, 0, 1, 2, 2, 3},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 1, 1, 0, 1}},
    };
    const ScratchVector<Chord> chain = ChainCrossingItself();
    for (const Case& c : cases) {
        const CutChain cut = CutWhereChordsMeet(chain, c.parts);
        EXPECT_EQ(std::vector<int>(cut.sources.begin(), cut.sources.end()), c.sources) << c.name;
        EXPECT_EQ(std::vector<char>(cut.leftOut.begin(), cut.leftOut.end()), c.standing) << c.name;
        EXPECT_EQ(std::vector<char>(cut.goesOn.begin(), cut.goesOn.end()), c.goingOn) << c.name;
        EXPECT_TRUE(ClosesInOrder(cut)) << c.name;
        EXPECT_FALSE(cut.runsClear) << c.name;
    }
}

TEST(ChordCutterTest, TheCrossingIsOnePointSharedByBothChords) {
    const CutChain cut = CutWhereChordsMeet(ChainCrossingItself());
    ASSERT_EQ(cut.pieces.size(), 6u);
    EXPECT_DOUBLE_EQ(cut.pieces[0].end.x, 6.0);
    EXPECT_DOUBLE_EQ(cut.pieces[0].end.y, 0.0);
    EXPECT_EQ(cut.pieces[0].end.x, cut.pieces[3].end.x);
    EXPECT_EQ(cut.pieces[0].end.y, cut.pieces[3].end.y);
}

// A figure eight drawn through one vertex twice, and a chain whose vertex touches another chord: no
// cut marks the junction, yet the chain meets itself there, so no piece goes on across it.
TEST(ChordCutterTest, NoPieceGoesOnAcrossAJunctionThatAnotherChordMeets) {
    const SDPoint o{0, 0};
    const ScratchVector<Chord> eight{{o, {5, 5}},   {{5, 5}, {5, 0}},    {{5, 0}, o},
                                     {o, {-5, -5}}, {{-5, -5}, {-5, 0}}, {{-5, 0}, o}};
    const CutChain throughItself = CutWhereChordsMeet(eight);
    EXPECT_EQ(std::vector<char>(throughItself.goesOn.begin(), throughItself.goesOn.end()),
              (std::vector<char>{0, 1, 1, 0, 1, 1}));
    // The third chord's end lies on the inside of the first.
    const ScratchVector<Chord> touching{
        {{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {5, 0}}, {{5, 0}, {0, 5}}, {{0, 5}, {0, 0}}};
    const CutChain touched = CutWhereChordsMeet(touching);
    EXPECT_EQ(std::vector<int>(touched.sources.begin(), touched.sources.end()),
              (std::vector<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(std::vector<char>(touched.goesOn.begin(), touched.goesOn.end()),
              (std::vector<char>{0, 0, 1, 1, 0, 1}));
}

// A closed chain whose fourth vertex comes down to just above the middle of its first chord, of the
// given length, without reaching it. An end that near a chord's inside cuts the chord there, at the
// end, and so bends its pieces: off a chord of a few micrometres a bend of a micrometre would turn
// them sideways, so there the end must come within a quarter of the chord.
TEST(ChordCutterTest, AnEndCutsAChordItComesNearOnlyWhenNearForTheChordsLength) {
    struct Case {
        const char* name;
        double length;
        double gap;
        bool cuts;
    };
    const Case cases[] = {
        {"a chord of 10 mm, the end 0.9 um above it", 10.0, 0.9e-3, true},
        {"a chord of 3 um, the end 0.5 um above it", 3e-3, 0.5e-3, true},
        {"a chord of 3 um, the end 0.9 um above it", 3e-3, 0.9e-3, false},
    };
    for (const Case& c : cases) {
        const double l = c.length;
        const SDPoint a{0, 0}, b{l, 0}, top{l, l}, near{l / 2, c.gap}, left{0, l};
        const CutChain cut = CutWhereChordsMeet({{a, b}, {b, top}, {top, near}, {near, left}, {left, a}});
        const std::vector<int> sources(cut.sources.begin(), cut.sources.end());
        EXPECT_EQ(sources, c.cuts ? (std::vector<int>{0, 0, 1, 2, 3, 4}) : (std::vector<int>{0, 1, 2, 3, 4}))
            << c.name;
        if (c.cuts && cut.pieces.size() == 6) {
            EXPECT_TRUE(SamePoint(cut.pieces[0].end, near)) << c.name;
        }
    }
}


// An end beside a slanted chord near one of its ends lies outside the chord's box while within the
// touch tolerance of its inside: the touch search, which passes by ends far off the box, must still
// find it, near the origin and a hundred metres away alike. The end lies 0.6 um back from the chord's
// end along it, so that it coincides with neither end, and `gap` beside it; the chord that ends there
// comes straight in from beside the slanted one.
TEST(ChordCutterTest, AnEndBesideASlantedChordOutsideItsBoxStillCutsIt) {
    struct Case {
        const char* name;
        double origin;
        double gap;
        bool cuts;
    };
    const Case cases[] = {
        {"near the origin, 0.9 um beside", 0.0, 0.9e-3, true},
        {"near the origin, 1.1 um beside", 0.0, 1.1e-3, false},
        {"100 m away, 0.9 um beside", 1e5, 0.9e-3, true},
        {"100 m away, 1.1 um beside", 1e5, 1.1e-3, false},
    };
    const double along = std::sqrt(0.5);  // the slanted chord runs along (along, along)
    for (const Case& c : cases) {
        const SDPoint a{c.origin, c.origin}, b{c.origin + 10.0, c.origin + 10.0};
        const SDPoint near{b.x - (0.6e-3 + c.gap) * along, b.y + (c.gap - 0.6e-3) * along};
        const SDPoint beside{near.x - 5.0 * along, near.y + 5.0 * along};
        const SDPoint farther{beside.x + 5.0, beside.y};
        ASSERT_GT(near.y, b.y) << c.name << ": the end must lie outside the chord's box";
        const CutChain cut = CutWhereChordsMeet({{a, b}, {farther, beside}, {beside, near}});
        const std::vector<int> sources(cut.sources.begin(), cut.sources.end());
        EXPECT_EQ(sources, c.cuts ? (std::vector<int>{0, 0, 1, 2}) : (std::vector<int>{0, 1, 2})) << c.name;
        if (c.cuts && cut.pieces.size() == 4) {
            EXPECT_TRUE(SamePoint(cut.pieces[0].end, near)) << c.name;
        }
    }
}

// A regular polygon of `count` sides and the given radius round the origin, as a closed chain,
// counter-clockwise unless `clockwise`.
ScratchVector<Chord> RegularPolygon(int count, double radius, bool clockwise = false) {
    ScratchVector<SDPoint> points;
    for (int index = 0; index < count; ++index) {
        const double angle = (clockwise ? -2.0 : 2.0) * M_PI * index / count + 0.1;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    ScratchVector<Chord> chain;
    for (int index = 0; index < count; ++index) {
        chain.push_back({points[index], points[(index + 1) % count]});
    }
    return chain;
}

ScratchVector<Chord> ChainThrough(const std::vector<SDPoint>& points) {
    ScratchVector<Chord> chain;
    for (std::size_t index = 0; index < points.size(); ++index) {
        chain.push_back({points[index], points[(index + 1) % points.size()]});
    }
    return chain;
}

TEST(ChordCutterTest, AConvexChainIsCutAsTheFullSearchCutsIt) {
    const struct {
        std::string name;
        ScratchVector<Chord> chain;
        bool outerToTheLeft;
        bool cut = false;  // the full search cuts some chord
    } cases[] = {
        {"clear polygon, counter-clockwise", RegularPolygon(96, 5.5), false},
        {"clear polygon, clockwise", RegularPolygon(96, 5.5, true), true},
        {"clear polygon asked with its outer side on the wrong hand", RegularPolygon(96, 5.5), true},
        {"polygon of chords a few micrometres long", RegularPolygon(2000, 1.0), false},
        {"sliver whose sides pass 1.5 micrometres apart", ChainThrough({{0, 0}, {10, 0}, {10, 0.0015}, {0, 0.0015}}),
         false},
        {"sliver whose top vertex touches the bottom side",
         ChainThrough({{0, 0}, {10, 0}, {10, 0.0004}, {5, 0.0008}, {0, 0.0004}}), false, true},
        {"far from the origin", ChainThrough({{9e5, 9e5}, {9e5 + 3, 9e5}, {9e5 + 3, 9e5 + 2}, {9e5, 9e5 + 2}}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CutChain searched = CutWhereChordsMeet(c.chain);
        const CutChain convex = CutConvexChainWhereChordsMeet(c.chain, c.outerToTheLeft);
        EXPECT_EQ(searched.pieces.size() > c.chain.size(), c.cut);
        ASSERT_EQ(convex.pieces.size(), searched.pieces.size());
        for (std::size_t index = 0; index < searched.pieces.size(); ++index) {
            EXPECT_TRUE(SamePoint(convex.pieces[index].start, searched.pieces[index].start) &&
                        SamePoint(convex.pieces[index].end, searched.pieces[index].end))
                << "piece " << index;
        }
        EXPECT_EQ(convex.sources, searched.sources);
        EXPECT_EQ(convex.leftOut, searched.leftOut);
        EXPECT_EQ(convex.goesOn, searched.goesOn);
        EXPECT_EQ(convex.startsApart, searched.startsApart);
        EXPECT_EQ(convex.runsClear, searched.runsClear);
    }
}

}  // namespace
}  // namespace pathsmith
