// The pairs of chords that may come within a given reach of each other, found by a sweep along x
// where few chords share their x range and through a grid where many do.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "ChordGrid.h"
#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// Up to this many chords, a sweep over the chords sorted by their left ends costs less than building
// a grid whatever their shape.
inline constexpr int kMaxChordsForSweep = 2048;

// Beyond that, the sweep is still taken while the pairs of chords that share their x range, which it
// looks at, are no more than this many per chord: along a long curve they are a few, and the sweep
// costs a sort where the grid enters every chord in its cells. Where many chords share their x range,
// as the teeth of a comb do, those pairs grow with the square of their count and the grid is taken.
inline constexpr int kSweptPairsPerChord = 8;

// The chords' boxes, grown by half the reach, to be swept along x. Beyond kMaxChordsForSweep they are
// dealt into as many slots across the range of their left sides as there are boxes: the slots count
// the pairs that share their x range without a sort, and sort the boxes by their left sides in a pass
// or two where they spread along x. Fewer boxes are sorted in place, which costs less than dealing them.
class BoxesByLeft {
  public:
    template <typename Chords>
    BoxesByLeft(const Chords& chords, double reach) : boxes_(chords.size()) {
        for (int index = 0; index < static_cast<int>(chords.size()); ++index) {
            boxes_[index] = {BoxOf(chords[index]).Grown(reach / 2), index};
        }
        if (boxes_.size() > static_cast<std::size_t>(kMaxChordsForSweep)) {
            DealIntoSlots();
        }
    }

    // Whether the pairs that share their x range are no more than `limit`, for more than
    // kMaxChordsForSweep boxes. Each box counts the boxes whose left sides fall in the slots its x range
    // reaches, itself aside: every such pair once at least, and a few more from the slots at its ends.
    bool SharedXRangesAtMost(std::size_t limit) const {
        std::size_t pairs = 0;
        for (const SweptBox& swept : boxes_) {
            pairs += firstInSlot_[SlotOf(swept.box.maxX) + 1] - firstInSlot_[SlotOf(swept.box.minX)] - 1;
            if (pairs > limit) {
                return false;
            }
        }
        return true;
    }

