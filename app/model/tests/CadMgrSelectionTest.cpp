// CCadMgr: the selection list and its rectangle, the node selection, Delete and Select All.
#include <gtest/gtest.h>

#include <utility>

#include "CadGroup.h"
#include "CadMgrFixture.h"

namespace {

using Selection = CadMgrFixture;

void ExpectRect(const CCadRect& rect, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(rect.x1, x1);
    EXPECT_DOUBLE_EQ(rect.y1, y1);
    EXPECT_DOUBLE_EQ(rect.x2, x2);
    EXPECT_DOUBLE_EQ(rect.y2, y2);
}

TEST_F(Selection, RectangleFollowsTheSelection) {
    CCadCurve* a = AddSquare(0, 0, 10);
    CCadCurve* b = AddSquare(20, 5, 10);
    ExpectRect(manager->GetSelectionRect(), 0, 0, 100, 100);
    manager->selectionRect = CCadRect(1, 2, 3, 4, 0);
    manager->CalcSelectionRect();
    ExpectRect(manager->selectionRect, 1, 2, 3, 4);  // empty: left as it was

    manager->AddToSelection(a);
    manager->AddToSelection(b);
    ExpectRect(manager->selectionRect, 0, 0, 30, 15);
    ExpectRect(manager->GetSelectionRect(), 0, 0, 30, 15);
    manager->RemoveFromSelection(a);
    ExpectRect(manager->selectionRect, 20, 5, 30, 15);
    EXPECT_EQ(a->GetSelect(), 0);
    manager->RemoveFromSelection(a);  // not selected: nothing changes
    EXPECT_EQ(Selected(), std::vector<CCadElement*>{b});
}

// An element's box may be stored with its corners swapped; the selection still spans it whole, whether it
// was selected first or later, added one by one or measured afresh.
TEST_F(Selection, ABoxWithSwappedCornersCountsWhole) {
    for (const bool swappedFirst : {true, false}) {
        SCOPED_TRACE(swappedFirst ? "swapped box first" : "swapped box second");
        manager->ClearSelection();
        CCadCurve* swapped = AddSquare(0, 0, 10);
        std::swap(swapped->rect.x1, swapped->rect.x2);
        std::swap(swapped->rect.y1, swapped->rect.y2);
        CCadCurve* beside = AddSquare(-30, -5, 10);
        manager->AddToSelection(swappedFirst ? swapped : beside);
        manager->AddToSelection(swappedFirst ? beside : swapped);
        ExpectRect(manager->selectionRect, -30, -5, 10, 10);
        manager->CalcSelectionRect();
        ExpectRect(manager->selectionRect, -30, -5, 10, 10);
        ExpectRect(manager->GetSelectionRect(), -30, -5, 10, 10);
    }
}

TEST_F(Selection, AnArrayShowsItsWholeFrame) {
    auto array = std::make_unique<CCadArray>();
    array->children.AddTail(MakeSquare({0, 0}, 10).release());
    array->columnCount = 3;
    array->columnSpacing = 5;
    array->CalRect();
    manager->AddToSelection(Add(std::move(array)));
    ExpectRect(manager->GetSelectionRect(), 0, 0, 40, 10);
}

// Centring measures the moved selection while moving it; both boxes must be, bit for bit, what walking
// the moved selection again gives, with an array counted by its frame in the box returned.
TEST_F(Selection, CentringReturnsTheBoxesAFreshMeasureGives) {
    struct Case {
        const char* name;
        std::vector<std::vector<SDPoint>> curves;
        int arrayColumns;  // 0: no array
        bool firstBoxCornersSwapped = false;  // a stored box is kept in the order it has
        bool pointAfterFirstCurve = false;    // a kind that moves on this thread, between curves
    };
    const Case cases[] = {
        {"one slanted stroke", {{{0.1, 0.7}, {33.3, 1.0 / 3.0}}}, 0},
        {"an open letter and a far dot",
         {{{2.0 / 7.0, 0}, {5.5, 17.25}, {10.9, 0}}, {{-123.456, 987.654}, {-123.455, 987.655}}},
         0},
        {"a stroke beside an array wider than its cell", {{{0.3, 0.3}, {3.3, 9.9}}}, 4},
        {"a curve whose box has its corners swapped, then a dot and a stroke inside that box",
         {{{-50.0 / 3.0, -20.0}, {150.1, 500.0 / 7.0}}, {{40.2, -3.3}, {41.9, 8.0 / 3.0}}},
         0,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->ClearSelection();
        for (const auto& points : c.curves) {
            CCadCurve* curve = Add(MakeCurve(points));
            if (c.firstBoxCornersSwapped && manager->selectionList.IsEmpty()) {
                std::swap(curve->rect.x1, curve->rect.x2);
                std::swap(curve->rect.y1, curve->rect.y2);
            }
            manager->AddToSelection(curve);
            if (c.pointAfterFirstCurve && manager->selectionList.GetCount() == 1) {
                manager->AddToSelection(Add(MakePoint(-7.0 / 3.0, 11.3)));
            }
        }
        if (c.arrayColumns > 0) {
            auto array = std::make_unique<CCadArray>();
            array->children.AddTail(MakeSquare({0.7, 1.1}, 10.0 / 3.0).release());
            array->columnCount = c.arrayColumns;
            array->columnSpacing = 0.9;
            array->CalRect();
            manager->AddToSelection(Add(std::move(array)));
        }
        manager->CalcSelectionRect();
        const CCadRect returned = manager->CenterSelectionOnPageMeasured();
        const CCadRect kept = manager->selectionRect;
        manager->CalcSelectionRect();
        const CCadRect fresh = manager->GetSelectionRect();
        for (auto side : {&CCadRect::x1, &CCadRect::y1, &CCadRect::x2, &CCadRect::y2}) {
            EXPECT_EQ(returned.*side, fresh.*side);
            EXPECT_EQ(kept.*side, manager->selectionRect.*side);
        }
        EXPECT_DOUBLE_EQ((kept.x1 + kept.x2) * 0.5, manager->pageWidth * 0.5);
    }
}

// A selection of many curves moves on several threads; every curve must end where moving it alone on this
// thread puts it, bit for bit: its segments, its box and its leads, with other kinds moved beside them.
TEST_F(Selection, CentringALargeSelectionMovesEachCurveAsMovingItAloneDoes) {
    constexpr int kCurves = 5000;
    std::vector<CCadCurve*> curves;
    std::vector<std::unique_ptr<CCadCurve>> alone;
    for (int index = 0; index < kCurves; ++index) {
        const double x = (index % 100) * 1.7 + 0.1, y = (index / 100) * 2.3 / 3.0;
        auto curve = index % 2 == 0 ? MakeCurve({{x, y}, {x + 1.0 / 3.0, y + 0.9}, {x + 1.1, y}})
                                    : MakeSquare({x, y}, 0.7);
        if (index % 3 == 0) {
            curve->leadIn.enabled = 1;
            curve->leadOut.enabled = 1;
            curve->leadOut.kind = 1;
            curve->CalcCutInOut();
        }
        alone.push_back(std::make_unique<CCadCurve>());
        alone.back()->CopyFrom(curve.get(), 0.0, 0.0);
        curves.push_back(Add(std::move(curve)));
        manager->AddToSelection(curves.back());
    }
    CCadPoint* point = Add(MakePoint(-5, 7));
    manager->AddToSelection(point);
    manager->CalcSelectionRect();
    const CCadRect before = manager->selectionRect;
    const double dx = manager->pageWidth * 0.5 - (before.x1 + before.x2) * 0.5;
    const double dy = manager->pageHeight * 0.5 - (before.y1 + before.y2) * 0.5;

    manager->CenterSelectionOnPageMeasured();

    EXPECT_EQ(point->x, -5 + dx);
    for (int index = 0; index < kCurves; ++index) {
        alone[index]->TransMove(dx, dy);
        const CCadCurve& moved = *curves[index];
        const CCadCurve& expected = *alone[index];
        SCOPED_TRACE(index);
        cutrix::testing::ExpectSameRecords(cutrix::testing::Records(moved.pathList),
                                           cutrix::testing::Records(expected.pathList));
        for (auto side : {&CCadRect::x1, &CCadRect::y1, &CCadRect::x2, &CCadRect::y2}) {
            ASSERT_EQ(moved.rect.*side, expected.rect.*side);
        }
        for (auto lead : {&CCadCurve::leadIn, &CCadCurve::leadOut}) {
            ASSERT_EQ((moved.*lead).leadPoint.x, (expected.*lead).leadPoint.x);
            ASSERT_EQ((moved.*lead).leadPoint.y, (expected.*lead).leadPoint.y);
            ASSERT_EQ((moved.*lead).arcCentre.x, (expected.*lead).arcCentre.x);
            ASSERT_EQ((moved.*lead).arcCentre.y, (expected.*lead).arcCentre.y);
        }
    }
}

// A batch reads each kind's name word once; the names, the order, the layers and the selection must be
// those of adding and selecting the same elements one at a time, into a drawing that already has some.
TEST_F(Selection, AddingABatchMatchesAddingOneAtATime) {
    using Make = std::unique_ptr<CCadElement> (*)();
    const Make curve = [] { return std::unique_ptr<CCadElement>(MakeSquare({1, 2}, 3)); };
    const Make point = [] { return std::unique_ptr<CCadElement>(MakePoint(4, 5)); };
    const Make picture = [] { return std::unique_ptr<CCadElement>(MakeBitmap(4, 2, {6, 6})); };
    const Make text = [] { return std::unique_ptr<CCadElement>(MakeText(2)); };
    const std::vector<std::vector<Make>> batches = {
        {curve, curve, curve},
        {point, curve, picture, curve, point, text, curve},
    };
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.size());
        CCadMgr& batched = *manager;
        auto single = std::make_unique<CCadMgr>();
        for (CCadMgr* drawing : {&batched, single.get()}) {
            drawing->ClearSelection();
            drawing->AddElement(curve().release());
            drawing->AddElement(point().release());
        }
        CDbList<CCadElement*> staging;
        for (const Make make : batch) {
            staging.AddTail(make().release());
            CCadElement* element = make().release();
            ASSERT_EQ(single->AddElement(element), 1);
            single->AddToSelection(element);
        }
        // Already in the drawing: refused, and not handed back, for the caller frees what is handed back.
        staging.AddTail(batched.elementList.head->next->value);
        const std::vector<CCadElement*> refused = batched.AddAndSelectElements(staging);
        EXPECT_TRUE(refused.empty());
        EXPECT_EQ(staging.IsEmpty(), 1);
        const auto names = [](const CDbList<CCadElement*>& list) {
            std::vector<std::string> found;
            for (auto* node = list.head->next; node != list.head; node = node->next) {
                found.push_back(node->value->name + "/" + std::to_string(node->value->GetSelect()));
            }
            return found;
        };
        EXPECT_EQ(names(batched.elementList), names(single->elementList));
        EXPECT_EQ(names(batched.selectionList), names(single->selectionList));
        EXPECT_EQ(batched.layerList.GetCount(), single->layerList.GetCount());
        manager = std::make_unique<CCadMgr>();
        manager->SetOwnerHwnd(&owner);
    }
}

