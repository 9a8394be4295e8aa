#include "NearBoxPairs.h"

#include <algorithm>
#include <numeric>

namespace dialogs::edit {
namespace {

// A box with its place in the caller's list, kept in one array in sweep order so that the inner loop
// reads memory in a row instead of jumping through an index.
struct SweptBox {
    CFileLine::Box box;
    int index;
};

}  // namespace

std::vector<std::vector<int>> NearBoxPairs(const std::vector<CFileLine::Box>& boxes, double gap) {
    std::vector<SweptBox> swept(boxes.size());
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        swept[index] = {boxes[index], static_cast<int>(index)};
    }
    std::sort(swept.begin(), swept.end(), [](const SweptBox& a, const SweptBox& b) { return a.box.x1 < b.box.x1; });
    std::vector<std::vector<int>> partners(boxes.size());
    for (std::size_t at = 0; at < swept.size(); ++at) {
        const CFileLine::Box& box = swept[at].box;
        // Every later box starts at or right of this one's left side; once one starts beyond the gap
        // right of this box, all the rest do too.
        for (std::size_t next = at + 1; next < swept.size() && swept[next].box.x1 - box.x2 <= gap; ++next) {
            if (box.IsApartFrom(swept[next].box, gap)) {
                continue;
            }
            const auto [low, high] = std::minmax(swept[at].index, swept[next].index);
            partners[low].push_back(high);
        }
    }
    for (std::vector<int>& list : partners) {
        std::sort(list.begin(), list.end());
    }
    return partners;
}

}  // namespace dialogs::edit
