// Bringing the nodes of a batch of traced paths into the cache side by side, ahead of the work on each.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "DbList.h"
#include "FileLine.h"

using TracedPath = CDbList<CFileLine>;

// Paths warmed side by side: enough loads in flight to cover the memory's latency, few enough that
// the batch's nodes stay in the cache until the work reaches them.
inline constexpr std::size_t kWarmedPathsPerBatch = 16;
// A longer path is warmed only this far; the rest is walked cold.
inline constexpr int kWarmedNodesPerPath = 192;

// The nodes of a traced picture's paths lie scattered in memory once the block pool hands out blocks
// freed in another order, and a walk along one path waits for each node in turn. Walking a batch of
// paths side by side keeps one load per path in flight, so that the waits overlap; the walk along each
// path that follows then finds its nodes in the cache. Reads and prefetches only: nothing changes.
void WarmPaths(std::span<TracedPath* const> paths);

// Calls work(item) for every item of the range in order, each batch of items after their paths have
// been warmed together. `pathOf(item)` names an item's path; work may change the item's path and value
// but not the range itself.
template <typename Items, typename PathOf, typename Work>
void ForEachWarmed(Items& items, PathOf&& pathOf, Work&& work) {
    using Iterator = decltype(items.begin());
    std::vector<Iterator> batch;
    std::vector<TracedPath*> paths;
    batch.reserve(kWarmedPathsPerBatch);
    paths.reserve(kWarmedPathsPerBatch);
    Iterator at = items.begin();
    const Iterator end = items.end();
    while (at != end) {
        batch.clear();
        paths.clear();
        for (; at != end && batch.size() < kWarmedPathsPerBatch; ++at) {
            batch.push_back(at);
            paths.push_back(pathOf(*at));
        }
        WarmPaths(paths);
        for (const Iterator& item : batch) {
            work(*item);
        }
    }
}
