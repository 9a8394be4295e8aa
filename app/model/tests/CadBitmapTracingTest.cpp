// CCadBitmap outline tracing: a traced disc becomes a regular polygon, open pieces join by the case rule,
// and the grid search joins exactly as the plain walk over every pair does, on the pieces of a dithered
// picture.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "CadBitmap.h"
#include "CadBitmapJoin.h"
#include "CadBitmapPictures.h"
#include "CadCurve.h"
#include "ElementBuilders.h"
#include "Rasterkit.h"
#include "SettingsRecords.h"

namespace {

// A list that owns its curves.
struct OwnedCurves {
    CDbList<CCadElement*> list;
    ~OwnedCurves() {
        for (auto* node = list.head->next; node != list.head; node = node->next) {
            delete node->value;
        }
    }
    std::vector<CCadCurve*> Curves() const {
        std::vector<CCadCurve*> curves;
        for (auto* node = list.head->next; node != list.head; node = node->next) {
            curves.push_back(static_cast<CCadCurve*>(node->value));
        }
        return curves;
    }
};

// The path as its points: the first start, then every end.
std::vector<SDPoint> PathPoints(const CDbList<CFileLine>& path) {
    std::vector<SDPoint> points{path.head->next->value.start};
    for (const CFileLine& segment : path) {
        points.push_back(segment.end);
    }
    return points;
}

// A piece to join made of a curve's path, rectangle and closed flag.
TracedPiece PieceOf(std::unique_ptr<CCadCurve> curve) {
    return PieceOfPath(std::move(curve->pathList), curve->rect, curve->closed != 0);
}

// The pieces that were not joined to another, in order.
std::vector<const TracedPiece*> LivePieces(const std::vector<TracedPiece>& pieces) {
    std::vector<const TracedPiece*> live;
    for (const TracedPiece& piece : pieces) {
        if (piece.alive) {
            live.push_back(&piece);
        }
    }
    return live;
}

// A grey picture with its lower-left corner at the origin.
std::unique_ptr<CCadBitmap> MakePicture(int width, int height, int pelsPerMetre,
                                        const std::function<int(int, int)>& grey) {
    std::unique_ptr<CCadBitmap> bitmap = MakeGreyBitmap(width, height, pelsPerMetre, grey);
    bitmap->TransMove(-bitmap->rect.x1, -bitmap->rect.y1);
    return bitmap;
}

TEST(CadBitmapTracing, TracedDiscBecomesARegularPolygonWithinTheTolerance) {
    // 0.05 mm pixels, a disc of 60 pixels (3 mm) radius.
    const std::unique_ptr<CCadBitmap> bitmap = MakePicture(200, 160, 20000, [](int x, int y) {
        return (x - 100) * (x - 100) + (y - 80) * (y - 80) <= 60 * 60 ? 0 : 255;
    });
    OwnedCurves out;
    ASSERT_EQ(bitmap->TraceOutline(0, 1, &out.list, 0x0000FF), 1);
    ASSERT_EQ(out.list.GetCount(), 1);
    const CCadCurve& disc = *out.Curves().front();
    EXPECT_EQ(disc.closed, 1);
    EXPECT_EQ(disc.color, 0x0000FFu);
    ASSERT_EQ(disc.workFlag, 1);
    const double radius = disc.arcFit.radius;
    EXPECT_NEAR(radius, 3.0, 0.1);
    const int sides = static_cast<int>(2 * std::numbers::pi / std::acos(1 - 0.01 / radius));
    EXPECT_EQ(disc.pathList.GetCount(), sides);
    const std::vector<SDPoint> points = PathPoints(disc.pathList);
    EXPECT_EQ(points.front().x, points.back().x);
    EXPECT_EQ(points.front().y, points.back().y);
    EXPECT_NEAR(points.front().x, disc.arcFit.start.x, 1e-9);
    EXPECT_NEAR(points.front().y, disc.arcFit.start.y, 1e-9);
    for (const SDPoint& point : points) {
        EXPECT_NEAR(std::hypot(point.x - disc.arcFit.centre.x, point.y - disc.arcFit.centre.y), radius, 1e-9);
    }
    EXPECT_NEAR(disc.arcFit.centre.x, 100.5 * 0.05, 0.05);
}

TEST(CadBitmapTracing, ACircleBelowHalfTheToleranceBecomesTwoSides) {
    const std::unique_ptr<CCadCurve> circle =
        MakeCurve(cutrix::testing::CirclePoints({1, 1}, 0.004, 40), true);
    ASSERT_NE(CCadBitmap::FitArcs(circle.get(), 0.01), 0);
    EXPECT_EQ(circle->pathList.GetCount(), 2);

    // A tolerance of zero would need endless sides: the circle keeps its path.
    const std::unique_ptr<CCadCurve> exact = MakeCurve(cutrix::testing::CirclePoints({1, 1}, 2, 40), true);
    EXPECT_EQ(CCadBitmap::FitArcs(exact.get(), 0.0), 0);
    EXPECT_EQ(exact->pathList.GetCount(), 40);
    EXPECT_EQ(exact->workFlag, 0);

    const std::unique_ptr<CCadCurve> square = MakeSquare({0, 0}, 1);
    const std::vector<SDPoint> before = PathPoints(square->pathList);
    EXPECT_EQ(CCadBitmap::FitArcs(square.get(), 0.01), 0);
    EXPECT_EQ(PathPoints(square->pathList).size(), before.size());
}

TEST(CadBitmapTracing, NothingTracedLeavesAnEmptiedList) {
    const std::unique_ptr<CCadBitmap> blank = MakePicture(40, 40, 20000, [](int, int) { return 255; });
    OwnedCurves out;
    out.list.AddTail(MakeSquare({0, 0}, 1).release());
    EXPECT_EQ(blank->TraceOutline(0, 1, &out.list, 0), 0);
    EXPECT_EQ(out.list.IsEmpty(), 1);
    EXPECT_EQ(blank->TraceOutline(0, 1, nullptr, 0), 0);
}

TEST(CadBitmapTracing, ATraceReplacesTheCurvesOfAnEarlierRun) {
    const auto square = [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30 ? 0 : 255; };
    OwnedCurves out;
    ASSERT_EQ(MakePicture(40, 40, 20000, square)->TraceOutline(0, 1, &out.list, 0), 1);
    const int first = out.list.GetCount();
    ASSERT_EQ(MakePicture(40, 40, 20000, square)->TraceOutline(0, 1, &out.list, 0), 1);
    EXPECT_EQ(out.list.GetCount(), first);
}

// Pieces A = (0, 0)-(1, 0)-(2, 0) and B joined with a pixel of 0.1 mm (join distance 0.3 mm).
TEST(CadBitmapTracing, OpenPiecesJoinByTheLastCaseWithinTheJoinDistance) {
    struct Case {
        const char* name;
        std::vector<SDPoint> b;
        int curves;
        std::vector<SDPoint> joined;  // the first curve's points afterwards
    };
    const Case cases[] = {
        {"end to start, 2 pixels apart: a bridging segment",
         {{2.2, 0}, {3, 0}},
         1,
         {{0, 0}, {1, 0}, {2, 0}, {2.2, 0}, {3, 0}}},
        {"end to start, 0.005 mm apart: the ends meet",
         {{2.005, 0}, {3, 0}},
         1,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"4 pixels apart: separate", {{2.4, 0}, {3, 0}}, 2, {{0, 0}, {1, 0}, {2, 0}}},
        {"a kilometre apart on both axes: separate, without a grid of join distances between them",
         {{1e6, 1e6}, {1e6 + 1, 1e6}},
         2,
         {{0, 0}, {1, 0}, {2, 0}}},
        {"both ends of B near A's end: end to end wins",
         {{2.1, 0}, {2.1, 0.2}, {2.2, 0.1}},
         1,
         {{0, 0}, {1, 0}, {2, 0}, {2.2, 0.1}, {2.1, 0.2}, {2.1, 0}}},
        {"start to end: B before A", {{-1, 0}, {-0.2, 0}}, 1, {{-1, 0}, {-0.2, 0}, {0, 0}, {1, 0}, {2, 0}}},
        {"start to start: B reversed before A",
         {{-0.2, 0}, {-1, 0}},
         1,
         {{-1, 0}, {-0.2, 0}, {0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<TracedPiece> pieces;
        pieces.push_back(PieceOf(MakeCurve({{0, 0}, {1, 0}, {2, 0}})));
        pieces.push_back(PieceOf(MakeCurve(c.b)));
        JoinOpenContours(pieces, 0.3, 0, 1, 0.9);
        ASSERT_EQ(LivePieces(pieces).size(), static_cast<std::size_t>(c.curves)) << c.name;
        const TracedPiece& first = pieces.front();
        ASSERT_TRUE(first.alive) << c.name;
        const std::vector<SDPoint> points = PathPoints(first.path);
        ASSERT_EQ(points.size(), c.joined.size()) << c.name;
        for (std::size_t index = 0; index < points.size(); ++index) {
            EXPECT_DOUBLE_EQ(points[index].x, c.joined[index].x) << c.name << " point " << index;
            EXPECT_DOUBLE_EQ(points[index].y, c.joined[index].y) << c.name << " point " << index;
        }
        // The rectangle is the union of both pieces' rectangles.
        double lowest = 0.0, highest = 0.0;
        for (const SDPoint& point : c.joined) {
            lowest = std::min(lowest, point.x);
            highest = std::max(highest, point.x);
        }
        EXPECT_DOUBLE_EQ(first.rect.x1, lowest) << c.name;
        EXPECT_DOUBLE_EQ(first.rect.x2, highest) << c.name;
        // The ends kept beside the path follow it.
        EXPECT_DOUBLE_EQ(first.start.x, points.front().x) << c.name;
        EXPECT_DOUBLE_EQ(first.end.x, points.back().x) << c.name;
    }
}

// A piece a kilometre away makes the grid's cells far wider than the join distance; near pieces still
// join as they would alone.
TEST(CadBitmapTracing, PiecesJoinAlsoBesideAFarPiece) {
    std::vector<TracedPiece> pieces;
    pieces.push_back(PieceOf(MakeCurve({{0, 0}, {1, 0}, {2, 0}})));
    pieces.push_back(PieceOf(MakeCurve({{-1e6, -1e6}, {-1e6, -1e6 + 1}})));
    pieces.push_back(PieceOf(MakeCurve({{-0.2, 0}, {-1, 0}})));
    pieces.push_back(PieceOf(MakeCurve({{2.2, 0}, {3, 0}})));
    JoinOpenContours(pieces, 0.3, 0, 1, 0.9);
    ASSERT_EQ(LivePieces(pieces).size(), 2u);
    const std::vector<SDPoint> points = PathPoints(pieces.front().path);
    const std::vector<SDPoint> expected{{-1, 0}, {-0.2, 0}, {0, 0}, {1, 0}, {2, 0}, {2.2, 0}, {3, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t index = 0; index < points.size(); ++index) {
        EXPECT_DOUBLE_EQ(points[index].x, expected[index].x) << "point " << index;
        EXPECT_DOUBLE_EQ(points[index].y, expected[index].y) << "point " << index;
    }
}

TEST(CadBitmapTracing, AClosedCurveIsNeverJoined) {
    std::vector<TracedPiece> pieces;
    pieces.push_back(PieceOf(MakeCurve({{0, 0}, {1, 0}, {2, 0}})));
    pieces.push_back(PieceOf(MakeCurve({{2.1, 0}, {3, 0}, {3, 1}}, true)));
    JoinOpenContours(pieces, 0.3, 0, 1, 0.9);
    EXPECT_EQ(LivePieces(pieces).size(), 2u);
}

// The literal walk: for each open A in order, the first B that has a case is joined, and the search for
// B starts again from the first piece, until none is left.
void JoinByWalkingEveryPair(std::vector<TracedPiece>& pieces, double joinDistance) {
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        if (!pieces[a].alive || pieces[a].closed) {
            continue;
        }
        bool joined = true;
        while (joined) {
            joined = false;
            const TracedPiece& grown = pieces[a];
            const CCadRect reach{grown.rect.x1 - joinDistance, grown.rect.y1 - joinDistance,
                                 grown.rect.x2 + joinDistance, grown.rect.y2 + joinDistance, 0};
            for (std::size_t b = 0; b < pieces.size(); ++b) {
                const TracedPiece& piece = pieces[b];
                if (b == a || !piece.alive || piece.closed || !piece.rect.Meets(reach)) {
                    continue;
                }
                double distance = 0.0;
                const ContourJoin join = ChooseContourJoin(grown.start, grown.end, piece.start, piece.end,
                                                           joinDistance, &distance);
                if (join == ContourJoin::None) {
                    continue;
                }
                JoinContours(pieces, a, b, join, distance);
                pieces[b].alive = false;
                joined = true;
                break;
            }
        }
        GatherChain(pieces, a);
    }
}

// The open pieces Rasterkit traces from an error-diffused grey ramp, placed as tracing places them.
void TraceOpenPieces(std::vector<TracedPiece>& out, double* pixelSize) {
    const std::unique_ptr<CCadBitmap> bitmap =
        MakePicture(360, 240, 2835, [](int x, int y) { return (x * 255 / 359 + y / 4) % 256; });
    ASSERT_EQ(bitmap->ToDot(0, 0, 1), 1);
    *pixelSize = (bitmap->rect.x2 - bitmap->rect.x1) / bitmap->GetWidth();
    CDbList<CFileCurve*> contours;
    ASSERT_EQ(_dib_outline(&bitmap->dib, &contours, bitmap->rect.x2 - bitmap->rect.x1,
                           bitmap->rect.y2 - bitmap->rect.y1),
              0);
    for (auto* node = contours.head->next; node != contours.head; node = node->next) {
        const std::unique_ptr<CFileCurve> contour(node->value);
        auto curve = std::make_unique<CCadCurve>();
        curve->pathList = std::move(contour->segments);
        curve->AutoClose(gFileParaSettings.closeErrorMm, 0);
        curve->CalRect();
        if (curve->closed == 0) {
            out.push_back(PieceOf(std::move(curve)));
        }
    }
}

TEST(CadBitmapTracing, GridJoinEqualsTheWalkOverEveryPairOnADitheredPicture) {
    std::vector<TracedPiece> byGrid, byWalk;
    double pixelSize = 0.0;
    TraceOpenPieces(byGrid, &pixelSize);
    TraceOpenPieces(byWalk, &pixelSize);
    ASSERT_GT(byGrid.size(), 500u);

    JoinOpenContours(byGrid, 3 * pixelSize, 0, 1, 0.9);
    JoinByWalkingEveryPair(byWalk, 3 * pixelSize);

    const std::vector<const TracedPiece*> grid = LivePieces(byGrid), walk = LivePieces(byWalk);
    ASSERT_EQ(grid.size(), walk.size());
    EXPECT_LT(grid.size(), byGrid.size());  // joins happened
    for (std::size_t index = 0; index < grid.size(); ++index) {
        const std::vector<SDPoint> gridPoints = PathPoints(grid[index]->path),
                                   walkPoints = PathPoints(walk[index]->path);
        ASSERT_EQ(gridPoints.size(), walkPoints.size()) << "curve " << index;
        for (std::size_t point = 0; point < gridPoints.size(); ++point) {
            ASSERT_EQ(gridPoints[point].x, walkPoints[point].x) << "curve " << index << " point " << point;
            ASSERT_EQ(gridPoints[point].y, walkPoints[point].y) << "curve " << index << " point " << point;
        }
    }
}

// The whole trace of a dithered picture placed away from the origin: every curve has a path within the
// picture's rectangle.
TEST(CadBitmapTracing, DitheredPictureTracesIntoCurvesInsideItsRectangle) {
    const std::unique_ptr<CCadBitmap> bitmap =
        MakePicture(240, 160, 2835, [](int x, int y) { return (x * 255 / 239 + y / 4) % 256; });
    bitmap->TransMove(-30, 12);
    ASSERT_EQ(bitmap->ToDot(0, 0, 1), 1);
    const CCadRect placed = bitmap->rect;
    const double pixel = (placed.x2 - placed.x1) / bitmap->GetWidth();
    OwnedCurves out;
    ASSERT_EQ(bitmap->TraceOutline(0, 1, &out.list, 0), 1);
    ASSERT_GT(out.list.GetCount(), 10);
    for (const CCadCurve* curve : out.Curves()) {
        ASSERT_EQ(curve->pathList.IsEmpty(), 0);
        for (const SDPoint& point : PathPoints(curve->pathList)) {
            EXPECT_TRUE(point.x >= placed.x1 - pixel && point.x <= placed.x2 + pixel && point.y >= placed.y1 - pixel &&
                        point.y <= placed.y2 + pixel);
        }
    }
}

// FNV-1a over every traced curve in list order: its closed and circle flags, its rectangle and each
// segment's type and end points. The trace's output, bit for bit.
std::uint64_t HashOfTrace(const OwnedCurves& out) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](const auto& value) {
        unsigned char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        for (const unsigned char byte : bytes) {
            hash = (hash ^ byte) * 0x100000001B3ull;
        }
    };
    for (const CCadCurve* curve : out.Curves()) {
        add(curve->closed);
        add(curve->workFlag);
        for (const double edge : {curve->rect.x1, curve->rect.y1, curve->rect.x2, curve->rect.y2}) {
            add(edge);
        }
        for (const CFileLine& segment : curve->pathList) {
            add(segment.type);
            for (const double coordinate : {segment.start.x, segment.start.y, segment.end.x, segment.end.y}) {
                add(coordinate);
            }
        }
    }
    return hash;
}

// Black text on white, as FreeType renders it with grey edges: a scanned or photographed label.
std::unique_ptr<CCadBitmap> LettersPicture() {
    constexpr int kWidth = 560, kHeight = 90, kPixelSize = 56;
    std::vector<int> ink(static_cast<std::size_t>(kWidth) * kHeight, 0);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 0, &face), 0);
    if (face != nullptr && FT_Set_Pixel_Sizes(face, 0, kPixelSize) == 0) {
        int penX = 6;
        const int baseline = 68;
        for (const char letter : std::string("Cutrix Ag&8%@BQ")) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(letter), FT_LOAD_RENDER) != 0) {
                continue;
            }
            const FT_GlyphSlot glyph = face->glyph;
            for (unsigned row = 0; row < glyph->bitmap.rows; ++row) {
                for (unsigned column = 0; column < glyph->bitmap.width; ++column) {
                    const int x = penX + glyph->bitmap_left + static_cast<int>(column);
                    const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
                    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
                        ink[static_cast<std::size_t>(y) * kWidth + x] =
                            glyph->bitmap.buffer[row * static_cast<unsigned>(glyph->bitmap.pitch) + column];
                    }
                }
            }
            penX += static_cast<int>(glyph->advance.x >> 6);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return MakePicture(kWidth, kHeight, 11811, [&ink](int x, int y) { return 255 - ink[y * kWidth + x]; });
}

