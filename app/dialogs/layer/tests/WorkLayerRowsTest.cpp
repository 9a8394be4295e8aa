// The work page's layer rows and reorders over a real drawing: what each row says, where Up, Down and a
// drop move a layer, and that every reorder is one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "CadBitmapLayer.h"
#include "CadMgrFixture.h"
#include "CadVectorLayer.h"
#include "WorkLayerRows.h"

namespace {

using work_layer::WorkLayerRow;

constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;

class WorkLayerRowsTest : public CadMgrFixture {
  protected:
    void SetUp() override {
        CadMgrFixture::SetUp();
        blue = AddSquare(0, 0, 5, kBlue)->layer;
        green = AddSquare(10, 0, 5, kGreen)->layer;
        red = AddSquare(20, 0, 5, kRed)->layer;
    }
    std::vector<CCadLayer*> Order() const {
        std::vector<CCadLayer*> layers;
        for (CCadLayer* layer : manager->layerList) {
            layers.push_back(layer);
        }
        return layers;
    }
    int UndoSteps() const {
        int steps = 0;
        for (const std::uint32_t message : PostedMessages()) {
            steps += message == kDrawingModifiedMessage ? 1 : 0;
        }
        return steps;
    }

    CCadLayer* blue = nullptr;
    CCadLayer* green = nullptr;
    CCadLayer* red = nullptr;
};

struct RowCase {
    const char* name;
    bool bitmap;
    std::uint16_t workType;
    bool penModeEnabled;
    bool speedInMmPerS;
    std::int32_t output;
    WorkLayerRow expected;
    std::uint16_t storedWorkType;
};

TEST_F(WorkLayerRowsTest, EachRowShowsItsLayerInTheInterfacesUnits) {
    const RowCase cases[] = {
        {"cut in mm/s",
         false,
         VectorLayerParams::kCut,
         false,
         true,
         1,
         {"", "Cut", "100.0", "30.0", "Yes"},
         1},
        {"speed in m/min",
         false,
         VectorLayerParams::kCut,
         false,
         false,
         1,
         {"", "Cut", "6.0", "30.0", "Yes"},
         1},
        {"not output",
         false,
         VectorLayerParams::kScan,
         false,
         true,
         0,
         {"", "Scan", "100.0", "30.0", "No"},
         0},
        {"dot", false, VectorLayerParams::kDot, false, true, 1, {"", "Dot", "100.0", "30.0", "Yes"}, 2},
        {"pen with the pen mode",
         false,
         VectorLayerParams::kPen,
         true,
         true,
         1,
         {"", "Pen", "100.0", "---", "Yes"},
         3},
        {"pen without the pen mode is cut",
         false,
         VectorLayerParams::kPen,
         false,
         true,
         1,
         {"", "Cut", "100.0", "30.0", "Yes"},
         1},
        {"bitmap", true, 0, false, true, 1, {"BMP", "Scan", "100.0", "30.0", "Yes"}, 0},
    };
    const auto texts = work_layer::RowTexts::FromLanguage();
    for (const RowCase& row : cases) {
        CCadVectorLayer vector;
        CCadBitmapLayer bitmap;
        CCadLayer& layer = row.bitmap ? static_cast<CCadLayer&>(bitmap) : vector;
        vector.vectorParams.COM_WorkType = row.workType;
        layer.commonParams.COM_Speed = 100.0;
        layer.commonParams.COM_Pmax1 = 30.0;
        layer.commonParams.COM_Output = row.output;
        EXPECT_EQ(work_layer::MakeRow(layer, {row.penModeEnabled, row.speedInMmPerS}, texts), row.expected)
            << row.name;
        if (!row.bitmap) {
            EXPECT_EQ(vector.vectorParams.COM_WorkType, row.storedWorkType) << row.name;
        }
    }
}

TEST_F(WorkLayerRowsTest, RowsFollowTheLayerListAndAnEmptyDrawingHasNone) {
    blue->commonParams.COM_Speed = 25.0;
    const auto rows = work_layer::MakeRows(*manager, {false, true});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].speed, "25.0");
    EXPECT_EQ(work_layer::LayerAtRow(*manager, 2), red);
    EXPECT_EQ(work_layer::LayerAtRow(*manager, 3), nullptr);
    EXPECT_EQ(work_layer::LayerAtRow(*manager, -1), nullptr);

    CCadMgr empty;
    EXPECT_TRUE(work_layer::MakeRows(empty, {false, true}).empty());
    EXPECT_FALSE(work_layer::MoveLayerDown(empty, 0));
    EXPECT_FALSE(work_layer::MoveLayerUp(empty, 0));
    EXPECT_FALSE(work_layer::MoveLayerToRow(empty, 0, 0));
}

