// Work on many items that are independent of each other, shared out in runs over threads: the import
// cleans and the centring moves hundreds of thousands of curves, each touching nothing but itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

// One thread per hardware thread when `requested` is 0.
inline unsigned WorkerThreadCount(unsigned requested = 0) {
    return requested != 0 ? requested : std::max(1U, std::thread::hardware_concurrency());
}

// Calls work(item) once for every item, the items in runs of about equal length, one run per thread, so
// that the result does not depend on the thread count as long as the work on one item reads and writes
// that item alone. The calling thread takes the first run, and any run whose thread cannot be started.
template <typename Item, typename Work>
void ForEachInRuns(std::span<Item> items, unsigned threadCount, const Work& work) {
    if (items.empty()) {
        return;
    }
    const std::size_t runCount = std::clamp<std::size_t>(threadCount, 1, items.size());
    auto workOnRun = [items, runCount, &work](std::size_t run) {
        const std::size_t first = items.size() * run / runCount;
        const std::size_t last = items.size() * (run + 1) / runCount;
        for (std::size_t at = first; at < last; ++at) {
            work(items[at]);
        }
    };
    std::vector<std::size_t> runsHere{0};
    std::vector<std::jthread> helpers;
    helpers.reserve(runCount - 1);
    for (std::size_t run = 1; run < runCount; ++run) {
        try {
            helpers.emplace_back(workOnRun, run);
        } catch (const std::system_error&) {
            runsHere.push_back(run);
        }
    }
    for (std::size_t run : runsHere) {
        workOnRun(run);
    }
}
