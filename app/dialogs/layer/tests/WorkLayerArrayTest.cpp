// The work page's virtual array over a real drawing: entries as the edits are left, the spacing keys,
// the counts that fill an area, and the array element made from or written into the selection.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CadMgrFixture.h"
#include "WorkLayerArray.h"

namespace {

using work_layer::WorkArrayFields;

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

class WorkLayerArrayTest : public CadMgrFixture {
  protected:
    CCadArray* AddArray(SDPoint corner, int columns, int rows, std::uint32_t colour = kBlue) {
        auto array = std::make_unique<CCadArray>();
        auto square = MakeSquare(corner, 4);
        square->color = colour;
        array->children.AddTail(square.release());
        array->columnCount = columns;
        array->rowCount = rows;
        array->columnSpacing = 1;
        array->CalRect();
        return Add(std::move(array));
    }
    void Select(std::initializer_list<CCadElement*> elements) {
        manager->ClearSelection();
        for (CCadElement* element : elements) {
            manager->AddToSelection(element);
        }
        manager->CalcSelectionRect();
    }
};

struct CountCase {
    const char* typed;
    std::int32_t current;
    std::int32_t otherCount;
    std::int32_t count;
    bool rewrite;
    bool cellLimited;
};

TEST(WorkLayerArrayEntries, CountsAreKeptWithinTheirRangeAndTheCellLimit) {
    const CountCase cases[] = {
        {"0", 1, 1, 1, false, false},  // the same count: the typed text stays
        {"200000", 1, 1, 100000, true, false},
        {"5", 1, 1, 5, true, false},
        {"2.7", 1, 1, 2, true, false},
        {"abc", 3, 1, 1, true, false},
        {"20", 20, 1, 20, false, false},
        {"100000", 1, 100, 10000, true, true},  // 100 rows leave room for 10000 columns
        {"100000", 10000, 100, 10000, true, true},
        {"1000", 1, 1000, 1000, true, false},  // exactly the limit
    };
    for (const CountCase& entry : cases) {
        const work_layer::CountEntry result =
            work_layer::EnterArrayCount(entry.typed, entry.current, entry.otherCount);
        EXPECT_EQ(result.count, entry.count) << entry.typed;
        EXPECT_EQ(result.rewrite, entry.rewrite) << entry.typed;
        EXPECT_EQ(result.cellLimited, entry.cellLimited) << entry.typed;
    }
}

// 100000 x 100000 cells hung drawing and output, and no document of them loaded again.
TEST(WorkLayerArrayEntries, CountsNeverExceedTheCellsADocumentLoads) {
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    for (const char* typed : {"100000", "99999", "1e9", "100000"}) {
        rows = work_layer::EnterArrayCount(typed, rows, columns).count;
        columns = work_layer::EnterArrayCount(typed, columns, rows).count;
        EXPECT_LE(static_cast<std::int64_t>(columns) * rows, CCadArray::kMaxCells) << typed;
    }
}

struct LengthCase {
    const char* typed;
    double current;
    double extent;
    double value;
    bool rewrite;
};

TEST(WorkLayerArrayEntries, SpacingsAreRoundedAndNeverLetCopiesPassEachOther) {
    const LengthCase cases[] = {
        {"-1000", 0.0, 40.0, -40.0, true},    {"1.2344", 0.0, 40.0, 1.234, true},
        {"0.0005", 0.0, 40.0, 0.001, true},  // halves away from zero
        {"-0.0005", 0.0, 40.0, -0.001, true}, {"5", 5.0, 40.0, 5.0, false},
        {"x", 2.0, 40.0, 0.0, true},
    };
    for (const LengthCase& entry : cases) {
        const work_layer::LengthEntry result =
            work_layer::EnterArraySpacing(entry.typed, entry.current, entry.extent);
        EXPECT_DOUBLE_EQ(result.valueMm, entry.value) << entry.typed;
        EXPECT_EQ(result.rewrite, entry.rewrite) << entry.typed;
    }
    EXPECT_DOUBLE_EQ(work_layer::EnterArrayDislocation("-1000.00049", 0.0).valueMm, -1000.0);
    EXPECT_DOUBLE_EQ(work_layer::EnterArrayDislocation("2.0005", 0.0).valueMm, 2.001);
}

struct StepCase {
    std::uint16_t direction;
    std::int64_t xChange;
    std::int64_t yChange;
    double xSpacing;
    double ySpacing;
};

TEST(WorkLayerArrayEntries, SpacingKeysStepByTheWayTheArrayGrows) {
    // Start at 1 mm both ways; the selection is 2 x 3 mm.
    const StepCase cases[] = {
        {0, 1000, 500, 2.0, 0.5}, {1, 1000, 500, 0.0, 0.5}, {2, 1000, 500, 0.0, 1.5},
        {3, 1000, 500, 2.0, 1.5}, {0, -9000, 0, -2.0, 1.0}, {3, 0, -9000, 1.0, -3.0},
    };
    for (const StepCase& step : cases) {
        WorkArrayFields fields;
        fields.xSpacingMm = 1.0;
        fields.ySpacingMm = 1.0;
        EXPECT_TRUE(work_layer::StepArraySpacing(fields, step.xChange, step.yChange, step.direction,
                                                 CCadRect(0, 0, 2, 3, 0)));
        EXPECT_DOUBLE_EQ(fields.xSpacingMm, step.xSpacing) << step.direction;
        EXPECT_DOUBLE_EQ(fields.ySpacingMm, step.ySpacing) << step.direction;
    }
    WorkArrayFields atLimit;
    atLimit.xSpacingMm = -2.0;
    EXPECT_FALSE(work_layer::StepArraySpacing(atLimit, -1000, 0, 0, CCadRect(0, 0, 2, 3, 0)));
}

struct FillCase {
    double areaWidth, areaHeight;
    CCadRect selection;
    WorkArrayFields fields;
    std::int32_t columns, rows;
    bool cellLimited;
};

TEST(WorkLayerArrayEntries, BestrewFillsTheAreaWithinTheCellLimit) {
    const FillCase cases[] = {
        {100, 100, CCadRect(0, 0, 20, 10, 0), {1, 1, 5, 0, 0, 0}, 4, 10, false},
        {100, 100, CCadRect(0, 0, 0, 10, 0), {1, 1, 0, 0, 0, 0}, 10, 10, false},   // nothing wide: 10 columns
        {100, 100, CCadRect(0, 0, 20, 10, 0), {1, 1, 5, 0, 10, 0}, 3, 10, false},  // the dislocation takes 10
                                                                                   // mm
        {10, 10, CCadRect(0, 0, 20, 10, 0), {1, 1, 5, 0, 0, 0}, 1, 1, false},  // smaller than the selection
        {100, 100, CCadRect(0, 0, 20, 10, 0), {1, 1, -30, 0, 0, 0}, 10, 10, false},  // a negative pitch
                                                                                     // counts as 0
        {100000, 100000, CCadRect(0, 0, 1, 1, 0), {}, 65535, 15, true},
    };
    for (const FillCase& fill : cases) {
        const work_layer::FillResult counts =
            work_layer::BestrewCounts(fill.areaWidth, fill.areaHeight, fill.selection, fill.fields);
        EXPECT_EQ(counts.columns, fill.columns) << fill.areaWidth << " x " << fill.selection.x2;
        EXPECT_EQ(counts.rows, fill.rows) << fill.areaWidth << " x " << fill.selection.x2;
        EXPECT_EQ(counts.cellLimited, fill.cellLimited);
    }
}

TEST(WorkLayerArrayEntries, DirectionIconsFollowTheCode) {
    EXPECT_EQ(work_layer::DirectionIconId(0), 115);
    EXPECT_EQ(work_layer::DirectionIconId(3), 118);
    EXPECT_EQ(work_layer::DirectionIconId(4), 0);
}

TEST_F(WorkLayerArrayTest, FieldsShowTheSoleArrayDefaultsOrTheCurrentValues) {
    CCadArray* array = AddArray({0, 0}, 3, 2);
    array->oddRowDislocation = 1.5;
    CCadCurve* curve = AddSquare(20, 0, 5);
    WorkArrayFields current{7, 7, 1, 1, 1, 1};

    EXPECT_EQ(work_layer::FieldsForSelection(*manager, current), current);
    Select({array});
    EXPECT_EQ(work_layer::FieldsForSelection(*manager, current), (WorkArrayFields{3, 2, 1, 0, 1.5, 0}));
    Select({curve});
    EXPECT_EQ(work_layer::FieldsForSelection(*manager, current), WorkArrayFields{});
    Select({array, curve});
    EXPECT_EQ(work_layer::FieldsForSelection(*manager, current), WorkArrayFields{});
}

TEST_F(WorkLayerArrayTest, ApplyMakesOneArrayOfTheSelectionAndKeepsTheLayers) {
    CCadCurve* blue = AddSquare(0, 0, 5, kBlue);
    CCadCurve* green = AddSquare(10, 0, 5, kGreen);
    blue->layer->commonParams.COM_Speed = 25.0;  // set by the user: must survive
    const std::vector<LayerSummary> layersBefore = Layers();
    CCadLayer* blueLayer = blue->layer;
    Select({blue, green});

    ASSERT_TRUE(work_layer::ApplyArray(*manager, {2, 3, 1, 1, 0, 0}, 3));
    ASSERT_EQ(Elements().size(), 1u);
    auto* array = dynamic_cast<CCadArray*>(Elements()[0]);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(Selected(), (std::vector<CCadElement*>{array}));
    EXPECT_EQ(Children(*array), (std::vector<CCadElement*>{blue, green}));
    EXPECT_EQ(array->columnCount, 2);
    EXPECT_EQ(array->rowCount, 3);
    EXPECT_EQ(array->direction, 3);
    EXPECT_EQ(Layers(), layersBefore);
    EXPECT_EQ(blue->layer, blueLayer);
    EXPECT_EQ(blueLayer->commonParams.COM_Speed, 25.0);
    EXPECT_DOUBLE_EQ(manager->selectionRect.x2, 15.0);
}

TEST_F(WorkLayerArrayTest, ApplyWritesIntoTheSoleSelectedArray) {
    CCadArray* array = AddArray({0, 0}, 1, 1);
    Select({array});
    ASSERT_TRUE(work_layer::ApplyArray(*manager, {4, 1, 2, 0, 0, 0}, 0));
    EXPECT_EQ(Elements(), (std::vector<CCadElement*>{array}));
    EXPECT_EQ(array->columnCount, 4);
    EXPECT_DOUBLE_EQ(array->frameRect.x2, 4 * 4 + 3 * 2);
}

TEST_F(WorkLayerArrayTest, TwoArraysBecomeOneOfTheirCellGroups) {
    CCadArray* first = AddArray({0, 0}, 2, 1);
    CCadArray* second = AddArray({0, 20}, 3, 1, kGreen);
    Select({first, second});
    ASSERT_TRUE(work_layer::ApplyArray(*manager, {1, 2, 0, 0, 0, 0}, 0));
    ASSERT_EQ(Elements().size(), 1u);
    auto* array = dynamic_cast<CCadArray*>(Elements()[0]);
    ASSERT_NE(array, nullptr);
    const std::vector<CCadElement*> cells = Children(*array);
    ASSERT_EQ(cells.size(), 5u);
    for (CCadElement* cell : cells) {
        EXPECT_EQ(cell->typeCode, kGroupElement);
    }
    // Every copy of a cell stands on its colour's layer: 2 blue squares, 3 green ones.
    EXPECT_EQ(Layers(), (std::vector<LayerSummary>{{0, kBlue, 2}, {0, kGreen, 3}}));
}

TEST_F(WorkLayerArrayTest, NothingSelectedAppliesNothing) {
    AddSquare(0, 0, 5);
    EXPECT_FALSE(work_layer::ApplyArray(*manager, {2, 2, 0, 0, 0, 0}, 0));
    EXPECT_EQ(Elements()[0]->typeCode, kCurveElement);
}

TEST_F(WorkLayerArrayTest, CentringPutsTheWholeFrameInTheMiddleOfThePage) {
    CCadArray* array = AddArray({0, 0}, 3, 1);  // 3 x 4 mm cells with 1 mm gaps: 14 x 4 mm
    Select({array});
    work_layer::CentreArrayOnPage(*manager);
    EXPECT_DOUBLE_EQ((array->frameRect.x1 + array->frameRect.x2) / 2, manager->pageWidth / 2);
    EXPECT_DOUBLE_EQ((array->frameRect.y1 + array->frameRect.y2) / 2, manager->pageHeight / 2);
}

}  // namespace
