// Where vertex rings meet one another, under the library's one coincidence tolerance: where two cross,
// where a vertex of one lies on an edge or a vertex of another, and so where they run along each
// other. Each meeting point becomes a contact, one exact point that every ring through it is cut at,
// so that later stages tell shared pieces and touching points by their contacts instead of comparing
// coordinates again. Where a ring meets itself, away from its neighbouring edges, is a contact only
// when asked for.
//
//                a0          a1 = b1
//     ring A      o===========o------     A runs along B from a0, which lies on B's edge from b0 to
//     ring B  o---o===========o           b1, to a1, which coincides with B's vertex b1: both become
//             b0                          contacts, and the stretch between them is one piece of each.
#pragma once

#include <span>
#include <vector>

#include "ScratchAllocator.h"
#include "SegmentGeometry.h"

namespace pathsmith {

// A vertex sequence read as a closed ring (its last vertex joined back to its first; the first is not
// repeated at the end) or as an open one.
struct VertexRing {
    std::span<const SDPoint> points;
    bool closed = true;

    int VertexCount() const { return static_cast<int>(points.size()); }
    int EdgeCount() const {
        const int count = VertexCount();
        return closed ? count : (count > 0 ? count - 1 : 0);
    }
    int EndOfEdge(int edge) const { return edge + 1 < VertexCount() ? edge + 1 : 0; }
    Chord Edge(int edge) const { return {points[edge], points[EndOfEdge(edge)]}; }
};

// One ring cut at its contacts, a view into the finder's storage: every vertex with the contact it
// lies at, -1 for a vertex that nothing meets. No two neighbours lie at the same contact.
struct ContactRing {
    std::span<const SDPoint> points;
    std::span<const int> contacts;
    std::span<const int> contactPositions;  // the positions that lie at a contact, ascending
    // Per contact position: the directions towards the next and the previous point that lies
    // elsewhere, (0, 0) beyond the end of an open ring.
    std::span<const SDPoint> outAt;
    std::span<const SDPoint> inAt;
    bool closed = true;

    int Size() const { return static_cast<int>(points.size()); }
    // The neighbouring position; -1 beyond the ends of an open ring.
    int Next(int position) const { return position + 1 < Size() ? position + 1 : (closed ? 0 : -1); }
    int Previous(int position) const { return position > 0 ? position - 1 : (closed ? Size() - 1 : -1); }
    // From the point at `position` towards the first point, stepping by `step` (+1 or -1), that lies
    // elsewhere; (0, 0) when there is none.
    SDPoint DirectionAway(int position, int step) const;
};

// Where a direction leaving a contact points, seen from the ring passing through it (its `index`-th
// contact position): into the wedge on the ring's left, into the one on its right, or along one of
// the ring's two pieces there (also at the end of an open ring, which has no wedges).
enum class PassSide { kLeft, kRight, kAlong };
PassSide SideOfPass(const ContactRing& ring, int index, SDPoint direction);

// One passage of a ring through a contact: at `position` of the cut ring, its `index`-th contact
// position.
struct ContactPass {
    int ring;
    int position;
    int index;
};

class RingContacts {
  public:
    // Finds the contacts between the rings, and within each ring too when `withinRings`, and cuts
    // every ring at them. Returns the number of contacts. Two points closer than kCoincidence are one
    // contact, at the vertex of the ring that comes first where there is one, else at a crossing.
    int Find(std::span<const VertexRing> rings, bool withinRings = false);

    int RingCount() const { return static_cast<int>(rings_.size()); }
    int ContactCount() const { return contactCount_; }
    ContactRing Cut(int ring) const;
    // Every passage through the contact, by ring and then position.
    std::span<const ContactPass> Passes(int contact) const {
        return {passes_.data() + passStart_[contact],
                static_cast<std::size_t>(passStart_[contact + 1] - passStart_[contact])};
    }

  private:
    // A point that takes part in a contact, made only where two edges meet: a vertex of a ring or a
    // crossing of two edges.
    struct Member {
        SDPoint point;
        int parent;  // union-find link; a root links to itself
        // 2 r for a vertex of ring r, 2 r + 1 for a crossing of ring r with itself or a later ring.
        int priority;
    };
    // A member cut into an edge of a ring between the edge's ends.
    struct Insertion {
        int ring;
        int edge;
        double t;
        int member;
    };

    void Reset(std::span<const VertexRing> rings);
    void FindCandidatePairs(bool withinRings);
    bool Neighbours(int ring, int edgeA, int edgeB) const;
    void TestPair(int ringA, int edgeA, int ringB, int edgeB);
    int MemberOfVertex(int ring, int vertex);
    int NewMember(SDPoint point, int priority);
    void Insert(int ring, int edge, double t, int member);
    int Root(int member);
    void Unite(int a, int b);
    void JoinNearInsertions();
    void NumberContacts();
    void BuildCut(int ring);
    void IndexPasses();

    std::span<const VertexRing> rings_;
    ScratchVector<int> vertexBase_;      // per ring: the index of its first vertex among all
    ScratchVector<int> edgeBase_;        // per ring, and one past the last: the index of its first edge
    ScratchVector<int> memberOfVertex_;  // per vertex of every ring: -1 for one no contact touches
    ScratchVector<Chord> edges_;         // every edge of every ring, ring after ring
    ScratchVector<int> ringOfEdge_;
    ScratchVector<Member> members_;
    ScratchVector<Insertion> insertions_;  // by ring, edge and place along the edge once joined
    ScratchVector<Insertion> sortedInsertions_;
    ScratchVector<int> insertionStart_;   // per edge among all: where its insertions start
    ScratchVector<int> contactOfMember_;  // for roots: the contact number
    ScratchVector<int> representative_;   // for roots: the member whose point the contact takes
    int contactCount_ = 0;
    // The cut rings one after another: ring r's points and contacts start at cutStart_[r], its contact
    // positions and their directions at positionStart_[r].
    ScratchVector<SDPoint> cutPoints_;
    ScratchVector<int> cutContacts_;
    ScratchVector<int> cutStart_;
    ScratchVector<int> contactPositions_;
    ScratchVector<SDPoint> outAt_;
    ScratchVector<SDPoint> inAt_;
    ScratchVector<int> positionStart_;
    ScratchVector<int> passStart_;
    ScratchVector<ContactPass> passes_;
};

}  // namespace pathsmith