    // Calls visit(a, b), a < b, for every pair of chords whose grown boxes overlap, sweeping along x. A
    // visit that returns a bool ends the sweep by returning true, and the sweep then returns true.
    template <typename Visit>
    bool ForEachOverlappingPair(Visit&& visit) {
        SortByLeft();
        const int count = static_cast<int>(boxes_.size());
        for (int position = 0; position < count; ++position) {
            const Box& box = boxes_[position].box;
            for (int later = position + 1; later < count && boxes_[later].box.minX <= box.maxX; ++later) {
                const Box& other = boxes_[later].box;
                if (other.minY <= box.maxY && box.minY <= other.maxY) {
                    const int a = boxes_[position].index, b = boxes_[later].index;
                    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, int, int>, bool>) {
                        if (visit(std::min(a, b), std::max(a, b))) {
                            return true;
                        }
                    } else {
                        visit(std::min(a, b), std::max(a, b));
                    }
                }
            }
        }
        return false;
    }

  private:
    struct SweptBox {
        Box box;
        int index;
    };

    void DealIntoSlots() {
        double highest = -std::numeric_limits<double>::infinity();
        for (const SweptBox& swept : boxes_) {
            lowest_ = std::min(lowest_, swept.box.minX);
            highest = std::max(highest, swept.box.minX);
        }
        // Boxes all at one left side share one slot.
        const double scale = static_cast<double>(boxes_.size()) / (highest - lowest_);
        scale_ = std::isfinite(scale) ? scale : 0.0;
        firstInSlot_.assign(boxes_.size() + 1, 0);
        for (const SweptBox& swept : boxes_) {
            ++firstInSlot_[SlotOf(swept.box.minX) + 1];
        }
        for (std::size_t slot = 0; slot < boxes_.size(); ++slot) {
            firstInSlot_[slot + 1] += firstInSlot_[slot];
        }
    }

    // The slot of a left side, or of a right side beyond the last left side; a side that is not a
    // number falls into the first.
    std::size_t SlotOf(double x) const {
        const double slot = (x - lowest_) * scale_;
        const double last = static_cast<double>(boxes_.size() - 1);
        if (!(slot > 0.0)) {
            return 0;
        }
        return slot >= last ? boxes_.size() - 1 : static_cast<std::size_t>(slot);
    }

    static bool ByLeft(const SweptBox& x, const SweptBox& y) { return x.box.minX < y.box.minX; }

    // Sorts the boxes by their left sides: by merging their runs where they come in a few long ones,
    // else dealt slot by slot, each slot sorted on its own, where there are slots, and at once where
    // there are not.
    void SortByLeft() {
        if (MergedRunsByLeft()) {
            return;
        }
        if (firstInSlot_.empty()) {
            std::sort(boxes_.begin(), boxes_.end(), ByLeft);
            return;
        }
        ScratchVector<SweptBox> dealt(boxes_.size());
        ScratchVector<std::size_t> fill(firstInSlot_.begin(), firstInSlot_.end() - 1);
        for (const SweptBox& swept : boxes_) {
            dealt[fill[SlotOf(swept.box.minX)]++] = swept;
        }
        for (std::size_t slot = 0; slot < boxes_.size(); ++slot) {
            if (firstInSlot_[slot + 1] - firstInSlot_[slot] > 1) {
                std::sort(dealt.begin() + firstInSlot_[slot], dealt.begin() + firstInSlot_[slot + 1], ByLeft);
            }
        }
        boxes_.swap(dealt);
    }

    // A chain's chords come in chain order, and along a closed contour their left sides rise and fall
    // in a few long runs: the falling runs are turned round, and neighbouring runs merged until one is
    // left, which costs a pass per halving of the runs. Against a full sort that pays while the runs
    // are three boxes long on average; against the slots' pass or two, only for a few runs, as along
    // a circle. Returns false, the boxes in some order, where it would not pay.
    bool MergedRunsByLeft() {
        constexpr std::size_t kBoxesPerRunWorthMerging = 3;
        constexpr std::size_t kRunsWorthMergingOverSlots = 4;
        const std::size_t count = boxes_.size();
        const std::size_t mostRuns =
            firstInSlot_.empty() ? count / kBoxesPerRunWorthMerging + 1 : kRunsWorthMergingOverSlots;
        ScratchVector<std::size_t> runStarts;
        for (std::size_t start = 0; start < count;) {
            // Boxes in little order make runs of a box or two.
            if (runStarts.size() == mostRuns) {
                return false;
            }
            std::size_t end = start + 1;
            if (end < count && ByLeft(boxes_[end], boxes_[start])) {
                while (end < count && ByLeft(boxes_[end], boxes_[end - 1])) {
                    ++end;
                }
                std::reverse(boxes_.begin() + start, boxes_.begin() + end);
            } else {
                while (end < count && !ByLeft(boxes_[end], boxes_[end - 1])) {
                    ++end;
                }
            }
            runStarts.push_back(start);
            start = end;
        }
        runStarts.push_back(count);
        ScratchVector<SweptBox> merged(count);
        while (runStarts.size() > 2) {
            ScratchVector<std::size_t> mergedStarts;
            std::size_t run = 0;
            for (; run + 2 < runStarts.size(); run += 2) {
                std::merge(boxes_.begin() + runStarts[run], boxes_.begin() + runStarts[run + 1],
                           boxes_.begin() + runStarts[run + 1], boxes_.begin() + runStarts[run + 2],
                           merged.begin() + runStarts[run], ByLeft);
                mergedStarts.push_back(runStarts[run]);
            }
            if (run + 1 < runStarts.size()) {
                std::copy(boxes_.begin() + runStarts[run], boxes_.end(), merged.begin() + runStarts[run]);
                mergedStarts.push_back(runStarts[run]);
            }
            mergedStarts.push_back(count);
            boxes_.swap(merged);
            runStarts.swap(mergedStarts);
        }
        return true;
    }

    ScratchVector<SweptBox> boxes_;
    double lowest_ = std::numeric_limits<double>::infinity();
    double scale_ = 0.0;
    // Slot s holds the boxes firstInSlot_[s] to firstInSlot_[s + 1] of the sorted order; empty for
    // boxes sorted at once.
    ScratchVector<std::size_t> firstInSlot_;
};

// Calls visit(a, b), a < b, once for every pair of chords that come within `reach` of each other,
// and maybe for some farther apart: the sweep passes on every pair whose boxes do.
template <typename Chords, typename Visit>
void ForEachNearPair(const Chords& chords, double reach, Visit&& visit) {
    const int count = static_cast<int>(chords.size());
    {
        BoxesByLeft boxes(chords, reach);
        if (count <= kMaxChordsForSweep ||
            boxes.SharedXRangesAtMost(static_cast<std::size_t>(kSweptPairsPerChord) * count)) {
            boxes.ForEachOverlappingPair(visit);
            return;
        }
    }
    ChordGrid grid(chords, 2 * reach);
    for (int a = 0; a < count; ++a) {
        grid.ForEachNearItem(a, [&](int b) {
            if (b > a) {
                visit(a, b);
            }
        });
    }
}

}  // namespace pathsmith
