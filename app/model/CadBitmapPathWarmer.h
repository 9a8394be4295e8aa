// Bringing the nodes of a batch of traced paths into the cache side by side, ahead of the work on each.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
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

// Items handed over one at a time and worked on in order, in batches whose paths are warmed together
// first. `pathsOf(item, paths)` appends an item's paths, read when the item is added; work may change
// them. Flush works on the items still waiting.
template <typename Item, typename PathsOf, typename Work>
class WarmedBatches {
  public:
    WarmedBatches(PathsOf pathsOf, Work work) : pathsOf_(std::move(pathsOf)), work_(std::move(work)) {
        batch_.reserve(kWarmedPathsPerBatch);
    }
    WarmedBatches(const WarmedBatches&) = delete;
    WarmedBatches& operator=(const WarmedBatches&) = delete;

    void Add(Item item) {
        pathsOf_(item, paths_);
        batch_.push_back(std::move(item));
        if (batch_.size() == kWarmedPathsPerBatch) {
            Flush();
        }
    }

    void Flush() {
        const std::span<TracedPath* const> paths(paths_);
        for (std::size_t from = 0; from < paths.size(); from += kWarmedPathsPerBatch) {
            WarmPaths(paths.subspan(from, std::min(kWarmedPathsPerBatch, paths.size() - from)));
        }
        for (Item& item : batch_) {
            work_(item);
        }
        batch_.clear();
        paths_.clear();
    }

  private:
    PathsOf pathsOf_;
    Work work_;
    std::vector<Item> batch_;
    std::vector<TracedPath*> paths_;
};
