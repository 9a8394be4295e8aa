#include "NearBoxPairs.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace dialogs::edit {
namespace {

// Every pair found, the lower index first, in sweep order. The sweep goes through an order of indexes
// rather than a sorted copy of the boxes: a copy of a large drawing's boxes costs more in fresh memory
// than the indirection costs in reads.
std::vector<std::pair<int, int>> SweepPairs(const std::vector<CFileLine::Box>& boxes, double gap) {
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&boxes](int a, int b) { return boxes[a].x1 < boxes[b].x1; });
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t at = 0; at < order.size(); ++at) {
        const CFileLine::Box& box = boxes[order[at]];
        // Every later box starts at or right of this one's left side; once one starts beyond the gap
        // right of this box, all the rest do too.
        for (std::size_t next = at + 1; next < order.size() && boxes[order[next]].x1 - box.x2 <= gap; ++next) {
            const CFileLine::Box& other = boxes[order[next]];
            // The box's IsApartFrom without its branches: above or below is a coin toss for the boxes in
            // the sweep's window, and a mispredicted branch costs more than the whole test.
            if (std::max({other.y1 - box.y2, box.y1 - other.y2, box.x1 - other.x2}) > gap) {
                continue;
            }
            pairs.push_back(std::minmax(order[at], order[next]));
        }
    }
    return pairs;
}

}  // namespace

NearBoxPairs::NearBoxPairs(const std::vector<CFileLine::Box>& boxes, double gap)
    : firstPartner_(boxes.size() + 1, 0) {
    const std::vector<std::pair<int, int>> pairs = SweepPairs(boxes, gap);
    // Grouped by the lower index with a counting sort: each group's end first, then filled from its end
    // backwards, which leaves each entry at its group's start.
    for (const auto& [low, high] : pairs) {
        ++firstPartner_[low];
    }
    std::partial_sum(firstPartner_.begin(), firstPartner_.end(), firstPartner_.begin());
    partners_.resize(pairs.size());
    for (const auto& [low, high] : pairs) {
        partners_[--firstPartner_[low]] = high;
    }
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        std::sort(partners_.begin() + firstPartner_[index], partners_.begin() + firstPartner_[index + 1]);
    }
}

}  // namespace dialogs::edit