// A scanned page: paper that darkens towards one corner, grain, and blots and strokes of ink whose edges
// the grain makes ragged.
std::unique_ptr<CCadBitmap> ScanLikePicture() {
    constexpr int kWidth = 300, kHeight = 220;
    std::vector<int> grain(static_cast<std::size_t>(kWidth) * kHeight);
    std::mt19937 random(2027);
    for (int& value : grain) {
        value = static_cast<int>(random() % 101) - 50;
    }
    return MakePicture(kWidth, kHeight, 5906, [&grain](int x, int y) {
        const double paper = 235.0 - 0.15 * (x + y);
        const double blot = std::hypot(x - 80.0, y - 70.0) < 38.0 ? 120.0 : 0.0;
        const double ring = std::fabs(std::hypot(x - 200.0, y - 120.0) - 50.0) < 6.0 ? 100.0 : 0.0;
        const double stroke = std::fabs(y - 170.0 - 25.0 * std::sin(x * 0.05)) < 4.0 ? 130.0 : 0.0;
        const double grey = paper - std::max({blot, ring, stroke}) + grain[y * kWidth + x];
        return static_cast<int>(std::clamp(grey, 0.0, 255.0));
    });
}

// An error-diffused ramp: thousands of open pieces that join into long chains.
std::unique_ptr<CCadBitmap> DitheredPicture() {
    std::unique_ptr<CCadBitmap> bitmap =
        MakePicture(320, 240, 2835, [](int x, int y) { return (x * 255 / 319 + y / 3 + (x * y) % 17) % 256; });
    EXPECT_EQ(bitmap->ToDot(0, 0, 1), 1);
    return bitmap;
}

