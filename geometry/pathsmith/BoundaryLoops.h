// Pieces of outline that bound a region, walked into closed loops. Each run goes from contact to
// contact along one cut ring with the region on its left. At a contact the walk turns onto the run
// that bounds the same stretch of what lies outside the region, so that a hole touching the outer
// outline at a point closes as a loop of its own, and the outer loop is the region's outline with its
// holes filled.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "RingContacts.h"
#include "ScratchAllocator.h"

namespace pathsmith {

// A stretch of a cut ring from the contact at position `from` to the one at `to`, walked by `step`
// (+1 along the ring, -1 against it).
struct BoundaryRun {
    int ring;
    int from;
    int to;
    int step;
};

class BoundaryLoops {
  public:
    // The loop of the largest area into `outer`, counter-clockwise (y up), each point once; false when
    // no loop closes round a positive area. Runs are taken in their order as the start of new loops.
    bool Outer(const RingContacts& contacts, std::span<const BoundaryRun> runs, std::vector<SDPoint>& outer,
               double& area);

  private:
    int NextRun(int arrivedBy, int loopStart) const;
    bool WalkLoop(int start, double& area);
    void WriteLoop(int start, std::vector<SDPoint>& out) const;
    int StartContact(const BoundaryRun& run) const;
    int EndContact(const BoundaryRun& run) const;
    template <typename Visit>
    void ForEachPoint(const BoundaryRun& run, Visit&& visit) const;

    const RingContacts* contacts_ = nullptr;
    std::span<const BoundaryRun> runs_;
    ScratchVector<std::pair<int, int>> byStart_;  // (start contact, run), ascending
    ScratchVector<int> loopOf_;  // per run: the first run of the walk that took it, -1 while free
    ScratchVector<int> nextOf_;  // per run: the run its loop goes on with
};

}  // namespace pathsmith