TEST_F(WorkLayerRowsTest, UpAndDownExchangeNeighboursAndStopAtTheEnds) {
    EXPECT_EQ(work_layer::MoveLayerUp(*manager, 0), std::nullopt);
    EXPECT_EQ(work_layer::MoveLayerDown(*manager, 2), std::nullopt);
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{blue, green, red}));
    EXPECT_EQ(UndoSteps(), 0);

    EXPECT_EQ(work_layer::MoveLayerDown(*manager, 0), 1);
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, blue, red}));
    EXPECT_EQ(work_layer::MoveLayerUp(*manager, 2), 1);
    EXPECT_EQ(Order(), (std::vector<CCadLayer*>{green, red, blue}));
}

// A reorder changes what documents store and what output does first: without an undo step it was not
// saved, undone or asked about at exit.
TEST_F(WorkLayerRowsTest, ReorderIsOneUndoStepEach) {
    ASSERT_TRUE(work_layer::MoveLayerDown(*manager, 0));
    EXPECT_EQ(UndoSteps(), 1);
    ASSERT_TRUE(work_layer::MoveLayerToRow(*manager, 0, 2));
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(WorkLayerRowsTest, ReorderedLayersStayTheLayersOfTheirColours) {
    ASSERT_TRUE(work_layer::MoveLayerDown(*manager, 0));
    // A new blue element joins the moved blue layer, and emptying the green one drops that one alone.
    AddSquare(30, 0, 5, kBlue);
    for (CCadElement* element : Elements()) {
        if (element->color == kGreen) {
            manager->DeleteElement(element);
        }
    }
    EXPECT_EQ(Layers(), (std::vector<LayerSummary>{{0, kBlue, 2}, {0, kRed, 1}}));
}

struct DropCase {
    int source;
    int hitRow;
    bool belowRows;
    std::optional<int> target;
    std::vector<int> order;  // the layers, by their rows before the drop
};

TEST_F(WorkLayerRowsTest, DropsLandUnderTheMarkedRow) {
    const DropCase cases[] = {
        {0, -1, true, 2, {1, 2, 0}},              // below the last row: the end
        {2, 2, false, 2, {0, 1, 2}},              // onto itself: nothing
        {2, 0, false, 1, {0, 2, 1}},              // upwards: under the marked row
        {0, 1, false, 1, {1, 0, 2}},              // downwards: in the marked row's place
        {1, 0, false, 1, {0, 1, 2}},              // under its own upper neighbour: nothing
        {1, -1, false, std::nullopt, {0, 1, 2}},  // off the list
    };
    for (const DropCase& drop : cases) {
        CCadMgr fresh;
        std::vector<CCadLayer*> layers;
        for (const std::uint32_t colour : {kBlue, kGreen, kRed}) {
            auto square = MakeSquare({0, 0}, 5);
            square->color = colour;
            CCadCurve* added = square.get();
            ASSERT_EQ(fresh.AddElement(square.release()), 1);
            layers.push_back(added->layer);
        }
        const std::optional<int> target = work_layer::DropTargetRow(drop.source, drop.hitRow, drop.belowRows,
                                                                    work_layer::LayerRowCount(fresh));
        EXPECT_EQ(target, drop.target) << drop.source << " on " << drop.hitRow;
        if (target) {
            work_layer::MoveLayerToRow(fresh, drop.source, *target);
        }
        std::vector<CCadLayer*> expected;
        for (const int row : drop.order) {
            expected.push_back(layers[static_cast<std::size_t>(row)]);
        }
        std::vector<CCadLayer*> order;
        for (CCadLayer* layer : fresh.layerList) {
            order.push_back(layer);
        }
        EXPECT_EQ(order, expected) << drop.source << " on " << drop.hitRow;
    }
}

TEST_F(WorkLayerRowsTest, RightClickSelectsEveryElementWithAPartOnTheLayer) {
    auto group = std::make_unique<CCadGroup>();
    auto inner = MakeSquare({40, 0}, 5);
    inner->color = kBlue;
    group->children.AddTail(inner.release());
    group->CalRect();
    CCadGroup* added = Add(std::move(group));
    AddSquare(50, 0, 5, kBlue);
    manager->AddToSelection(Elements()[1]);  // green: dropped from the selection

    EXPECT_EQ(work_layer::SelectLayerElements(*manager, *blue), 3);
    const std::vector<CCadElement*> selected = Selected();
    EXPECT_EQ(selected.size(), 3u);
    EXPECT_NE(std::find(selected.begin(), selected.end(), added), selected.end());
    EXPECT_DOUBLE_EQ(manager->selectionRect.x2, 55.0);
    EXPECT_EQ(PostedMessages().back(), kSelectionMovedMessage);
}

}  // namespace
