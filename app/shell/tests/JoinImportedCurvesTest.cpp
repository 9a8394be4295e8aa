#include "JoinImportedCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "ElementBuilders.h"
#include "ImportStaging.h"
#include "ListNodes.h"
#include "LoopClosing.h"
#include "RectMath.h"

namespace {

bool Joinable(const CCadElement* element) {
    return element->typeCode == kCurveElement && static_cast<const CCadCurve*>(element)->closed == 0 &&
           static_cast<const CCadCurve*>(element)->pathList.IsEmpty() == 0;
}

SDPoint StartOf(const CCadCurve& curve) {
    return curve.pathList.head->next->value.start;
}
SDPoint EndOf(const CCadCurve& curve) {
    return curve.pathList.head->prev->value.end;
}

// The larger coordinate difference, by which import ends meet.
double Gap(SDPoint p, SDPoint q) {
    return std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y));
}

// The reference: every open A, in list order, searches every other open curve of its colour again after
// each join and takes the one whose end lies nearest to one of A's ends (the earlier one on a tie, the
// pairs tried in the order of the end-match codes); a joined A that is a loop closes once nothing goes on
// from its ends nearer than its other end.
void PlainJoin(CDbList<CCadElement*>& staging, double tolerance) {
    std::vector<CCadElement*> holding;
    for (auto* a = staging.head->next; a != staging.head;) {
        if (!Joinable(a->value)) {
            holding.push_back(a->value);
            auto* next = a->next;
            UnlinkNode(staging, a);
            a = next;
            continue;
        }
        auto* curve = static_cast<CCadCurve*>(a->value);
        bool joined = false;
        while (curve->closed == 0) {
            const CCadRect grown = GrownNormalised(curve->rect, tolerance);
            const SDPoint start = StartOf(*curve), end = EndOf(*curve);
            decltype(a) nearest = nullptr;
            std::uint16_t code = 0;
            double nearestGap = 0.0;
            for (auto* b = staging.head->next; b != staging.head; b = b->next) {
                if (b == a || b->value->color != curve->color || !Joinable(b->value)) {
                    continue;
                }
                const auto* other = static_cast<const CCadCurve*>(b->value);
                CCadRect otherRect = other->rect;
                otherRect.Normalize();
                if (!otherRect.Meets(grown)) {
                    continue;
                }
                const double gaps[] = {Gap(start, StartOf(*other)), Gap(start, EndOf(*other)),
                                       Gap(end, StartOf(*other)), Gap(end, EndOf(*other))};
                for (int k = 0; k < 4; ++k) {
                    if (gaps[k] <= tolerance && (nearest == nullptr || gaps[k] < nearestGap)) {
                        nearest = b;
                        code = static_cast<std::uint16_t>(k + 1);
                        nearestGap = gaps[k];
                    }
                }
            }
            // Closing waits for every piece that goes on nearer than the curve's own other end.
            const double endsGap = std::hypot(end.x - start.x, end.y - start.y);
            if (joined && (nearest == nullptr || !(nearestGap < endsGap))) {
                CloseIfLoop(*curve, tolerance);
                if (curve->closed != 0) {
                    break;
                }
            }
            if (nearest == nullptr) {
                break;
            }
            auto* other = static_cast<CCadCurve*>(nearest->value);
            CCadRect otherRect = other->rect;
            otherRect.Normalize();
            CCadMgr::JoinCurves(curve, other, code, 0.0);
            CCadRect joinedRect = GrownNormalised(curve->rect, 0.0);
            joinedRect.x1 = std::min(joinedRect.x1, otherRect.x1);
            joinedRect.y1 = std::min(joinedRect.y1, otherRect.y1);
            joinedRect.x2 = std::max(joinedRect.x2, otherRect.x2);
            joinedRect.y2 = std::max(joinedRect.y2, otherRect.y2);
            curve->rect = joinedRect;
            delete other;
            UnlinkNode(staging, nearest);
            joined = true;
        }
        auto* next = a->next;
        if (curve->closed != 0) {
            holding.push_back(curve);
            UnlinkNode(staging, a);
        }
        a = next;
    }
    for (CCadElement* element : holding) {
        staging.AddTail(element);
    }
}

// A random drawing whose curve ends come from `point`; some curves are closed or empty and some
// elements are points.
void FillRandom(CImportStaging& staging, std::mt19937& random, const std::function<SDPoint()>& point,
                int elementCount = 300) {
    std::uniform_int_distribution<int> lattice(0, 12), kind(0, 19), colour(0, 2), segments(1, 3);
    for (int id = 0; id < elementCount; ++id) {
        const int which = kind(random);
        std::unique_ptr<CCadElement> element;
        if (which == 0) {
            element = MakePoint(lattice(random), lattice(random));
        } else if (which == 1) {
            element = std::make_unique<CCadCurve>();
        } else {
            std::vector<SDPoint> points;
            for (int k = segments(random); k >= 0; --k) {
                points.push_back(point());
            }
            element = MakeCurve(points, which == 2);
        }
        element->color = static_cast<std::uint32_t>(colour(random));
        element->name = std::to_string(id);
        staging.elements.AddTail(element.release());
    }
}

