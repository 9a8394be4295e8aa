// The chord primitives: parameters, crossings, line intersections, offsets of points and arcs.
#include "SegmentGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ContourTestKit.h"
#include "Contours.h"

namespace pathsmith {
namespace {

using testing::Points;

std::vector<Chord> ClosedChords(const Points& vertices) {
    std::vector<Chord> chords;
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        chords.push_back({vertices[index], vertices[(index + 1) % vertices.size()]});
    }
    return chords;
}

TEST(SegmentGeometryTest, ParameterSnapsToTheEndsOfTheChord) {
    const Chord unit{{0, 0}, {1, 0}};
    EXPECT_EQ(ParameterOnChord({1.0000005, 0}, unit), 1.0);
    EXPECT_EQ(ParameterOnChord({0.0009, 0.0}, unit), 0.0);
    EXPECT_EQ(ParameterOnChord({-0.0000005, 3.0}, unit), 0.0);
    EXPECT_DOUBLE_EQ(ParameterOnChord({0.25, 7.0}, unit), 0.25);
    EXPECT_DOUBLE_EQ(ParameterOnChord({2.0, 1.0}, unit), 2.0);
}

TEST(SegmentGeometryTest, DistanceToChordClampsToItsEnds) {
    const Chord chord{{0, 0}, {10, 0}};
    SDPoint nearest;
    EXPECT_DOUBLE_EQ(DistanceToChord({5, 3}, chord, &nearest), 3.0);
    EXPECT_DOUBLE_EQ(nearest.x, 5.0);
    EXPECT_DOUBLE_EQ(DistanceToChord({13, 4}, chord, &nearest), 5.0);
    EXPECT_DOUBLE_EQ(nearest.x, 10.0);
}

TEST(SegmentGeometryTest, SquaredDistanceToChordMeasuresToTheNearestPointOfTheChord) {
    struct Case {
        const char* name;
        SDPoint point;
        Chord chord;
        double squared;
    };
    const Case cases[] = {
        {"beside the inside", {5, 3}, {{0, 0}, {10, 0}}, 9.0},
        {"before the start", {-3, 4}, {{0, 0}, {10, 0}}, 25.0},
        {"beyond the end", {13, -4}, {{0, 0}, {10, 0}}, 25.0},
        {"beside a slanted chord", {0, 2}, {{0, 0}, {2, 2}}, 2.0},
        {"beyond a slanted chord's end", {3, 4}, {{2, 2}, {0, 0}}, 5.0},
        {"on the chord", {4, 4}, {{0, 0}, {8, 8}}, 0.0},
        {"a chord of no length", {3, 4}, {{0, 0}, {0, 0}}, 25.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SquaredDistanceToChord(c.point, c.chord), c.squared) << c.name;
        const double distance = DistanceToChord(c.point, c.chord);
        EXPECT_NEAR(SquaredDistanceToChord(c.point, c.chord), distance * distance, 1e-12) << c.name;
    }
}

// The distance checks spare the square root for points clearly beyond the limit and for points well
// within it; each must answer as the rounded distance itself does, at every distance around both
// thresholds and the limit, in every direction, near the origin and far from it, and never for a
// limit below zero.
TEST(SegmentGeometryTest, DistanceChecksAnswerAsTheDistanceDoesAroundTheirThresholds) {
    const double limits[] = {kCoincidence, 2 * kCoincidence, 0.37, 25.0, 0.0, -1.0};
    std::vector<double> shares{0.0, 0.5, 1.2};
    for (const double threshold : {std::sqrt(0.9), 1.0, std::sqrt(1.1)}) {
        shares.insert(shares.end(), {threshold - 1e-9, threshold, threshold + 1e-9});
    }
    const SDPoint origins[] = {{0, 0}, {123.456, -78.9}, {9e5, 9e5}};
    int asked = 0;
    for (const double limit : limits) {
        for (const double share : shares) {
            for (const SDPoint origin : origins) {
                for (int turn = 0; turn < 16; ++turn) {
                    const double angle = turn * M_PI / 8 + 0.01;
                    const double length = share * std::fabs(limit);
                    const SDPoint other{origin.x + length * std::cos(angle),
                                        origin.y + length * std::sin(angle)};
                    const double distance = Distance(origin, other);
                    ASSERT_EQ(WithinDistance(origin, other, limit), distance <= limit)
                        << "limit " << limit << ", share " << share << ", turn " << turn;
                    if (limit == kCoincidence) {
                        ASSERT_EQ(Coincide(origin, other), distance < kCoincidence)
                            << "share " << share << ", turn " << turn;
                    }
                    ++asked;
                }
            }
        }
    }
    EXPECT_EQ(asked, 6 * 12 * 3 * 16);
}

TEST(SegmentGeometryTest, OnlyStrictCrossingsCount) {
    struct Case {
        const char* name;
        Chord a;
        Chord b;
        bool cross;
    };
    const Case cases[] = {
        {"x through the middle", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},
        {"touch at an end", {{0, 0}, {10, 0}}, {{5, 0}, {5, 5}}, false},
        {"shared end point", {{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, false},
        {"collinear overlap", {{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}, false},
        {"parallel", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, false},
        {"vertical through horizontal", {{5, -5}, {5, 5}}, {{0, 0}, {10, 0}}, true},
        {"apart", {{0, 0}, {1, 1}}, {{5, 0}, {6, -1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChordsCross(c.a, c.b), c.cross) << c.name;
        EXPECT_EQ(ChordsCross(c.b, c.a), c.cross) << c.name;
    }
}

TEST(SegmentGeometryTest, LineIntersectionReportsWhereTheLinesMeet) {
    struct Case {
        const char* name;
        Chord a;
        Chord b;
        double t1;
        double t2;
        int caseCode;
    };
    const Case cases[] = {
        {"inside both", {{0, 0}, {10, 0}}, {{5, -5}, {5, 5}}, 0.5, 0.5, 1},
        {"before the second", {{0, 0}, {10, 0}}, {{5, 5}, {5, 10}}, 0.5, -1.0, 2},
        {"after the second", {{0, 0}, {10, 0}}, {{5, -10}, {5, -5}}, 0.5, 2.0, 3},
        {"past the first, before the second", {{0, 0}, {10, 0}}, {{20, 10}, {20, 20}}, 2.0, -1.0, 5},
        {"before the first", {{0, 0}, {10, 0}}, {{-10, -5}, {-10, 5}}, -1.0, 0.5, 7},
        {"shared start points", {{1, 1}, {10, 0}}, {{1, 1}, {5, 5}}, 0.0, 0.0, 1},
        {"end meets start", {{0, 0}, {10, 0}}, {{10.0005, 0}, {20, 5}}, 1.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        LineMeeting meeting;
        ASSERT_TRUE(IntersectLines(c.a, c.b, meeting)) << c.name;
        EXPECT_NEAR(meeting.t1, c.t1, 1e-12) << c.name;
        EXPECT_NEAR(meeting.t2, c.t2, 1e-12) << c.name;
        EXPECT_EQ(meeting.caseCode, c.caseCode) << c.name;
    }
}

// The strict meeting answers as MeetLines with both parameters strictly inside does, with the same
// meeting, whether the lines meet inside both chords, beyond either, at an end within the snap, or
// not at all, for chords from micrometres to metres long.
TEST(SegmentGeometryTest, StrictMeetingIsTheLineMeetingStrictlyInsideBoth) {
    std::mt19937 random(75);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    int inside = 0;
    for (const double size : {2e-3, 0.1, 10.0, 1000.0}) {
        for (int pair = 0; pair < 2000; ++pair) {
            auto point = [&] { return SDPoint{size * coordinate(random), size * coordinate(random)}; };
            const Chord a{point(), point()};
            Chord b{point(), point()};
            if (pair % 4 == 0) {
                b.start = a.end;  // meeting at a shared end
            } else if (pair % 4 == 1) {
                b.start = PointAtParameter(a, 1.0 - 1e-7);  // within the snap of an end
            }
            LineMeeting full, strict;
            const bool meets =
                MeetLines(a, b, full) && full.t1 > 0.0 && full.t1 < 1.0 && full.t2 > 0.0 && full.t2 < 1.0;
            ASSERT_EQ(MeetLinesStrictlyInside(a, b, strict), meets) << "size " << size << ", pair " << pair;
            if (meets) {
                ++inside;
                EXPECT_TRUE(SamePoint(strict.point, full.point) && strict.t1 == full.t1 &&
                            strict.t2 == full.t2 && strict.caseCode == full.caseCode);
            }
        }
    }
    EXPECT_GT(inside, 500);
}

TEST(SegmentGeometryTest, LineIntersectionRefusesParallelAndTinyChords) {
    LineMeeting meeting;
    EXPECT_FALSE(IntersectLines({{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, meeting));
    EXPECT_EQ(meeting.point.x, -1e10);
    EXPECT_FALSE(IntersectLines({{0, 0}, {0.0005, 0}}, {{0, 1}, {0, -1}}, meeting));
}

TEST(SegmentGeometryTest, SharedStartPointsMeetThere) {
    LineMeeting meeting;
    ASSERT_TRUE(IntersectLines({{2, 3}, {10, 3}}, {{2, 3}, {2, 9}}, meeting));
    EXPECT_EQ(meeting.point.x, 2.0);
    EXPECT_EQ(meeting.point.y, 3.0);
    EXPECT_EQ(meeting.t1, 0.0);
    EXPECT_EQ(meeting.t2, 0.0);
}

TEST(SegmentGeometryTest, OffsetPointsMoveToTheChosenHand) {
    struct Case {
        const char* name;
        Chord chord;
        bool left;
        SDPoint start;
        SDPoint end;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"rightwards, left", {{0, 0}, {10, 0}}, true, {0, 2}, {10, 2}},
        {"rightwards, right", {{0, 0}, {10, 0}}, false, {0, -2}, {10, -2}},
        {"upwards, left", {{0, 0}, {0, 10}}, true, {-2, 0}, {-2, 10}},
        {"downwards, left", {{0, 10}, {0, 0}}, true, {2, 10}, {2, 0}},
        {"rising diagonal, left", {{0, 0}, {1, 1}}, true, {-2 * h, 2 * h}, {1 - 2 * h, 1 + 2 * h}},
        {"falling diagonal, left", {{0, 0}, {1, -1}}, true, {2 * h, 2 * h}, {1 + 2 * h, -1 + 2 * h}},
        {"falling diagonal, right", {{0, 0}, {1, -1}}, false, {-2 * h, -2 * h}, {1 - 2 * h, -1 - 2 * h}},
    };
    for (const Case& c : cases) {
        const Chord offset = OffsetChord(c.chord, 2.0, c.left);
        const SDPoint start = offset.start, end = offset.end;
        EXPECT_NEAR(start.x, c.start.x, 1e-12) << c.name;
        EXPECT_NEAR(start.y, c.start.y, 1e-12) << c.name;
        EXPECT_NEAR(end.x, c.end.x, 1e-12) << c.name;
        EXPECT_NEAR(end.y, c.end.y, 1e-12) << c.name;
    }
    const Chord degenerate = OffsetChord({{3, 3}, {3, 3}}, 2.0, true);
    EXPECT_EQ(degenerate.start.x, 0.0);
    EXPECT_EQ(degenerate.start.y, 0.0);
}

TEST(SegmentGeometryTest, SignedAnglesArePositiveCounterClockwise) {
    EXPECT_NEAR(SignedAngle({1, 0}, {0, 1}, {0, 0}), M_PI / 2, 1e-12);
    EXPECT_NEAR(SignedAngle({0, 1}, {1, 0}, {0, 0}), -M_PI / 2, 1e-12);
    EXPECT_EQ(SignedAngle({1, 0}, {0, 0}, {0, 0}), 0.0);
    EXPECT_EQ(SignedAngle({0, 0}, {1, 0}, {0, 0}), 0.0);
}

TEST(SegmentGeometryTest, ArcChordsStayWithinTheChordError) {
    for (const double radius : {0.02, 0.5, 3.0, 250.0}) {
        std::vector<SDPoint> arc;
        AppendArcPoints({1, 2}, radius, ArcStepAngle(radius), 0.3, 0.3 + 2.5, arc);
        ASSERT_GE(arc.size(), 2u);
        EXPECT_NEAR(arc.back().x, 1 + radius * std::cos(2.8), 1e-12);
        for (std::size_t index = 0; index + 1 < arc.size(); ++index) {
            const SDPoint middle{(arc[index].x + arc[index + 1].x) / 2,
                                 (arc[index].y + arc[index + 1].y) / 2};
            EXPECT_LE(radius - Distance(middle, {1, 2}), kArcChordError + 1e-9) << radius;
        }
    }
}

TEST(SegmentGeometryTest, SelfCrossingOfContours) {
    EXPECT_FALSE(ContourCrossesItself(ClosedChords(testing::Rectangle(0, 0, 10, 10))));
    EXPECT_TRUE(ContourCrossesItself(ClosedChords({{0, 0}, {10, 10}, {10, 0}, {0, 10}})));
    // Touching back at a vertex is no crossing.
    EXPECT_FALSE(ContourCrossesItself(ClosedChords({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}})));
    // An open zigzag whose last leg crosses its first.
    EXPECT_TRUE(
        ContourCrossesItself(std::vector<Chord>{{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, {{10, 5}, {5, -5}}}));
    EXPECT_FALSE(ContourCrossesItself(ClosedChords(testing::NotchedCircle(50, 3, 40, 4000))));
}

}  // namespace
}  // namespace pathsmith
