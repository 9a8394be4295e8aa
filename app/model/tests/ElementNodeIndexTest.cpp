// ElementNodeIndex: an element's node in each list is kept and forgotten independently of its others, and
// the name it holds stays with it until given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CadCurve.h"
#include "ElementNodeIndex.h"

namespace {

using List = ElementNodeIndex::List;
constexpr List kElements = ElementNodeIndex::kElementList;
constexpr List kSelection = ElementNodeIndex::kSelectionList;
constexpr List kLayer = ElementNodeIndex::kLayerList;

struct Step {
    enum Action { kSet, kDrop, kClear } action;
    List list;
};

struct NodeCase {
    const char* name;
    std::vector<Step> steps;
    // Which lists still hold the element afterwards: element list, selection, layer.
    bool inElements, inSelection, inLayer;
};

class ElementNodeIndexCases : public testing::TestWithParam<NodeCase> {};

TEST_P(ElementNodeIndexCases, KeepsEachListsNodeOnItsOwn) {
    const NodeCase& c = GetParam();
    CCadCurve element, bystander;
    ElementNodeIndex::Node elementNode(&element, nullptr, nullptr), selectionNode(&element, nullptr, nullptr),
        layerNode(&element, nullptr, nullptr), bystanderNode(&bystander, nullptr, nullptr);
    ElementNodeIndex::Node* const nodes[] = {&elementNode, &selectionNode, &layerNode};
    ElementNodeIndex index;
    index.Set(kElements, &bystander, &bystanderNode);
    for (const Step& step : c.steps) {
        if (step.action == Step::kSet) {
            index.Set(step.list, &element, nodes[step.list]);
        } else if (step.action == Step::kDrop) {
            index.Drop(step.list, &element);
        } else {
            index.Clear();
        }
    }
    EXPECT_EQ(index.Find(kElements, &element), c.inElements ? &elementNode : nullptr);
    EXPECT_EQ(index.Find(kSelection, &element), c.inSelection ? &selectionNode : nullptr);
    EXPECT_EQ(index.Find(kLayer, &element), c.inLayer ? &layerNode : nullptr);
    const bool cleared = !c.steps.empty() && c.steps.back().action == Step::kClear;
    EXPECT_EQ(index.Find(kElements, &bystander), cleared ? nullptr : &bystanderNode);
    EXPECT_EQ(index.Find(kSelection, &bystander), nullptr);
}

const NodeCase kNodeCases[] = {
    {"NeverIndexed", {}, false, false, false},
    {"DropOfAnUnindexedElementIsHarmless", {{Step::kDrop, kSelection}}, false, false, false},
    {"InAllThree",
     {{Step::kSet, kLayer}, {Step::kSet, kElements}, {Step::kSet, kSelection}},
     true,
     true,
     true},
    {"DeselectedStaysInTheDrawing",
     {{Step::kSet, kLayer}, {Step::kSet, kElements}, {Step::kSet, kSelection}, {Step::kDrop, kSelection}},
     true,
     false,
     true},
    {"LeavingItsLayerKeepsTheSelection",
     {{Step::kSet, kLayer}, {Step::kSet, kElements}, {Step::kSet, kSelection}, {Step::kDrop, kLayer}},
     true,
     true,
     false},
    {"ReturnsAfterLeavingEveryList",
     {{Step::kSet, kElements}, {Step::kDrop, kElements}, {Step::kSet, kSelection}},
     false,
     true,
     false},
    {"DroppedTwice",
     {{Step::kSet, kElements}, {Step::kDrop, kElements}, {Step::kDrop, kElements}},
     false,
     false,
     false},
    {"ClearForgetsEverything",
     {{Step::kSet, kElements}, {Step::kSet, kLayer}, {Step::kClear, kElements}},
     false,
     false,
     false},
};

INSTANTIATE_TEST_SUITE_P(Lists, ElementNodeIndexCases, testing::ValuesIn(kNodeCases),
                         [](const testing::TestParamInfo<NodeCase>& info) {
                             return std::string(info.param.name);
                         });

// The name lives in the entry: it outlasts the element's last node until the manager gives it back, so
// that a number is never freed twice nor kept by an element that left.
TEST(ElementNodeIndexTest, AHeldNameKeepsItsEntryUntilGivenBack) {
    CCadCurve element;
    ElementNodeIndex::Node node(&element, nullptr, nullptr);
    ElementNamer namer;
    ElementNodeIndex index;
    namer.Assign(index.Set(kElements, &element, &node), kCurveElement, 1);
    index.Drop(kElements, &element);
    ElementNamer::HeldName* held = index.HeldNameOf(&element);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->number, 1);
    EXPECT_EQ(namer.NextNumber(kCurveElement, 1), 2);  // number 1 is still held

    namer.Release(*held);
    EXPECT_EQ(held->number, 0);
    EXPECT_EQ(namer.NextNumber(kCurveElement, 1), 1);
    index.Drop(kElements, &element);
    EXPECT_EQ(index.HeldNameOf(&element), nullptr);
}

}  // namespace