// Ends on a 1 mm lattice, shaken by up to 0.08 mm, so that many ends meet within the tolerances tried.
void FillRandom(CImportStaging& staging, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lattice(0, 12);
    std::uniform_real_distribution<double> shake(-0.08, 0.08);
    FillRandom(staging, random, [&] {
        return SDPoint{lattice(random) + shake(random), lattice(random) + shake(random)};
    });
}

// Ends far from the origin on the half-millimetre edges of the search grid's cells, or the tolerance
// (a hair less or more) away from them: pairs whose rounded distance is just within the tolerance lie
// in neighbouring cells.
void FillAtCellEdges(CImportStaging& staging, unsigned seed, double tolerance) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lattice(0, 8), offset(0, 4);
    const double offsets[] = {0.0, tolerance, -tolerance, tolerance * (1 - 1e-15), tolerance * (1 + 1e-15)};
    const auto coordinate = [&] { return 98765.0 + lattice(random) * 0.5 + offsets[offset(random)]; };
    FillRandom(staging, random, [&] { return SDPoint{coordinate(), coordinate()}; });
}

// The list as text: each element's name, closed flag, every coordinate and joint kind, exactly.
std::vector<std::string> Describe(const CDbList<CCadElement*>& list) {
    std::vector<std::string> lines;
    for (CCadElement* element : Elements(list)) {
        std::string line = element->name + " c" + std::to_string(element->color);
        if (element->typeCode == kCurveElement) {
            const auto* curve = static_cast<const CCadCurve*>(element);
            line += curve->closed != 0 ? " closed" : " open";
            char text[96];
            for (const CFileLine& segment : cutrix::testing::Records(curve->pathList)) {
                std::snprintf(text, sizeof text, " %a,%a>%a,%a j%d/%d", segment.start.x, segment.start.y,
                              segment.end.x, segment.end.y, segment.startJoint, segment.endJoint);
                line += text;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(JoinImportedCurvesTest, GridMakesTheJoinsOfThePlainWalkInItsOrder) {
    for (double tolerance : {0.0, 0.05, 0.1, 0.5, 3.0}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            CImportStaging indexed, plain;
            FillRandom(indexed, seed);
            FillRandom(plain, seed);
            JoinImportedCurves(indexed.elements, tolerance);
            PlainJoin(plain.elements, tolerance);
            ASSERT_EQ(Describe(indexed.elements), Describe(plain.elements))
                << "tolerance " << tolerance << ", seed " << seed;
            if (tolerance >= 0.1) {
                EXPECT_LT(indexed.elements.GetCount(), 250) << "too few joins to compare";
            }
        }
    }
}

// A drawing large enough that the curves' ends are read on several threads.
TEST(JoinImportedCurvesTest, ALargeDrawingJoinsAsInThePlainWalk) {
    constexpr int kElements = 6000;
    CImportStaging indexed, plain;
    for (CImportStaging* staging : {&indexed, &plain}) {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> lattice(0, 60);
        std::uniform_real_distribution<double> shake(-0.08, 0.08);
        FillRandom(*staging, random, [&] {
            return SDPoint{lattice(random) * 0.5 + shake(random), lattice(random) * 0.5 + shake(random)};
        }, kElements);
    }
    JoinImportedCurves(indexed.elements, 0.1);
    PlainJoin(plain.elements, 0.1);
    const std::vector<std::string> joined = Describe(indexed.elements);
    EXPECT_LT(joined.size(), kElements * 19u / 20u) << "too few joins to compare: " << joined.size();
    ASSERT_EQ(joined, Describe(plain.elements));
}

TEST(JoinImportedCurvesTest, EndsJustWithinTheToleranceAcrossCellEdgesJoinAsInThePlainWalk) {
    for (double tolerance : {0.1, 0.25, 0.5, 0.7}) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            CImportStaging indexed, plain;
            FillAtCellEdges(indexed, seed, tolerance);
            FillAtCellEdges(plain, seed, tolerance);
            JoinImportedCurves(indexed.elements, tolerance);
            PlainJoin(plain.elements, tolerance);
            ASSERT_EQ(Describe(indexed.elements), Describe(plain.elements))
                << "tolerance " << tolerance << ", seed " << seed;
        }
    }
}

TEST(JoinImportedCurvesTest, AChainListedOutOfOrderJoinsWhole) {
    // Listed c, a, b: c takes b, whose other end then meets a, although a lies before c in the list.
    //   a (0,0)-(1,0)   b (1,0)-(2,0)   c (2,0)-(3,0)
    CImportStaging staging;
    for (auto points : {std::vector<SDPoint>{{2, 0}, {3, 0}}, std::vector<SDPoint>{{0, 0}, {1, 0}},
                        std::vector<SDPoint>{{1, 0}, {2, 0}}}) {
        staging.elements.AddTail(MakeCurve(points).release());
    }
    JoinImportedCurves(staging.elements, 0.01);
    ASSERT_EQ(staging.elements.GetCount(), 1);
    const auto* joined = static_cast<const CCadCurve*>(staging.elements.head->next->value);
    EXPECT_EQ(joined->pathList.GetCount(), 3);
    cutrix::testing::ExpectChained(cutrix::testing::Records(joined->pathList));
}

// The points of an open outline divided into pieces of `length` mm: the heading swings to and fro, so
// the outline bends both ways yet never comes back near itself.
std::vector<SDPoint> Meander(int pieces, double length) {
    std::vector<SDPoint> points{{5.0, 7.0}};
    for (int k = 0; k < pieces; ++k) {
        const double heading = 1.2 * std::sin(6.0 * std::numbers::pi * k / pieces);
        points.push_back(
            {points.back().x + length * std::cos(heading), points.back().y + length * std::sin(heading)});
    }
    return points;
}

// Each piece of the outline as a curve of its own, in a shuffled order, every third one drawn backwards.
void AddShuffledPieces(CImportStaging& staging, const std::vector<SDPoint>& points, unsigned seed) {
    std::vector<std::size_t> order(points.size() - 1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t k : order) {
        const SDPoint from = points[k], to = points[k + 1];
        staging.elements.AddTail(
            MakeCurve(k % 3 == 0 ? std::vector<SDPoint>{to, from} : std::vector<SDPoint>{from, to})
                .release());
    }
}

// The curve's points in drawing order, turned to run the way `like` runs.
std::vector<SDPoint> PointsOf(const CCadCurve& curve, const std::vector<SDPoint>& like) {
    std::vector<SDPoint> points{StartOf(curve)};
    for (const CFileLine& segment : cutrix::testing::Records(curve.pathList)) {
        points.push_back(segment.end);
    }
    if (points.front().x != like.front().x || points.front().y != like.front().y) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

bool SamePoints(const std::vector<SDPoint>& a, const std::vector<SDPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](SDPoint p, SDPoint q) { return p.x == q.x && p.y == q.y; });
}

