// The pairs of boxes that come within a gap of each other, found by a sweep over the boxes sorted by
// their left side instead of by trying every pair: the data check screens its curve pairs with it.
#pragma once

#include <span>
#include <vector>

#include "FileLine.h"

namespace dialogs::edit {

class NearBoxPairs {
  public:
    // Boxes hold their smaller values first.
    NearBoxPairs(const std::vector<CFileLine::Box>& boxes, double gap);

    // The indexes j > i (ascending) of the boxes that are apart from box i by no more than the gap on
    // either axis.
    std::span<const int> PartnersOf(std::size_t i) const {
        return std::span<const int>(partners_).subspan(firstPartner_[i], firstPartner_[i + 1] - firstPartner_[i]);
    }

  private:
    // The partners of box i are partners_[firstPartner_[i]] up to partners_[firstPartner_[i + 1]]: one
    // array for all of them, as a list per box would cost an allocation per box.
    std::vector<int> firstPartner_;
    std::vector<int> partners_;
};

}  // namespace dialogs::edit
