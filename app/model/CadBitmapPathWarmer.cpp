// Warming a batch of traced paths: their node chains followed side by side.
#include "CadBitmapPathWarmer.h"

#include <array>

namespace {

using PathNode = TracedPath::Node;

constexpr std::size_t kCacheLineBytes = 64;

// Asks for every cache line of the node, for writing: the work that follows moves or thins the path.
void PrefetchNode(const PathNode* node) {
    const auto* bytes = reinterpret_cast<const char*>(node);
    for (std::size_t offset = 0; offset < sizeof(PathNode); offset += kCacheLineBytes) {
        __builtin_prefetch(bytes + offset, 1);
    }
    __builtin_prefetch(bytes + sizeof(PathNode) - 1, 1);
}

}  // namespace

void WarmPaths(std::span<TracedPath* const> paths) {
    struct Walk {
        const PathNode* at;
        const PathNode* head;
    };
    std::array<Walk, kWarmedPathsPerBatch> walks;
    std::size_t active = 0;
    for (const TracedPath* path : paths) {
        if (active < walks.size() && path != nullptr && path->IsEmpty() == 0) {
            walks[active] = {path->head->next, path->head};
            PrefetchNode(walks[active].at);
            ++active;
        }
    }
    // Each round follows one link of every path whose node the round before asked for.
    for (int round = 1; round < kWarmedNodesPerPath && active > 0; ++round) {
        for (std::size_t index = 0; index < active;) {
            const PathNode* next = walks[index].at->next;
            if (next == walks[index].head) {
                walks[index] = walks[--active];
                continue;
            }
            PrefetchNode(next);
            walks[index].at = next;
            ++index;
        }
    }
}