// The same ramp placed away from the origin, at no whole number of millimetres: the move into the
// bitmap's rectangle rounds every coordinate.
std::unique_ptr<CCadBitmap> PlacedDitheredPicture() {
    std::unique_ptr<CCadBitmap> bitmap = DitheredPicture();
    bitmap->TransMove(-30.37, 12.11);
    return bitmap;
}

// Work on the trace's speed must not move a single point of the trace of real pictures.
TEST(CadBitmapTracing, TracesOfRealPicturesAreUnchangedBitForBit) {
    struct Case {
        const char* name;
        std::unique_ptr<CCadBitmap> (*picture)();
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"letters", LettersPicture, 0xBA87128BED220997ull},
        {"scan-like page", ScanLikePicture, 0xC213EF7D1525B7CFull},
        {"dithered ramp", DitheredPicture, 0x6FAB399C0DD9EE1Aull},
        {"dithered ramp off the origin", PlacedDitheredPicture, 0x9537324EB2CFEF2Cull},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CCadBitmap> bitmap = c.picture();
        OwnedCurves out;
        ASSERT_EQ(bitmap->TraceOutline(0, 1, &out.list, 0), 1) << c.name;
        ASSERT_GT(out.list.GetCount(), 5) << c.name;
        EXPECT_EQ(HashOfTrace(out), c.hash) << c.name << ": 0x" << std::hex << HashOfTrace(out) << std::dec
                                            << " over " << out.list.GetCount() << " curves";
    }
}

}  // namespace

namespace {

// The trace is made on several threads whose timing differs from run to run; the results are read back in
// order, so that every run gives the same curves in the same order.
TEST(CadBitmapTracing, RepeatedTracesOfOnePictureAreAlikeWhateverTheThreadsTiming) {
    constexpr int kRuns = 12;
    const std::uint64_t first = [] {
        OwnedCurves out;
        EXPECT_EQ(DitheredPicture()->TraceOutline(0, 1, &out.list, 0), 1);
        return HashOfTrace(out);
    }();
    for (int run = 1; run < kRuns; ++run) {
        OwnedCurves out;
        ASSERT_EQ(DitheredPicture()->TraceOutline(0, 1, &out.list, 0), 1);
        EXPECT_EQ(HashOfTrace(out), first) << "run " << run;
    }
}

}  // namespace
