// The depth-first walk shared by the trees that keep their nodes level by level: level 0 holds one
// node per leaf of kLevelTreeLeafSize items in the items' own order, and each level above pairs the
// nodes of the one below, up to a single root.
#pragma once

#include <algorithm>
#include <array>

namespace pathsmith {

inline constexpr int kLevelTreeLeafSize = 8;

// Enters the root at `topLevel` and, below every node for which enter(level, node) holds, its
// children; nodesAt(level) is the count of nodes on a level. Calls visitLeaf(first item, end item) for
// every leaf it enters, in ascending order, until visitLeaf returns true; returns whether one did.
template <typename NodesAt, typename Enter, typename VisitLeaf>
bool WalkLevelTree(int topLevel, int itemCount, NodesAt&& nodesAt, Enter&& enter, VisitLeaf&& visitLeaf) {
    constexpr int kMaxLevels = 40;
    struct Entry {
        int level;
        int node;
    };
    // A depth-first walk of a binary tree never holds more than one entry per level plus one.
    std::array<Entry, 2 * kMaxLevels> stack;
    int depth = 0;
    stack[depth++] = {topLevel, 0};
    while (depth > 0) {
        const Entry entry = stack[--depth];
        if (!enter(entry.level, entry.node)) {
            continue;
        }
        if (entry.level > 0) {
            const int firstChild = 2 * entry.node;
            if (firstChild + 1 < nodesAt(entry.level - 1)) {
                stack[depth++] = {entry.level - 1, firstChild + 1};
            }
            stack[depth++] = {entry.level - 1, firstChild};
            continue;
        }
        const int first = entry.node * kLevelTreeLeafSize;
        if (visitLeaf(first, std::min(itemCount, first + kLevelTreeLeafSize))) {
            return true;
        }
    }
    return false;
}

}  // namespace pathsmith
