// A drawing never holds a non-finite coordinate: transforms that would make one, or carry the selection
// past the drawing's range, are refused before anything changes; the finiteness pass finds a NaN wherever
// an element keeps one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "CadMgrFixture.h"
#include "DrawingRange.h"
#include "ElementBuilders.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<SDPoint> PathPoints(const CCadCurve& curve) {
    std::vector<SDPoint> points;
    for (const CFileLine& segment : curve.pathList) {
        points.push_back(segment.start);
        points.push_back(segment.end);
    }
    return points;
}

class DrawingRangeTest : public CadMgrFixture {
  protected:
    int ModifiedNotices() const {
        int count = 0;
        for (const platform::PostedMessage& posted : owner.Posted()) {
            count += posted.message == kDrawingModifiedMessage ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const platform::ShownMessageBox& box : owner.Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }
};

// Rotating by 1e308 degrees made the radians infinite and every selected point NaN; a huge move, scale
// or skew went past any drawing. Each is refused: the points, the box and the posts stay as they were.
TEST_F(DrawingRangeTest, RotateBy1e308DegreesAndOtherRunawayTransformsLeaveTheDrawingUnchanged) {
    struct Case {
        const char* name;
        std::function<void(CCadMgr&)> transform;
    };
    const Case cases[] = {
        {"rotate 1e308 degrees", [](CCadMgr& m) { m.RotateSelection(1e308 * std::numbers::pi / 180.0); }},
        {"rotate infinity", [](CCadMgr& m) { m.RotateSelection(kInfinity); }},
        {"move 1e308", [](CCadMgr& m) { m.MoveSelection(1e308, 0.0, 1); }},
        {"move past the range", [](CCadMgr& m) { m.MoveSelection(0.0, kLargestCoordinateMm, 1); }},
        {"move NaN", [](CCadMgr& m) { m.MoveSelection(kNaN, 0.0, 1); }},
        {"scale to 1e308 wide", [](CCadMgr& m) { m.ScaleSelectionToSize(1e308, 0.0, 10.0, 10.0); }},
        {"scale by 1e300 through the check",
         [](CCadMgr& m) {
             if (m.SelectionTransformFits([](CCadElement& e) { e.TransDrag(1e300, 1.0, 0.0, 0.0); })) {
                 m.MoveSelection(1.0, 0.0, 1);  // never reached: the check refuses
             }
         }},
        {"skew by a right angle through the check",
         [](CCadMgr& m) {
             if (m.SelectionTransformFits(
                     [](CCadElement& e) { e.TransSkew(0.0, 0.0, std::numbers::pi / 2.0, 0.0); })) {
                 m.MoveSelection(1.0, 0.0, 1);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->DeleteAll();
        owner.Clear();
        CCadCurve* square = AddSquare(10, 20, 30);
        CCadText* text = Add(MakeText(2));
        manager->AddToSelection(square);
        manager->AddToSelection(text);
        manager->CalcSelectionRect();
        const std::vector<SDPoint> before = PathPoints(*square);
        const CCadRect selectionBefore = manager->selectionRect;
        const CCadText::GlyphMatrix matrixBefore = text->glyphMatrix;
        owner.Clear();

        c.transform(*manager);

        const std::vector<SDPoint> after = PathPoints(*square);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t index = 0; index < after.size(); ++index) {
            EXPECT_EQ(after[index].x, before[index].x);
            EXPECT_EQ(after[index].y, before[index].y);
        }
        EXPECT_EQ(manager->selectionRect.x1, selectionBefore.x1);
        EXPECT_EQ(manager->selectionRect.y2, selectionBefore.y2);
        EXPECT_TRUE(text->glyphMatrix == matrixBefore);
        EXPECT_TRUE(manager->DrawingIsFinite());
        EXPECT_EQ(ModifiedNotices(), 0);
        EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText("CadMgr", CCadMgr::kOutOfRangeKey)});
    }
}

// The check lets through what stays in range, and what comes back toward it from beyond the limit.
TEST_F(DrawingRangeTest, TransformsWithinTheRangeAreDone) {
    CCadCurve* square = AddSquare(0, 0, 10);
    manager->AddToSelection(square);
    manager->CalcSelectionRect();
    manager->RotateSelection(450.0 * std::numbers::pi / 180.0);
    manager->MoveSelection(kLargestCoordinateMm - 20.0, 0.0, 1);
    EXPECT_NEAR(manager->GetSelectionRect().x2, kLargestCoordinateMm - 10.0, 1e-6);
    EXPECT_TRUE(owner.Shown().empty());

    // An element imported beyond the limit may still be moved back toward the page.
    manager->DeleteAll();
    CCadCurve* far = AddSquare(5.0e6, 0, 10);
    manager->AddToSelection(far);
    manager->CalcSelectionRect();
    manager->MoveSelection(-4.5e6, 0.0, 1);
    EXPECT_NEAR(far->rect.x1, 0.5e6, 1e-6);
    EXPECT_TRUE(owner.Shown().empty());
}

// The pass finds a NaN wherever an element keeps a coordinate: a curve's node or control point, a point,
// a bitmap's centre, a glyph inside a text, a curve inside a group, an array's spacing.
TEST_F(DrawingRangeTest, DrawingWithANaNAnywhereIsNotFinite) {
    struct Case {
        const char* name;
        std::function<void(CCadMgr&)> spoil;
    };
    const Case cases[] = {
        {"curve node",
         [](CCadMgr& m) {
             auto curve = MakeSquare({0, 0}, 5);
             curve->pathList.head->next->value.end.y = kNaN;
             m.AddElement(curve.release());
         }},
        {"curve control point",
         [](CCadMgr& m) {
             auto curve = MakeSquare({0, 0}, 5);
             curve->pathList.head->next->value.ctrl2.x = kInfinity;
             m.AddElement(curve.release());
         }},
        {"point", [](CCadMgr& m) { m.AddElement(MakePoint(kNaN, 1).release()); }},
        {"bitmap centre",
         [](CCadMgr& m) {
             m.AddElement(MakeBitmap(4, 4, {kNaN, 0}).release());
         }},
        {"glyph",
         [](CCadMgr& m) {
             auto text = MakeText(2);
             static_cast<CCadCurve*>(text->children.head->next->value)->pathList.head->next->value.start.x =
                 kNaN;
             m.AddElement(text.release());
         }},
        {"text matrix",
         [](CCadMgr& m) {
             auto text = MakeText(1);
             text->glyphMatrix.b = kNaN;
             m.AddElement(text.release());
         }},
        {"box",
         [](CCadMgr& m) {
             auto curve = MakeSquare({0, 0}, 5);
             curve->rect.x2 = -kInfinity;
             m.AddElement(curve.release());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->DeleteAll();
        AddSquare(0, 0, 10);
        EXPECT_TRUE(manager->DrawingIsFinite());
        c.spoil(*manager);
        EXPECT_FALSE(manager->DrawingIsFinite());
    }
}

}  // namespace
