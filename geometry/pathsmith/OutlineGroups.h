// Which closed outlines merge, and the outline each group of them merges into. Two outlines merge
// where they share a piece of outline, or where either runs partly inside and partly outside the
// other; outlines that only touch at points, or lie one inside another without sharing a piece, stay
// apart. A group is every outline linked to its first by such merges, and its outline bounds the union
// of its outlines with the holes filled.
//
// All outlines are cut at their contacts at once. Between two contacts an outline runs wholly inside
// another, wholly outside it or along it; which of these is read from the directions at the contact
// where the stretch starts, so that no point on an outline is ever tested against it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "BoundaryLoops.h"
#include "BoxTree.h"
#include "PointInRing.h"
#include "RingContacts.h"
#include "ScratchAllocator.h"

namespace pathsmith {

class OutlineGroups {
  public:
    // Closed vertex rings, the first vertex not repeated at the end, three vertices or more each.
    void Build(std::span<const VertexRing> rings);

    // The first ring of the ring's group: the ring itself when it merges with no other.
    int GroupOf(int ring) const { return groupOf_[ring]; }
    // The rings of the group whose first ring is `first`, ascending.
    std::span<const int> Members(int first) const;
    // The outline of the group whose first ring is `first`, turning as that ring does, each point
    // once; false when it cannot be traced, and the group's rings stay as they are.
    bool Outline(int first, std::vector<SDPoint>& outline);

  private:
    // Where a stretch of one ring runs, as seen from another ring passing through the contact where
    // the stretch starts.
    enum class Against : char { kOutside, kInside, kSharedSameSide, kSharedOppositeSide };
    // What a ring passing a contact more than once makes of a stretch from there: shared where one of
    // its passages shares it, else inside where one of them holds it.
    static int Rank(Against against) {
        return against == Against::kOutside ? 0 : (against == Against::kInside ? 1 : 2);
    }
    // A ring's stretch against another ring, from every passage of that ring through the contact.
    struct Seen {
        int ring;
        Against against;
        int slot;  // of `ring` among the rings the section's ring has contacts with
    };

    void Measure();
    Against AgainstPass(int ring, int section, const ContactPass& pass) const;
    void SeeAtContacts();
    // What every other ring through the contact where the section starts makes of it, one entry each.
    std::span<const Seen> SeenAt(int ring, int section) const {
        const int at = sectionBase_[ring] + section;
        return {seen_.data() + seenStart_[at], static_cast<std::size_t>(seenStart_[at + 1] - seenStart_[at])};
    }
    void Relate();
    void GatherGroups();
    std::span<const int> Contacted(int ring) const {
        return {contacted_.data() + contactedStart_[ring],
                static_cast<std::size_t>(contactedStart_[ring + 1] - contactedStart_[ring])};
    }
    bool HasContact(int ring, int other) const;
    bool InsideWithoutContact(int ring, int first);
    const PointInRing& Interior(int ring);
    void CollectRuns(int ring, int first);

    std::span<const VertexRing> rings_;
    RingContacts contacts_;
    BoundaryLoops loops_;
    ScratchVector<double> area_;  // signed, positive counter-clockwise
    ScratchVector<Box> box_;
    BoxTree ringTree_;
    std::vector<std::unique_ptr<PointInRing>> interior_;  // made when first asked for
    // The rings each ring has contacts with, ascending: ring r's start at contactedStart_[r].
    ScratchVector<int> contacted_;
    ScratchVector<int> contactedStart_;
    ScratchVector<char> holds_;
    ScratchVector<int> groupOf_;
    ScratchVector<int> memberStart_;  // per ring: where its group's members start, for first rings
    ScratchVector<int> members_;
    ScratchVector<int> sectionBase_;  // per ring: the index of its first section among all
    ScratchVector<int> seenStart_;    // per section among all: where its entries in seen_ start
    ScratchVector<Seen> seen_;
    ScratchVector<BoundaryRun> runs_;
};

}  // namespace pathsmith
