// An open outline exploded into many short lines, as CAD programs export it, carried the whole way: a
// DXF file read by the file library, placed and joined by the import worker, or placed piece by piece
// and joined by Combine curve, and that combine undone from the snapshot Ctrl+Z reads back (the undo
// form of the drawing's elements, as the history files it).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "Archive.h"
#include "Filebridge.h"
#include "CurveDescriptions.h"
#include "ImportStaging.h"
#include "PlaceImportedData.h"
#include "ShellCoreFixture.h"

namespace {

// An open outline of `pieces` lines of `length` mm: the heading swings to and fro three times, so the
// outline bends both ways, yet it never comes back near itself.
std::vector<SDPoint> Meander(int pieces, double length) {
    std::vector<SDPoint> points{{20.0, 30.0}};
    for (int k = 0; k < pieces; ++k) {
        const double heading = 1.2 * std::sin(6.0 * std::numbers::pi * k / pieces);
        points.push_back(
            {points.back().x + length * std::cos(heading), points.back().y + length * std::sin(heading)});
    }
    return points;
}

// The outline as LINE entities in a shuffled order, every third one drawn backwards; coordinates written
// with every digit, so that pieces meeting in the outline meet exactly in the file.
void WriteExplodedDxf(const std::filesystem::path& file, const std::vector<SDPoint>& points, unsigned seed) {
    std::vector<std::size_t> order(points.size() - 1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    char line[256];
    for (std::size_t k : order) {
        SDPoint from = points[k], to = points[k + 1];
        if (k % 3 == 0) {
            std::swap(from, to);
        }
        std::snprintf(line, sizeof line, "0\nLINE\n8\n0\n10\n%.17g\n20\n%.17g\n11\n%.17g\n21\n%.17g\n",
                      from.x, from.y, to.x, to.y);
        text += line;
    }
    text += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(file, std::ios::binary) << text;
}

// The curve's points in drawing order, turned to run the way `like` runs.
std::vector<SDPoint> PointsOf(const CCadCurve& curve, const std::vector<SDPoint>& like) {
    std::vector<SDPoint> points{curve.pathList.head->next->value.start};
    for (auto* s = curve.pathList.head->next; s != curve.pathList.head; s = s->next) {
        points.push_back(s->value.end);
    }
    if (points.front().x != like.front().x || points.front().y != like.front().y) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

void ExpectSamePoints(const std::vector<SDPoint>& got, const std::vector<SDPoint>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        ASSERT_TRUE(got[k].x == want[k].x && got[k].y == want[k].y)
            << "point " << k << ": " << got[k].x << ", " << got[k].y << " instead of " << want[k].x << ", "
            << want[k].y;
    }
}

struct Box {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};
Box BoxOf(const std::vector<SDPoint>& points) {
    Box box;
    for (SDPoint p : points) {
        box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
    }
    return box;
}

struct Outline {
    int pieces;
    double length;
};

class ExplodedOutlineTest : public ShellCoreFixture, public ::testing::WithParamInterface<Outline> {
  protected:
    void SetUp() override {
        ShellCoreFixture::SetUp();
        dxf_ = File("exploded.dxf");
        outline_ = Meander(GetParam().pieces, GetParam().length);
        WriteExplodedDxf(dxf_, outline_, 17);
    }

    // The file read and placed as the Import command places it, joining by the settings.
    void Import(bool joinLines) {
        std::array<std::uint32_t, 256> layerColours{};
        CDbList<CFileDraw*> records;
        ASSERT_EQ(_file_ImportFile(dxf_.c_str(), LanguageIndex, 1016.0, 1.0, layerColours.data(), 0, 0, 1,
                                   &records),
                  0)
            << _file_LastImportFailure();
        settings_.combineLines = joinLines ? 1 : 0;
        ImportPlacement placement{*manager, staging_, settings_, 0, messages};
        ASSERT_EQ(PlaceImportedData(records, 1, placement), 1);
    }

    // The drawing's elements as an undo snapshot holds them.
    std::vector<std::uint8_t> Snapshot() {
        platform::Archive ar = platform::Archive::ForStoring();
        EXPECT_EQ(manager->SerializeUndo(ar), 1);
        return ar.Bytes();
    }
    bool Restore(std::vector<std::uint8_t> bytes) {
        platform::Archive ar = platform::Archive::ForLoading(std::move(bytes));
        return manager->ReplaceElementsFromUndo(ar) == 1;
    }

    const CCadCurve& OnlyCurve() const {
        EXPECT_EQ(manager->elementList.GetCount(), 1);
        return *static_cast<const CCadCurve*>(manager->elementList.head->next->value);
    }

    std::filesystem::path dxf_;
    std::vector<SDPoint> outline_;
    FileParaSettings settings_;
    CImportStaging staging_;
};

TEST_P(ExplodedOutlineTest, ImportJoinsThePiecesIntoTheOpenOutline) {
    ASSERT_NO_FATAL_FAILURE(Import(true));
    const CCadCurve& joined = OnlyCurve();
    EXPECT_EQ(joined.closed, 0);
    ExpectSamePoints(PointsOf(joined, outline_), outline_);
    EXPECT_TRUE(messages.Shown().empty());
}

// Combine curve over the pieces gives the outline back, open; one Ctrl+Z gives back every piece, each
// coordinate exact, and a selection of them measures the outline's box.
TEST_P(ExplodedOutlineTest, CombineJoinsThePiecesAndUndoGivesThemBack) {
    ASSERT_NO_FATAL_FAILURE(Import(false));
    const std::vector<std::uint8_t> beforeCombine = Snapshot();
    const std::vector<std::string> pieces = DescribeCurves(*manager);
    ASSERT_EQ(pieces.size(), outline_.size() - 1);

    manager->SelectAll();
    manager->CombineCurves(manager->mergeTolerance, 0.0, 1.0);
    const CCadCurve& combined = OnlyCurve();
    EXPECT_EQ(combined.closed, 0);
    ExpectSamePoints(PointsOf(combined, outline_), outline_);

    ASSERT_TRUE(Restore(beforeCombine));
    EXPECT_EQ(DescribeCurves(*manager), pieces);
    manager->SelectAll();
    const Box box = BoxOf(outline_);
    EXPECT_EQ(manager->selectionRect.x1, box.x1);
    EXPECT_EQ(manager->selectionRect.y1, box.y1);
    EXPECT_EQ(manager->selectionRect.x2, box.x2);
    EXPECT_EQ(manager->selectionRect.y2, box.y2);
}

INSTANTIATE_TEST_SUITE_P(Outlines, ExplodedOutlineTest,
                         ::testing::Values(Outline{200, 0.01}, Outline{200, 0.5}, Outline{2000, 0.01},
                                           Outline{2000, 0.5}),
                         [](const ::testing::TestParamInfo<Outline>& info) {
                             return std::to_string(info.param.pieces) + "PiecesOf" +
                                    (info.param.length < 0.1 ? "Hundredths" : "HalfMillimetres");
                         });

}  // namespace
