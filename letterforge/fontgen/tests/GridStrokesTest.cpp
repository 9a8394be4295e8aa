// The grid fit and the shape encodings: fitted strokes stay within the tolerance of their source, and
// each encoding drawn by the decoder it is made for gives back the grid strokes, long moves included.
#include "GridStrokes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ShapeEncoding.h"
#include "ShxText.h"
#include "StrokeDistance.h"

namespace letterforge::fontgen {
namespace {

using testing::Polyline;
using testing::StrokeDistance;

std::vector<Polyline> AsPolylines(const std::vector<GridStroke>& strokes, double scale = 1.0) {
    std::vector<Polyline> polylines;
    for (const GridStroke& stroke : strokes) {
        Polyline polyline;
        for (GridPoint point : stroke) {
            polyline.push_back({point.x * scale, point.y * scale});
        }
        polylines.push_back(polyline);
    }
    return polylines;
}

SourceStroke Circle(SDPoint centre, double radius, int pieces) {
    SourceStroke circle;
    for (int k = 0; k <= pieces; ++k) {
        const double angle = 2.0 * std::numbers::pi * (k % pieces) / pieces;
        circle.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return circle;
}

struct FitCase {
    const char* name;
    std::vector<SourceStroke> source;
    double tolerance;
    double bound;  // how far the fitted strokes may lie from the source
};

class GridFitTest : public ::testing::TestWithParam<FitCase> {};

// Sources between grid lines, corners and ends that lie half a unit off both ways, and finely flattened
// curves: a straight stroke keeps within half a unit, a corner or a free end between grid points and a
// tight curve within the half diagonal that every point allows, and a wider tolerance holds too.
TEST_P(GridFitTest, FittedStrokesKeepCloseToTheirSource) {
    const GridFit fit = FitToGrid(GetParam().source, GetParam().tolerance);
    ASSERT_EQ(fit.strokes.size(), GetParam().source.size());
    EXPECT_LE(StrokeDistance(AsPolylines(fit.strokes), GetParam().source, 0.01), GetParam().bound);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, GridFitTest,
    ::testing::Values(FitCase{"HalfUnitOffLine", {{{0.0, 3.5}, {40.0, 3.5}}}, 0.5, 0.5},
                      FitCase{"EndsBetweenGridPoints", {{{0.5, 3.5}, {40.5, 3.5}}}, 0.5, kHalfDiagonal},
                      FitCase{"SteepLine", {{{0.3, 0.2}, {7.7, 93.1}}}, 0.5, 0.5},
                      FitCase{"SquareOnHalfUnits",
                              {{{2.5, 2.5}, {20.5, 2.5}, {20.5, 20.5}, {2.5, 20.5}, {2.5, 2.5}}},
                              0.5,
                              kHalfDiagonal},
                      FitCase{"FineCircle", {Circle({50.3, 50.6}, 31.7, 720)}, 0.5, kHalfDiagonal},
                      FitCase{"SmallCircle", {Circle({3.2, 3.7}, 2.2, 90)}, 0.5, kHalfDiagonal},
                      FitCase{"TwoStrokes",
                              {{{1.2, 1.9}, {9.6, 4.4}, {3.1, 8.8}}, {{20.0, 20.0}, {27.4, 11.3}}},
                              kHalfDiagonal,
                              kHalfDiagonal},
                      FitCase{"WideTolerance", {Circle({50.3, 50.6}, 31.7, 720)}, 2.0, 2.0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(GridFit, ClosedSourceStaysClosedAndUsesFewVerticesOnAStraightRun) {
    const SourceStroke square = {{0.2, 0.1},   {10.1, 0.1}, {20.2, 0.1}, {30.1, 0.2},
                                 {30.1, 30.2}, {0.2, 30.1}, {0.2, 0.1}};
    const GridFit fit = FitToGrid({square}, kHalfDiagonal);
    ASSERT_EQ(fit.strokes.size(), 1u);
    const GridStroke expected = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}};
    EXPECT_EQ(fit.strokes[0], expected);
}

TEST(GridFit, StrokeThatFallsOnOneGridPointIsLeftOut) {
    const GridFit fit = FitToGrid({{{4.1, 4.1}, {4.2, 3.9}}, {{1.0, 1.0}, {5.0, 1.0}}}, 0.5);
    ASSERT_EQ(fit.strokes.size(), 1u);
    EXPECT_EQ(fit.strokes[0], (GridStroke{{1, 1}, {5, 1}}));
}

// The decoders draw at origin (0, h) with height h and width 1, so that a vertex's grid units times
// h / unitsPerHeight are its millimetres above the baseline at y 0.
std::vector<Polyline> DrawBig(const Definition& definition, double unitsPerHeight) {
    ShxFontFiles none;
    CShxText renderer(none, kFs);
    renderer.DecodeBigShape3({0.0, unitsPerHeight, unitsPerHeight, 1.0, 0.0, definition});
    std::vector<Polyline> drawn;
    for (const ShxPolyline& polyline : renderer.Polylines()) {
        if (polyline.vertices.size() >= 2) {
            drawn.push_back(polyline.vertices);
        }
    }
    return drawn;
}

std::vector<Polyline> DrawSequential(const Definition& definition, double unitsPerHeight) {
    ShxFontFiles none;
    CShxText renderer(none, kFs);
    renderer.DecodeShape({0.0, unitsPerHeight, unitsPerHeight, 1.0, 0.0, definition});
    std::vector<Polyline> drawn;
    for (const ShxPolyline& polyline : renderer.Polylines()) {
        if (polyline.vertices.size() >= 2) {
            drawn.push_back(polyline.vertices);
        }
    }
    return drawn;
}

// The same strokes in the same order; a long move may come in pieces whose joints, grid points, lie
// within half a unit of the straight line.
void ExpectSameStrokes(const std::vector<Polyline>& drawn, const std::vector<GridStroke>& strokes,
                       double scale) {
    const std::vector<Polyline> expected = AsPolylines(strokes, scale);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_NEAR(drawn[s].front().x, expected[s].front().x, 1e-9) << "stroke " << s;
        EXPECT_NEAR(drawn[s].front().y, expected[s].front().y, 1e-9) << "stroke " << s;
        EXPECT_NEAR(drawn[s].back().x, expected[s].back().x, 1e-9) << "stroke " << s;
        EXPECT_NEAR(drawn[s].back().y, expected[s].back().y, 1e-9) << "stroke " << s;
        EXPECT_LE(StrokeDistance({drawn[s]}, {expected[s]}, 0.5), 0.5 * scale) << "stroke " << s;
    }
}

// Strokes that start at the origin, start where the last ended, and jump farther than one signed byte.
const std::vector<GridStroke> kAwkwardStrokes = {
    {{0, 0}, {90, 0}, {90, 100}},
    {{90, 100}, {-40, 100}},
    {{200, -130}, {0, 130}, {1, 131}},
};

TEST(ShapeEncoding, BigFontShapeDrawsItsStrokesThroughTheFsDecoderLongMovesIncluded) {
    ExpectSameStrokes(DrawBig(FsBigFontShape(kAwkwardStrokes), 100.0), kAwkwardStrokes, 1.0);
}

TEST(ShapeEncoding, SequentialShapeDrawsItsStrokesThroughTheSingleByteDecoder) {
    const std::vector<GridStroke> strokes = {{{0, 0}, {0, 6}, {3, 6}}, {{3, 6}, {5, 2}}, {{1, 3}, {4, 3}}};
    ExpectSameStrokes(DrawSequential(SequentialShape(strokes), 6.0), strokes, 1.0);
}

}  // namespace
}  // namespace letterforge::fontgen
