// CCutOrder's containment tree on large seeded drawings: the search through boxes must build exactly the
// tree of the walk that compares every item with every later one, and the whole cutting order must stay
// the one pinned before that search existed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "ContainmentWalk.h"
#include "CutOrder.h"
#include "CutOrderTestShapes.h"
#include "SettingsRecords.h"

namespace {

// Parts with holes on a jittered grid, some parts dropped into another part's hole, open strokes across
// parts, overlapping outlines and L shapes (whose box holds points outside them), listed in shuffled order
// so that containers come both before and after what they hold.
std::vector<std::unique_ptr<CCadCurve>> SeededDrawing(int contours, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::unique_ptr<CCadCurve>> drawing;
    const int parts = contours / 4;
    const int columns = static_cast<int>(std::ceil(std::sqrt(parts)));
    const double cell = 20.0;
    for (int part = 0; part < parts && static_cast<int>(drawing.size()) < contours; ++part) {
        const double x = (part % columns) * cell + 2 * unit(random);
        const double y = (part / columns) * cell + 2 * unit(random);
        const double size = 10 + 6 * unit(random);
        switch (part % 5) {
            case 0:  // an outline with a square hole holding a small part, and a round hole
                drawing.push_back(MakeSquare({x, y}, size));
                drawing.push_back(MakeSquare({x + 1, y + 1}, size / 2));
                drawing.push_back(MakeSquare({x + 2, y + 2}, size / 4));
                drawing.push_back(MakeCircle(x + 0.75 * size, y + 0.75 * size, size / 10));
                break;
            case 1: {  // an L with a circle in its notch (inside its box, outside it) and one in its foot
                auto l = MakeL();
                l->ApplyMatrix(size / 10, 0, 0, size / 10);
                l->TransMove(x, y);
                drawing.push_back(std::move(l));
                drawing.push_back(MakeCircle(x + 0.75 * size, y + 0.75 * size, size / 10));
                drawing.push_back(MakeCircle(x + 0.25 * size, y + 0.25 * size, size / 10));
                drawing.push_back(
                    MakeCurve({{x + 0.1 * size, y + 0.6 * size}, {x + 0.3 * size, y + 0.9 * size}}));
                break;
            }
            case 2:  // two overlapping outlines and an open stroke leaving them
                drawing.push_back(MakeSquare({x, y}, size * 0.6));
                drawing.push_back(MakeSquare({x + size * 0.3, y + size * 0.3}, size * 0.6));
                drawing.push_back(MakeCurve({{x + 1, y + 1}, {x + size * 1.5, y + 2}}));
                drawing.push_back(MakeCircle(x + size * 0.6, y + size * 0.6, size * 0.05));
                break;
            default:  // nested rings, the inner ones sticking out by less than the margins
                drawing.push_back(MakeCircle(x + size / 2, y + size / 2, size / 2));
                drawing.push_back(MakeCircle(x + size / 2, y + size / 2, size / 3));
                drawing.push_back(MakeSquare({x + size / 2 - 1, y + size / 2 - 1}, 2.05));
                drawing.push_back(MakeSquare({x + size / 2 - 1.02, y + size / 2 - 1.02}, 2.0));
                break;
        }
    }
    // One frame around everything, somewhere in the list.
    drawing.push_back(MakeSquare({-5, -5}, columns * cell + 30));
    std::shuffle(drawing.begin(), drawing.end(), random);
    return drawing;
}

// The tree as text: each item's number in the drawing, an order group as its reference's number with its
// children in brackets.
class TreeText {
  public:
    explicit TreeText(const std::vector<std::unique_ptr<CCadCurve>>& drawing) {
        for (std::size_t index = 0; index < drawing.size(); ++index) {
            numbers_[drawing[index].get()] = static_cast<int>(index);
        }
    }
    std::string Of(const CDbList<CCadElement*>& list) const {
        std::string text;
        for (auto* node = list.head->next; node != list.head; node = node->next) {
            const CCadElement* item = node->value;
            if (item->typeCode == kOrderGroupElement) {
                const auto* group = static_cast<const CCadOrderGroup*>(item);
                text += Number(group->reference) + "[" + Of(group->children) + "]";
            } else {
                text += Number(item);
            }
            text += ' ';
        }
        return text;
    }

  private:
    std::string Number(const CCadElement* item) const {
        const auto found = numbers_.find(item);
        return found == numbers_.end() ? "?" : std::to_string(found->second);
    }
    std::map<const CCadElement*, int> numbers_;
};

// FNV-1a of the text: a fixed value to pin, the same on every platform.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// How deep the groups of a tree text nest.
int Depth(const std::string& text) {
    int depth = 0, deepest = 0;
    for (char c : text) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

CDbList<CCadElement*> ListOf(const std::vector<std::unique_ptr<CCadCurve>>& drawing) {
    CDbList<CCadElement*> list;
    for (const auto& curve : drawing) {
        list.AddTail(curve.get());
    }
    return list;
}

TEST(ContainmentSearch, BoxesFindTheTreeOfTheWalk) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        const auto drawing = SeededDrawing(2000, seed);
        const TreeText tree(drawing);
        std::vector<std::string> trees;
        {
            model::testing::ContainmentWalk walk;
            CDbList<CCadElement*> list = ListOf(drawing);
            walk.Nest(list);
            trees.push_back(tree.Of(list));
        }
        {
            CCutOrder order;
            CDbList<CCadElement*> list = ListOf(drawing);
            order.NestByContainment(list);
            trees.push_back(tree.Of(list));
        }
        EXPECT_EQ(trees[1], trees[0]) << "seed " << seed;
        EXPECT_GE(Depth(trees[0]), 3) << "seed " << seed;
    }
}

TEST(ContainmentSearch, CuttingOrderStaysAsPinned) {
    struct Case {
        int contours;
        std::uint64_t tree;
        std::uint64_t order;
    };
    const std::vector<Case> cases = {
        {2000, 10168678430936243075ull, 4008606277407967653ull},
        {20000, 2399039430206411039ull, 14561395315104495145ull},
    };
    for (const Case& c : cases) {
        const auto drawing = SeededDrawing(c.contours, 20261212);
        const TreeText tree(drawing);
        {
            CCutOrder order;
            CDbList<CCadElement*> list = ListOf(drawing);
            order.NestByContainment(list);
            EXPECT_EQ(Hash(tree.Of(list)), c.tree) << c.contours;
        }
        CCutOrder order;
        CDbList<CCadElement*> list = ListOf(drawing);
        order.Optimize(list, 1, CCadMgr::GetStartCorner(), 0, 0);
        EXPECT_EQ(Hash(tree.Of(list)), c.order) << c.contours;
    }
}

}  // namespace