// Pieces shorter than the tolerance: each run of a few of them lies within the tolerance of its start,
// so its ends "met" and it was closed with a chord; and the first piece met within the tolerance was
// taken, not the one that follows, its end snapped onto the run's. The outline must come back whole,
// open, every point where it was.
TEST(JoinImportedCurvesTest, PiecesShorterThanTheToleranceWereClosedIntoLoops) {
    struct Case {
        int pieces;
        double length, tolerance;
    };
    for (const Case& c :
         {Case{200, 0.01, 0.1}, Case{200, 0.01, 3.0}, Case{300, 0.5, 3.0}, Case{2000, 0.01, 0.1}}) {
        SCOPED_TRACE(std::to_string(c.pieces) + " pieces of " + std::to_string(c.length) + " mm, tolerance " +
                     std::to_string(c.tolerance));
        const std::vector<SDPoint> outline = Meander(c.pieces, c.length);
        CImportStaging staging;
        AddShuffledPieces(staging, outline, 11);
        JoinImportedCurves(staging.elements, c.tolerance);
        ASSERT_EQ(staging.elements.GetCount(), 1);
        const auto& joined = *static_cast<const CCadCurve*>(staging.elements.head->next->value);
        EXPECT_EQ(joined.closed, 0);
        EXPECT_TRUE(SamePoints(PointsOf(joined, outline), outline));
    }
}

// A real outline whose last end stops 0.05 mm short of its first start is a loop, whatever its pieces'
// length: the letter P (its bowl's inner edge left out) as 1 mm and as 0.01 mm pieces.
TEST(JoinImportedCurvesTest, AnExplodedLetterStillClosesIntoOneLoop) {
    const std::vector<SDPoint> corners = {{0, 0},  {0, 20}, {9, 20}, {12, 17}, {12, 13},
                                          {9, 10}, {3, 10}, {3, 0},  {0.05, 0}};
    for (double length : {1.0, 0.01}) {
        std::vector<SDPoint> points{corners.front()};
        for (std::size_t k = 1; k < corners.size(); ++k) {
            const SDPoint from = corners[k - 1], to = corners[k];
            const int steps =
                std::max(1, static_cast<int>(std::lround(std::hypot(to.x - from.x, to.y - from.y) / length)));
            for (int step = 1; step <= steps; ++step) {
                points.push_back(
                    {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
            }
        }
        CImportStaging staging;
        AddShuffledPieces(staging, points, 5);
        JoinImportedCurves(staging.elements, 0.1);
        ASSERT_EQ(staging.elements.GetCount(), 1) << length;
        const auto& letter = *static_cast<const CCadCurve*>(staging.elements.head->next->value);
        EXPECT_EQ(letter.closed, 1) << length;
        EXPECT_EQ(letter.pathList.GetCount(), static_cast<int>(points.size()))
            << "the pieces and one closing line";
    }
}

}  // namespace