// Selecting an element twice kept two entries, so Delete freed it twice.
TEST_F(Selection, SelectingTwiceKeepsOneEntryAndDeletesOnce) {
    CCadCurve* curve = AddSquare(0, 0, 10);
    manager->AddToSelection(curve);
    manager->AddToSelection(curve);
    manager->AddToSelection(nullptr);
    EXPECT_EQ(Selected().size(), 1u);
    manager->DeleteSelection();
    EXPECT_TRUE(Elements().empty());
    EXPECT_EQ(PostedMessages(), (std::vector<std::uint32_t>{kDrawingModifiedMessage, kElementsLoadedMessage}));
}

// A member selected beside its group goes with the group, once.
TEST_F(Selection, DeletingAGroupAndItsSelectedMemberFreesTheMemberOnce) {
    auto group = std::make_unique<CCadGroup>();
    group->children.AddTail(MakeSquare({0, 0}, 10).release());
    CCadElement* member = group->children.head->next->value;
    group->CalRect();
    CCadElement* added = Add(std::move(group));
    CCadCurve* other = AddSquare(30, 0, 10);
    manager->AddToSelection(added);
    manager->AddToSelection(member);
    manager->AddToSelection(other);
    manager->DeleteSelection();
    EXPECT_TRUE(Elements().empty());
    EXPECT_TRUE(Selected().empty());
}

