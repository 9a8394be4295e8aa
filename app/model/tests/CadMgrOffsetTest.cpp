// CCadMgr::OffsetSelection: the three modes, merging of overlapping results, which sources go, and the
// message about curves that give no contour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CadMgrFixture.h"

namespace {

class Offset : public CadMgrFixture {
  protected:
    CCadCurve* SelectSquare(double x, double y, double size) {
        CCadCurve* curve = AddSquare(x, y, size);
        manager->AddToSelection(curve);
        return curve;
    }
    static double Width(const CCadElement* element) { return element->rect.x2 - element->rect.x1; }
    std::vector<double> SelectedWidths() const {
        std::vector<double> widths;
        for (CCadElement* element : Selected()) {
            widths.push_back(std::round(Width(element) * 1000) / 1000);
        }
        std::sort(widths.begin(), widths.end());
        return widths;
    }
};

TEST_F(Offset, ModesChooseTheSide) {
    struct Case {
        std::uint16_t mode;
        std::uint16_t storedMode;
        std::vector<double> widths;  // of the new curves, ascending
    };
    // A ring: a 40 mm square holding a 10 mm one; offset by 1 mm.
    for (const Case& c : std::vector<Case>{{0, 0, {8, 38}}, {1, 1, {12, 42}}, {2, 2, {8, 42}}, {5, 2, {8, 42}}}) {
        manager->DeleteAll();
        manager->offsetDistance = 1.0;
        manager->offsetWord = c.mode;
        SelectSquare(0, 0, 40);
        SelectSquare(15, 15, 10);
        manager->OffsetSelection();
        EXPECT_EQ(manager->offsetWord, c.storedMode);
        EXPECT_EQ(SelectedWidths(), c.widths) << "mode " << c.mode;
        EXPECT_EQ(Elements().size(), 4u) << "mode " << c.mode;
    }
}

TEST_F(Offset, OverlappingResultsMergeAndOnlyCurvesTakePart) {
    manager->offsetDistance = 2.0;
    manager->offsetWord = 1;
    SelectSquare(0, 0, 10);
    SelectSquare(13, 3, 10);  // grown by 2 mm each, their outlines cross
    auto group = std::make_unique<CCadGroup>();
    group->children.AddTail(MakeSquare({100, 100}, 5).release());
    manager->AddToSelection(Add(std::move(group)));
    manager->OffsetSelection();
    EXPECT_EQ(SelectedWidths(), std::vector<double>{27});
    EXPECT_EQ(Elements().size(), 4u);
    EXPECT_EQ(static_cast<CCadCurve*>(Selected()[0])->closed, 1);
}

double EnclosedArea(const CCadCurve& curve) {
    double twice = 0.0;
    for (auto* node = curve.pathList.head->next; node != curve.pathList.head; node = node->next) {
        twice += node->value.start.x * node->value.end.y - node->value.end.x * node->value.start.y;
    }
    return std::fabs(twice) / 2.0;
}

// Offsets of shapes drawn to meet share their edges: the merge took a shared baseline for no crossing
// and left one open outline short of the union, or two outlines over one another, each to be cut; with
// the sources deleted, part of the drawing was lost.
//
//   +---------+----+      (0, 0)-(10, 10) and (5, 0)-(15, 12) on one baseline, grown by 1 mm with
//   |         |    |      mitred corners: one outline round the union of the two grown rectangles,
//   +---------+----+      228 mm².
TEST_F(Offset, ShapesThatShareEdgesGiveOneClosedOutlineOfTheUnionOfTheirOffsets) {
    struct Case {
        const char* name;
        std::vector<SDPoint> second;  // beside the square (0, 0)-(10, 10)
        double area;
        double x1, y1, x2, y2;  // the outline's rectangle
    };
    const std::vector<Case> cases = {
        {"on one baseline", {{5, 0}, {15, 0}, {15, 12}, {5, 12}}, 228, -1, -1, 16, 13},
        {"side by side", {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 264, -1, -1, 21, 11},
        {"the same square twice", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 144, -1, -1, 11, 11},
    };
    for (const Case& c : cases) {
        manager->DeleteAll();
        manager->offsetDistance = 1.0;
        manager->offsetWord = 1;
        manager->offsetOption = 1;
        CCadCurve* bystander = AddSquare(40, 0, 5);
        manager->AddToSelection(Add(MakeSquare({0, 0}, 10)));
        manager->AddToSelection(Add(MakeCurve(c.second, true)));
        manager->OffsetSelection();
        const std::vector<CCadElement*> elements = Elements();
        ASSERT_EQ(elements.size(), 2u) << c.name << ": the outline and the square that was not selected";
        EXPECT_EQ(elements[0], bystander) << c.name;
        const auto* outline = static_cast<const CCadCurve*>(elements[1]);
        EXPECT_EQ(outline->closed, 1) << c.name;
        EXPECT_NEAR(EnclosedArea(*outline), c.area, 1e-6) << c.name;
        EXPECT_NEAR(outline->rect.x1, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(outline->rect.y1, c.y1, 1e-9) << c.name;
        EXPECT_NEAR(outline->rect.x2, c.x2, 1e-9) << c.name;
        EXPECT_NEAR(outline->rect.y2, c.y2, 1e-9) << c.name;
        EXPECT_EQ(Selected(), std::vector<CCadElement*>{elements[1]}) << c.name;
    }
}

// Deleting the sources took every selected element, also curves that gave no contour, which were lost.
TEST_F(Offset, DeleteSourceRemovesOnlyCurvesThatGaveAContour) {
    manager->offsetDistance = 3.0;
    manager->offsetWord = 0;
    manager->offsetOption = 1;
    SelectSquare(0, 0, 20);
    CCadCurve* tooSmall = SelectSquare(50, 0, 4);  // shrinks away
    manager->OffsetSelection();
    ASSERT_EQ(Elements().size(), 2u);
    EXPECT_EQ(Elements()[0], tooSmall);
    EXPECT_EQ(SelectedWidths(), std::vector<double>{14});
}

// A closed curve whose one Bezier loops over itself: the offset engine refuses a contour that crosses itself.
std::unique_ptr<CCadCurve> MakeLoopingBezier(SDPoint corner) {
    auto curve = std::make_unique<CCadCurve>();
    const auto at = [corner](double x, double y) { return SDPoint{corner.x + x, corner.y + y}; };
    cutrix::testing::AddRecords(curve->pathList,
                                {cutrix::testing::Bezier(at(0, 0), at(30, 20), at(-10, 20), at(20, 0)),
                                 cutrix::testing::Line(at(20, 0), at(0, 0))});
    curve->closed = 1;
    curve->CalRect();
    return curve;
}

// Curves that gave no contour were dropped without a word: the user saw nothing added and no reason.
TEST_F(Offset, CurvesThatGiveNoContourAreToldOfOnce) {
    struct Case {
        const char* name;
        std::uint16_t mode;
        bool loop;                  // a looping Bezier is selected
        std::vector<double> sizes;  // squares selected, side by side
        std::size_t added;          // new curves
        int withoutContour;         // 0: no message
    };
    // Offset by 3 mm: a 4 mm square shrinks away inward, a 20 mm one keeps a contour. The nesting mode
    // offsets a 40 mm square holding a 4 mm one.
    const std::vector<Case> cases = {
        {"a looping Bezier inward", 0, true, {}, 0, 1},
        {"a looping Bezier outward", 1, true, {}, 0, 1},
        {"a square smaller than the distance inward", 0, false, {20, 4}, 1, 1},
        {"a hole that shrinks away by nesting", 2, false, {}, 1, 1},
        {"a loop and a small square: one message for both", 0, true, {4, 20}, 1, 2},
        {"squares that give their contours", 0, false, {20, 10}, 2, 0},
        {"the small square outward", 1, false, {4}, 1, 0},
    };
    ASSERT_FALSE(GetLangText("CadMgr", CCadMgr::kNoOffsetContourKey).empty());
    for (const Case& c : cases) {
        manager->DeleteAll();
        owner.Clear();
        manager->offsetDistance = 3.0;
        manager->offsetWord = c.mode;
        manager->offsetOption = 0;
        std::size_t sources = 0;
        if (c.loop) {
            manager->AddToSelection(Add(MakeLoopingBezier({-50, 0})));
            ++sources;
        }
        double x = 0;
        for (double size : c.sizes) {
            SelectSquare(x, 0, size);
            x += size + 10;
            ++sources;
        }
        if (c.mode == 2) {
            SelectSquare(100, 0, 40);
            SelectSquare(118, 18, 4);
            sources += 2;
        }
        manager->OffsetSelection();
        EXPECT_EQ(Elements().size(), sources + c.added) << c.name;
        std::vector<std::string> shown;
        for (const platform::ShownMessageBox& box : owner.Shown()) {
            shown.push_back(box.text);
        }
        const std::vector<std::string> expected =
            c.withoutContour == 0
                ? std::vector<std::string>{}
                : std::vector<std::string>{GetLangText("CadMgr", CCadMgr::kNoOffsetContourKey) +
                                           std::to_string(c.withoutContour)};
        EXPECT_EQ(shown, expected) << c.name;
    }
}

// A curve whose offset the engine could not work out was counted among those that cross themselves or
// are too small, which blamed the drawing; it has a message of its own, and both are shown when both
// kinds occur.
TEST_F(Offset, AnOffsetNotWorkedOutIsToldApartFromACurveWithoutContour) {
    struct Case {
        const char* name;
        CCadMgr::OffsetOutcome outcome;
        std::vector<std::string> shown;
    };
    const std::string none = GetLangText("CadMgr", CCadMgr::kNoOffsetContourKey);
    const std::string notWorkedOut = GetLangText("CadMgr", CCadMgr::kOffsetNotWorkedOutKey);
    ASSERT_FALSE(notWorkedOut.empty());
    ASSERT_NE(notWorkedOut, none);
    const std::vector<Case> cases = {
        {"every curve gave its contour", {0, 0}, {}},
        {"two offsets not worked out", {0, 2}, {notWorkedOut + "2"}},
        {"both kinds", {3, 1}, {none + "3", notWorkedOut + "1"}},
    };
    for (const Case& c : cases) {
        owner.Clear();
        manager->ReportOffset(c.outcome);
        std::vector<std::string> shown;
        for (const platform::ShownMessageBox& box : owner.Shown()) {
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST_F(Offset, NothingSelectedOrNoCurveDoesNothing) {
    manager->OffsetSelection();
    manager->AddToSelection(Add(MakePoint(1, 1)));
    manager->OffsetSelection();
    EXPECT_EQ(owner.Repaints(), 0);
    EXPECT_EQ(Elements().size(), 1u);
}

}  // namespace
