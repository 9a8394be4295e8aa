// Combine curve over an outline cut into pieces shorter than the merge tolerance, then Ctrl+Z through the
// undo history: the pieces come back, every coordinate as it was, and a selection of them measures the
// outline's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "CurveDescriptions.h"
#include "ShellDocumentFixture.h"
#include "UndoStore.h"

namespace {

class CombineUndoTest : public ShellDocumentFixture {
  protected:
    void SetUp() override {
        ShellDocumentFixture::SetUp();
        history.Start(doc);
    }

    UndoHistory history;
};

TEST_F(CombineUndoTest, UndoOfACombineOfFinePiecesGivesBackEveryPiece) {
    std::vector<SDPoint> points{{20.0, 30.0}};
    for (int k = 0; k < 200; ++k) {
        const double heading = 1.2 * std::sin(6.0 * std::numbers::pi * k / 200);
        points.push_back(
            {points.back().x + 0.01 * std::cos(heading), points.back().y + 0.01 * std::sin(heading)});
    }
    std::vector<std::size_t> order(points.size() - 1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::mt19937 random(4);
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t k : order) {
        auto curve = std::make_unique<CCadCurve>();
        cutrix::testing::AddPolyline(curve->pathList, {points[k], points[k + 1]});
        curve->CalRect();
        ASSERT_EQ(manager->AddElement(curve.release()), 1);
    }
    history.OnDrawingModified(doc);
    const std::vector<std::string> pieces = DescribeCurves(*manager);

    manager->SelectAll();
    manager->CombineCurves(0.1, 0.0, 1.0);
    history.OnDrawingModified(doc);
    ASSERT_EQ(manager->elementList.GetCount(), 1);
    EXPECT_EQ(static_cast<const CCadCurve*>(manager->elementList.head->next->value)->closed, 0);

    ASSERT_TRUE(history.Undo(doc));
    EXPECT_EQ(DescribeCurves(*manager), pieces);
    manager->SelectAll();
    const auto [left, right] =
        std::minmax_element(points.begin(), points.end(), [](SDPoint a, SDPoint b) { return a.x < b.x; });
    const auto [bottom, top] =
        std::minmax_element(points.begin(), points.end(), [](SDPoint a, SDPoint b) { return a.y < b.y; });
    EXPECT_EQ(manager->selectionRect.x1, left->x);
    EXPECT_EQ(manager->selectionRect.x2, right->x);
    EXPECT_EQ(manager->selectionRect.y1, bottom->y);
    EXPECT_EQ(manager->selectionRect.y2, top->y);
}

}  // namespace
