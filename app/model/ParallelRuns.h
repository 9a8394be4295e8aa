// Work on many items that are independent of each other, shared out in runs over threads: an import
// cleans, measures and moves hundreds of thousands of curves, each touching nothing but itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

// Below this many items, starting threads costs more than the work they would share.
inline constexpr std::size_t kItemsWorthThreads = 4096;

// One thread per hardware thread for a large batch of items, else this one alone.
inline unsigned ThreadsWorthFor(std::size_t itemCount) {
    return itemCount < kItemsWorthThreads ? 1U : std::max(1U, std::thread::hardware_concurrency());
}

// Calls work(index) once for every index below `count`, in runs of about equal length, one run per
// thread, so that the result does not depend on the thread count as long as the work on one index reads
// and writes what belongs to that index alone. The calling thread takes the first run, and any run whose
// thread cannot be started.
template <typename Work>
void ForEachIndexInRuns(std::size_t count, unsigned threadCount, const Work& work) {
    if (count == 0) {
        return;
    }
    const std::size_t runCount = std::clamp<std::size_t>(threadCount, 1, count);
    auto workOnRun = [count, runCount, &work](std::size_t run) {
        const std::size_t last = count * (run + 1) / runCount;
        for (std::size_t index = count * run / runCount; index < last; ++index) {
            work(index);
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

// Calls work(item) once for every item, shared out as ForEachIndexInRuns does.
template <typename Item, typename Work>
void ForEachInRuns(std::span<Item> items, unsigned threadCount, const Work& work) {
    ForEachIndexInRuns(items.size(), threadCount, [items, &work](std::size_t index) { work(items[index]); });
}
