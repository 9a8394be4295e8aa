// CCadMgr: joining open curves whose ends meet, and the grid search giving the walk's merges exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "CadMgrFixture.h"
#include "CombineWalk.h"
#include "Progress.h"

namespace {

// The walk over the whole selection first, then the end index of CombineCurves that must match it.
using Combine = void (*)(CCadMgr& manager, double tolerance);
const Combine kWalkThenIndex[] = {
    [](CCadMgr& manager, double tolerance) { model::testing::CombineCurvesByWalk(manager, tolerance, 0, 1); },
    [](CCadMgr& manager, double tolerance) { manager.CombineCurves(tolerance, 0, 1); },
};

class Merging : public CadMgrFixture {
  protected:
    CCadCurve* SelectPolyline(const std::vector<SDPoint>& points, std::uint32_t color = 0) {
        CCadCurve* curve = Add(MakeCurve(points), color);
        manager->AddToSelection(curve);
        return curve;
    }
    static int Segments(const CCadElement* element) {
        return static_cast<const CCadCurve*>(element)->pathList.GetCount();
    }
};

TEST(EndMatch, FirstMeetingPairByTheLargerDifference) {
    EXPECT_EQ(CCadMgr::GetEndMatch(0, 0, 10, 0, 0, 0, 10, 0, 0.1), 1);
    EXPECT_EQ(CCadMgr::GetEndMatch(0, 0, 10, 0, 10.1, 0.1, 20, 0, 0.1), 3);
    EXPECT_EQ(CCadMgr::GetEndMatch(0, 0, 10, 0, 10.2, 0, 20, 0, 0.1), 0);
}

TEST_F(Merging, CloseEndsSnapAndFartherOnesAreBridged) {
    struct Case {
        double gap, tolerance;
        int segments;
    };
    for (const Case& c : std::vector<Case>{{0.05, 0.1, 2}, {0.3, 0.5, 3}, {0.3, 0.1, 1}}) {
        manager->DeleteAll();
        SelectPolyline({{0, 0}, {10, 0}});
        SelectPolyline({{10 + c.gap, 0}, {20, 5}});
        manager->CombineCurves(c.tolerance, 0, 1);
        EXPECT_EQ(Segments(Elements()[0]), c.segments) << c.gap;
        EXPECT_EQ(Elements().size(), c.segments == 1 ? 2u : 1u) << c.gap;
    }
}

TEST_F(Merging, BothPairsMeetingUsesEndToEndAndColoursStayApart) {
    CCadCurve* a = SelectPolyline({{0, 0}, {10, 0}});
    SelectPolyline({{0, 0}, {5, 5}, {10, 0}});
    SelectPolyline({{10, 0}, {20, 0}}, 0xFF0000);
    manager->closingTolerance = 0.0;  // keep the loop open to read its order
    manager->CombineCurves(0.1, 0, 1);
    ASSERT_EQ(Elements().size(), 2u);
    // Code 4: A runs on into the reversed B.
    EXPECT_DOUBLE_EQ(a->pathList.head->next->next->value.end.x, 5.0);
    EXPECT_EQ(manager->ElementCount(kCurveElement), 2);
}

TEST_F(Merging, ATriangleOfMatchingEndsClosesItself) {
    SelectPolyline({{0, 0}, {10, 0}});
    SelectPolyline({{10, 0.05}, {5, 8}});
    SelectPolyline({{5, 8}, {0, 0.05}});
    manager->CombineCurves(0.1, 0.2, 0.5);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(static_cast<CCadCurve*>(Elements()[0])->closed, 1);
    EXPECT_DOUBLE_EQ(ProgressRatio, 0.7);
}

// The selection was measured as each merged piece left it, before the growing curve was measured again:
// its rectangle missed the last piece joined.
TEST_F(Merging, SelectionRectangleLeftOutTheLastMergedPiece) {
    for (const Combine combine : kWalkThenIndex) {
        manager->DeleteAll();
        SelectPolyline({{0, 0}, {10, 0}});
        SelectPolyline({{10, 0}, {20, 5}});
        combine(*manager, 0.1);
        ASSERT_EQ(Elements().size(), 1u);
        EXPECT_DOUBLE_EQ(manager->selectionRect.x2, 20.0);
        EXPECT_DOUBLE_EQ(manager->selectionRect.y2, 5.0);
    }
}

// An open outline cut into pieces of `length` mm, shuffled, every third piece drawn backwards, each piece
// selected. Returns the outline's points in order.
std::vector<SDPoint> SelectShuffledMeander(CCadMgr& manager, int pieces, double length) {
    std::vector<SDPoint> points{{5.0, 7.0}};
    for (int k = 0; k < pieces; ++k) {
        const double heading = 1.2 * std::sin(6.0 * std::numbers::pi * k / pieces);
        points.push_back(
            {points.back().x + length * std::cos(heading), points.back().y + length * std::sin(heading)});
    }
    std::vector<int> order(static_cast<std::size_t>(pieces));
    for (int k = 0; k < pieces; ++k) {
        order[static_cast<std::size_t>(k)] = k;
    }
    std::mt19937 random(3);
    std::shuffle(order.begin(), order.end(), random);
    for (int k : order) {
        const SDPoint from = points[static_cast<std::size_t>(k)],
                      to = points[static_cast<std::size_t>(k) + 1];
        auto curve = k % 3 == 0 ? MakeCurve({to, from}) : MakeCurve({from, to});
        CCadCurve* added = curve.get();
        manager.AddElement(curve.release());
        manager.AddToSelection(added);
    }
    return points;
}

// Pieces shorter than the tolerance: the merge took the highest code within the tolerance, which for such
// a piece is its far end, and snapped it back onto the growing curve (a point lost, a piece folded onto
// itself); a run within the tolerance of its start was closed. The outline must come back whole and open.
TEST(MergeSearch, PiecesShorterThanTheToleranceLostTheirPointsAndClosed) {
    for (const Combine combine : kWalkThenIndex) {
        for (double tolerance : {0.1, 1.0}) {
            auto manager = std::make_unique<CCadMgr>();
            const std::vector<SDPoint> outline = SelectShuffledMeander(*manager, 200, 0.01);
            combine(*manager, tolerance);
            ASSERT_EQ(manager->elementList.GetCount(), 1) << tolerance;
            const auto& joined = *static_cast<const CCadCurve*>(manager->elementList.head->next->value);
            EXPECT_EQ(joined.closed, 0);
            std::vector<SDPoint> points{joined.pathList.head->next->value.start};
            for (auto* s = joined.pathList.head->next; s != joined.pathList.head; s = s->next) {
                points.push_back(s->value.end);
            }
            if (points.front().x != outline.front().x || points.front().y != outline.front().y) {
                std::reverse(points.begin(), points.end());
            }
            ASSERT_EQ(points.size(), outline.size()) << tolerance;
            for (std::size_t k = 0; k < points.size(); ++k) {
                ASSERT_TRUE(points[k].x == outline[k].x && points[k].y == outline[k].y) << "point " << k;
            }
            EXPECT_DOUBLE_EQ(manager->selectionRect.x1, joined.rect.x1);
        }
    }
}

// A real loop of pieces shorter than the tolerance: the letter P (its bowl's inner edge left out) in
// pieces of 0.05 mm, its last end 0.05 mm short of its first start. Near that gap the loop's last pieces lie within the closing
// tolerance of both ends too; the loop closes once, whole, with its one closing line.
TEST(MergeSearch, AFinelyDividedLetterClosesWholeIntoOneLoop) {
    const std::vector<SDPoint> corners = {{0, 0},  {0, 20}, {9, 20}, {12, 17}, {12, 13},
                                          {9, 10}, {3, 10}, {3, 0},  {0.05, 0}};
    std::vector<SDPoint> points{corners.front()};
    for (std::size_t k = 1; k < corners.size(); ++k) {
        const SDPoint from = corners[k - 1], to = corners[k];
        const int steps =
            std::max(1, static_cast<int>(std::lround(std::hypot(to.x - from.x, to.y - from.y) / 0.05)));
        for (int step = 1; step <= steps; ++step) {
            points.push_back(
                {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
        }
    }
    for (const Combine combine : kWalkThenIndex) {
        auto manager = std::make_unique<CCadMgr>();
        std::vector<std::size_t> order(points.size() - 1);
        for (std::size_t k = 0; k < order.size(); ++k) {
            order[k] = k;
        }
        std::mt19937 random(9);
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t k : order) {
            auto curve =
                k % 3 == 0 ? MakeCurve({points[k + 1], points[k]}) : MakeCurve({points[k], points[k + 1]});
            CCadCurve* added = curve.get();
            manager->AddElement(curve.release());
            manager->AddToSelection(added);
        }
        combine(*manager, 0.1);
        ASSERT_EQ(manager->elementList.GetCount(), 1);
        const auto& letter = *static_cast<const CCadCurve*>(manager->elementList.head->next->value);
        EXPECT_EQ(letter.closed, 1);
        EXPECT_EQ(letter.pathList.GetCount(), static_cast<int>(points.size()))
            << "the pieces and one closing line";
    }
}

TEST_F(Merging, ARunShorterThanTheClosingToleranceStaysOpenAndALoopCloses) {
    // Three pieces of 0.01 mm: the ends 0.03 mm apart lie within the closing tolerance only because the
    // run is short.
    SelectPolyline({{0, 0}, {0.01, 0}});
    SelectPolyline({{0.02, 0}, {0.03, 0}});
    SelectPolyline({{0.01, 0}, {0.02, 0}});
    // A square of 1 mm pieces with its last end 0.05 mm short of its first start: a loop.
    SelectPolyline({{10, 0}, {11, 0}});
    SelectPolyline({{11, 1}, {10, 1}, {10, 0.05}});
    SelectPolyline({{11, 0}, {11, 1}});
    manager->CombineCurves(0.1, 0, 1);
    ASSERT_EQ(Elements().size(), 2u);
    EXPECT_EQ(static_cast<CCadCurve*>(Elements()[0])->closed, 0);
    EXPECT_EQ(Segments(Elements()[0]), 3);
    EXPECT_EQ(static_cast<CCadCurve*>(Elements()[1])->closed, 1);
}

TEST(JoinCurves, ZeroGapAlwaysSnaps) {
    auto a = MakeCurve({{0, 0}, {10, 0}});
    auto b = MakeCurve({{10.5, 0}, {20, 0}});
    CCadMgr::JoinCurves(a.get(), b.get(), 3, 0.0);
    EXPECT_EQ(a->pathList.GetCount(), 2);
    EXPECT_TRUE(b->pathList.IsEmpty());
}

// Random open polylines on a lattice, several colours: the grid must make the walk's merges.
TEST(MergeSearch, GridGivesThePairwiseMerges) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    std::mt19937 random(77);
    std::uniform_int_distribution<int> lattice(0, 6);
    std::size_t merges = 0;
    for (int drawing = 0; drawing < 30; ++drawing) {
        std::vector<std::vector<SDPoint>> lines;
        std::vector<std::uint32_t> colours;
        for (int index = 0; index < 10 + drawing; ++index) {
            const SDPoint from{static_cast<double>(lattice(random)), static_cast<double>(lattice(random))};
            const SDPoint to{static_cast<double>(lattice(random)) + 0.03 * (index % 3), static_cast<double>(lattice(random))};
            lines.push_back({from, to});
            colours.push_back(index % 4 == 0 ? 0xFF0000 : 0);
        }
        std::vector<std::vector<std::vector<double>>> results;
        for (const Combine combine : kWalkThenIndex) {
            auto manager = std::make_unique<CCadMgr>();
            for (std::size_t index = 0; index < lines.size(); ++index) {
                auto curve = MakeCurve(lines[index]);
                curve->color = colours[index];
                CCadCurve* added = curve.get();
                manager->AddElement(curve.release());
                manager->AddToSelection(added);
            }
            combine(*manager, 0.1);
            std::vector<std::vector<double>> shapes;
            for (auto* node = manager->elementList.head->next; node != manager->elementList.head; node = node->next) {
                std::vector<double> shape;
                const auto* curve = static_cast<const CCadCurve*>(node->value);
                for (auto* s = curve->pathList.head->next; s != curve->pathList.head; s = s->next) {
                    shape.insert(shape.end(), {s->value.start.x, s->value.start.y, s->value.end.x, s->value.end.y});
                }
                shapes.push_back(shape);
            }
            results.push_back(shapes);
        }
        EXPECT_EQ(results[1], results[0]) << "drawing " << drawing;
        merges += lines.size() - results[0].size();
    }
    EXPECT_GT(merges, 100u);  // the drawings really merge
}

// One piece of a chain: its points (two or more), its colour, whether its first segment is a Bezier and
// whether it is closed.
struct Piece {
    std::vector<SDPoint> points;
    std::uint32_t colour = 0;
    bool bezier = false;
    bool closed = false;
};

// Everything the merge can change, element by element in drawing order: the curve's flags, rectangle and
// segments with their handles and joints, and which elements stay selected; then the selection's rectangle.
std::vector<std::vector<double>> Fingerprint(const CCadMgr& manager) {
    std::vector<std::vector<double>> prints;
    const std::vector<CCadElement*> selected = manager.SelectedElements();
    for (auto* node = manager.elementList.head->next; node != manager.elementList.head; node = node->next) {
        const auto* curve = static_cast<const CCadCurve*>(node->value);
        std::vector<double> print{static_cast<double>(curve->closed),
                                  static_cast<double>(curve->color),
                                  curve->rect.x1,
                                  curve->rect.y1,
                                  curve->rect.x2,
                                  curve->rect.y2,
                                  std::count(selected.begin(), selected.end(), curve) > 0 ? 1.0 : 0.0};
        for (auto* s = curve->pathList.head->next; s != curve->pathList.head; s = s->next) {
            const CFileLine& v = s->value;
            print.insert(print.end(), {static_cast<double>(v.type), v.start.x, v.start.y, v.end.x, v.end.y,
                                       v.ctrl1.x, v.ctrl1.y, v.ctrl2.x, v.ctrl2.y,
                                       static_cast<double>(v.startJoint), static_cast<double>(v.endJoint)});
        }
        prints.push_back(print);
    }
    const CCadRect& box = manager.selectionRect;
    prints.push_back({box.x1, box.y1, box.x2, box.y2});
    return prints;
}

// Chains cut into pieces, in order, shuffled, partly reversed, closing into rings, meeting three at a
// point, bridged over gaps and mixed with Beziers and other colours: the end index must make exactly the
// joins of the walk that starts again from the first curve after every merge, in the same order.
TEST(MergeSearch, ChainsJoinAsTheWalkJoinsThem) {
    // The points of a wavy chain of `count` pieces, `gap` apart at every joint but the ones divisible by
    // `exact` (0: none), which meet exactly.
    const auto chain = [](int count, double gap, int exact, bool ring) {
        std::vector<Piece> pieces;
        const auto at = [&](int index) {
            if (ring) {
                const double angle = 2 * std::numbers::pi * index / count;
                return SDPoint{50 + 30 * std::cos(angle), 50 + 30 * std::sin(angle)};
            }
            return SDPoint{2.0 * index, 3 * std::sin(index * 0.7)};
        };
        for (int index = 0; index < count; ++index) {
            const double shift = exact != 0 && (index + 1) % exact == 0 ? 0.0 : gap;
            const SDPoint from = at(index), to = at(index + 1);
            const SDPoint middle{(from.x + to.x) / 2 + 0.3, (from.y + to.y) / 2 - 0.2};
            pieces.push_back({{from, middle, {to.x + shift, to.y}}});
        }
        return pieces;
    };
    const auto reversed = [](std::vector<Piece> pieces, int every) {
        for (std::size_t index = 0; index < pieces.size(); index += every) {
            std::reverse(pieces[index].points.begin(), pieces[index].points.end());
        }
        return pieces;
    };
    const auto shuffled = [](std::vector<Piece> pieces, unsigned seed) {
        std::shuffle(pieces.begin(), pieces.end(), std::mt19937(seed));
        return pieces;
    };
    const auto with = [](std::vector<Piece> pieces, const std::function<void(Piece&, int)>& change) {
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            change(pieces[index], static_cast<int>(index));
        }
        return pieces;
    };
    // Three arms from (0, 0), a fourth and fifth going on from the first arm's far end.
    const std::vector<Piece> yJunction = {{{{0, 0}, {10, 0}}},     {{{0, 0.02}, {-5, 8}}},
                                          {{{-5, -8}, {0.03, 0}}}, {{{10, 0}, {15, 5}}},
                                          {{{15, 5}, {20, 0}}},    {{{0.01, 0.01}, {3, -9}}}};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        double tolerance;
        double closingTolerance;
        std::size_t curvesAfter;
    };
    const std::vector<Case> cases = {
        {"open chain in order", chain(60, 0.0, 0, false), 0.1, 0.1, 1},
        {"open chain shuffled", shuffled(chain(60, 0.0, 0, false), 5), 0.1, 0.1, 1},
        {"every third piece reversed, shuffled", shuffled(reversed(chain(60, 0.0, 0, false), 3), 9), 0.1, 0.1,
         1},
        {"all pieces reversed", reversed(chain(40, 0.0, 0, false), 1), 0.1, 0.1, 1},
        {"ring closes itself", shuffled(chain(48, 0.0, 0, true), 3), 0.1, 0.1, 1},
        {"ring left open by a small closing tolerance", reversed(chain(48, 0.05, 0, true), 2), 0.1, 0.0, 1},
        {"snapped and bridged joints", shuffled(chain(50, 0.3, 4, false), 12), 0.5, 0.1, 1},
        {"gaps beyond the tolerance keep pieces apart", chain(30, 0.3, 3, false), 0.1, 0.1, 21},
        {"Y junction", yJunction, 0.1, 0.1, 2},
        {"Y junction shuffled", shuffled(yJunction, 2), 0.1, 0.1, 2},
        {"Bezier pieces, some reversed",
         with(reversed(chain(40, 0.02, 5, false), 4), [](Piece& p, int i) { p.bezier = i % 2 == 0; }), 0.1,
         0.1, 1},
        {"two colours interleaved",
         with(shuffled(chain(40, 0.0, 0, false), 8),
              [](Piece& p, int i) { p.colour = i % 2 == 0 ? 0 : 0xFF0000; }),
         0.1, 0.1, 20},
        {"closed curves among them stay",
         with(chain(30, 0.0, 0, false), [](Piece& p, int i) { p.closed = i % 7 == 3; }), 0.1, 0.1, 9},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::vector<double>>> results;
        for (const Combine combine : kWalkThenIndex) {
            CCadMgr manager;
            manager.closingTolerance = c.closingTolerance;
            for (const Piece& piece : c.pieces) {
                auto curve = MakeCurve(piece.points, piece.closed);
                if (piece.bezier) {
                    CFileLine& first = curve->pathList.head->next->value;
                    first.type = CFileLine::kBezier;
                    first.ctrl1 = {first.start.x + 0.5, first.start.y + 1.5};
                    first.ctrl2 = {first.end.x - 0.5, first.end.y + 1.0};
                    curve->CalRect();
                }
                curve->color = piece.colour;
                CCadCurve* added = curve.get();
                manager.AddElement(curve.release());
                manager.AddToSelection(added);
            }
            combine(manager, c.tolerance);
            results.push_back(Fingerprint(manager));
        }
        EXPECT_EQ(results[0].size(), c.curvesAfter + 1) << c.name;  // and the selection's rectangle
        EXPECT_EQ(results[1], results[0]) << c.name;
    }
}

}  // namespace