TEST_F(Selection, DeleteAndSelectAllKeepOrderAndTellTheOwner) {
    manager->DeleteSelection();
    EXPECT_TRUE(PostedMessages().empty());
    manager->SelectAll();
    EXPECT_EQ(PostedMessages(), std::vector<std::uint32_t>{kSelectionMovedMessage});
    EXPECT_EQ(owner.Repaints(), 1);

    std::vector<CCadCurve*> curves;
    for (int index = 0; index < 4; ++index) {
        curves.push_back(AddSquare(index * 20.0, 0, 10));
    }
    manager->SelectAll();
    EXPECT_EQ(Selected().back(), curves.back());
    manager->ClearSelection();
    manager->AddToSelection(curves[1]);
    manager->AddToSelection(curves[2]);
    manager->DeleteSelection();
    EXPECT_EQ(Elements(), (std::vector<CCadElement*>{curves[0], curves[3]}));
    EXPECT_EQ(curves[3]->orderNumber, 2u);
}

TEST_F(Selection, ClearingResetsTheNodeEditingMark) {
    CCadCurve* curve = AddSquare(0, 0, 10);
    manager->AddToSelection(curve);
    curve->selectedNode = 3;
    manager->ClearSelection();
    EXPECT_EQ(curve->selectedNode, 0);
    EXPECT_EQ(curve->GetSelect(), 0);
}

// Node entries pointed into freed curves after Delete and after DeleteAll; the sanitizer catches any use.
TEST_F(Selection, DeletingLeavesNoNodeEntryOnFreedCurves) {
    CCadCurve* kept = AddSquare(50, 0, 10);
    for (int round = 0; round < 2; ++round) {
        CCadCurve* curve = AddSquare(0, 0, 10);
        manager->nodeSelList.AddTail({curve, curve->pathList.head->next, 0.0});
        manager->nodeSelList.AddTail({kept, kept->pathList.head->next, 1.0});
        manager->AddToSelection(curve);
        if (round == 0) {
            manager->DeleteSelection();
            ASSERT_EQ(manager->nodeSelList.GetCount(), 1);
            EXPECT_EQ(manager->nodeSelList.head->next->value.curve, kept);
        } else {
            manager->DeleteAll();
            EXPECT_TRUE(manager->nodeSelList.IsEmpty());
        }
    }
}

}  // namespace
