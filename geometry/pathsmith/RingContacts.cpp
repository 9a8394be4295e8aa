// Contacts of vertex rings: found pair by pair, joined where they coincide, cut into every ring.
#include "RingContacts.h"

#include <algorithm>

#include "NearPairs.h"

namespace pathsmith {

namespace {

constexpr double kSquaredCoincidence = kCoincidence * kCoincidence;

double Cross(SDPoint a, SDPoint b) {
    return a.x * b.y - a.y * b.x;
}

// The point lies on the chord away from its ends, within kCoincidence of it.
bool OnChordBetweenEnds(SDPoint point, const Chord& chord) {
    return SquaredDistanceToChord(point, chord) < kSquaredCoincidence && !Coincide(point, chord.start) &&
           !Coincide(point, chord.end);
}

// The parameter of the point's foot on a chord it lies on between the ends.
double ParameterBetweenEnds(SDPoint point, const Chord& chord) {
    const double dx = chord.end.x - chord.start.x, dy = chord.end.y - chord.start.y;
    const double t = ((point.x - chord.start.x) * dx + (point.y - chord.start.y) * dy) / (dx * dx + dy * dy);
    return std::clamp(t, 0.0, 1.0);
}

}  // namespace

SDPoint ContactRing::DirectionAway(int position, int step) const {
    const SDPoint from = points[position];
    for (int index = position, walked = 1; walked < Size(); ++walked) {
        index = step > 0 ? Next(index) : Previous(index);
        if (index < 0) {
            break;
        }
        if (!SamePoint(points[index], from)) {
            return {points[index].x - from.x, points[index].y - from.y};
        }
    }
    return {0.0, 0.0};
}

// The ring's left wedge at the contact runs counter-clockwise from its outgoing piece to its incoming
// one (seen from the contact); a straight pass leaves a half plane on either hand.
PassSide SideOfPass(const ContactRing& ring, int index, SDPoint direction) {
    const SDPoint out = ring.outAt[index], in = ring.inAt[index];
    if ((out.x == 0.0 && out.y == 0.0) || (in.x == 0.0 && in.y == 0.0)) {
        return PassSide::kAlong;
    }
    const double outToDirection = Cross(out, direction), directionToIn = Cross(direction, in);
    const auto along = [&](SDPoint piece, double cross) {
        return cross == 0.0 && piece.x * direction.x + piece.y * direction.y > 0.0;
    };
    if (along(out, outToDirection) || along(in, -directionToIn)) {
        return PassSide::kAlong;
    }
    const double outToIn = Cross(out, in);
    bool left;
    if (outToIn > 0.0) {
        left = outToDirection > 0.0 && directionToIn > 0.0;
    } else if (outToIn < 0.0) {
        left = outToDirection > 0.0 || directionToIn > 0.0;
    } else if (out.x * in.x + out.y * in.y < 0.0) {
        left = outToDirection > 0.0;
    } else {
        // The ring turns back on itself: a spike without width has no inside to point into.
        left = false;
    }
    return left ? PassSide::kLeft : PassSide::kRight;
}

int RingContacts::Find(std::span<const VertexRing> rings, bool withinRings) {
    Reset(rings);
    FindCandidatePairs(withinRings);
    if (!members_.empty()) {
        JoinNearInsertions();
        NumberContacts();
    }
    cutPoints_.reserve(vertexBase_.back() + insertions_.size());
    cutContacts_.reserve(vertexBase_.back() + insertions_.size());
    for (int ring = 0; ring < RingCount(); ++ring) {
        BuildCut(ring);
    }
    IndexPasses();
    return contactCount_;
}

void RingContacts::Reset(std::span<const VertexRing> rings) {
    rings_ = rings;
    const int ringCount = static_cast<int>(rings.size());
    vertexBase_.assign(ringCount + 1, 0);
    edgeBase_.assign(ringCount + 1, 0);
    for (int ring = 0; ring < ringCount; ++ring) {
        vertexBase_[ring + 1] = vertexBase_[ring] + rings[ring].VertexCount();
        edgeBase_[ring + 1] = edgeBase_[ring] + rings[ring].EdgeCount();
    }
    memberOfVertex_.assign(vertexBase_[ringCount], -1);
    members_.clear();
    insertions_.clear();
    contactOfMember_.clear();
    representative_.clear();
    contactCount_ = 0;
    cutPoints_.clear();
    cutContacts_.clear();
    contactPositions_.clear();
    outAt_.clear();
    inAt_.clear();
    cutStart_.assign(ringCount + 1, 0);
    positionStart_.assign(ringCount + 1, 0);
}

// Every pair of edges of two rings, or of one ring but not neighbours there, that come within reach of
// each other, found by the sweep or the grid that finds the near pairs of one contour.
void RingContacts::FindCandidatePairs(bool withinRings) {
    const int ringCount = RingCount();
    if (ringCount < (withinRings ? 1 : 2)) {
        return;
    }
    edges_.clear();
    ringOfEdge_.clear();
    edges_.reserve(edgeBase_[ringCount]);
    ringOfEdge_.reserve(edgeBase_[ringCount]);
    for (int ring = 0; ring < ringCount; ++ring) {
        for (int edge = 0; edge < rings_[ring].EdgeCount(); ++edge) {
            edges_.push_back(rings_[ring].Edge(edge));
            ringOfEdge_.push_back(ring);
        }
    }
    ForEachNearPair(edges_, kCoincidenceReach, [&](int a, int b) {
        const int ringA = ringOfEdge_[a], ringB = ringOfEdge_[b];
        const int edgeA = a - edgeBase_[ringA], edgeB = b - edgeBase_[ringB];
        if (ringA == ringB && (!withinRings || Neighbours(ringA, edgeA, edgeB))) {
            return;
        }
        if (!ClearlyBeside(edges_[a], edges_[b], kCoincidenceReach) &&
            !ClearlyBeside(edges_[b], edges_[a], kCoincidenceReach)) {
            TestPair(ringA, edgeA, ringB, edgeB);
        }
    });
}

// Edges that follow one another meet at their common vertex, which is no contact.
bool RingContacts::Neighbours(int ring, int edgeA, int edgeB) const {
    const int last = rings_[ring].EdgeCount() - 1;
    return edgeB == edgeA + 1 || (rings_[ring].closed && edgeA == 0 && edgeB == last);
}

// Two ends that coincide become one contact; an end on the other edge away from its ends is cut into
// it; only edges that meet nowhere near their ends are cut where they cross, since a crossing near an
// end is that end lying on the other edge.
void RingContacts::TestPair(int ringA, int edgeA, int ringB, int edgeB) {
    const Chord a = rings_[ringA].Edge(edgeA), b = rings_[ringB].Edge(edgeB);
    const int endsOfA[2] = {edgeA, rings_[ringA].EndOfEdge(edgeA)};
    const int endsOfB[2] = {edgeB, rings_[ringB].EndOfEdge(edgeB)};
    const SDPoint pointsOfA[2] = {a.start, a.end}, pointsOfB[2] = {b.start, b.end};
    bool endsMeet = false;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (Coincide(pointsOfA[i], pointsOfB[j])) {
                Unite(MemberOfVertex(ringA, endsOfA[i]), MemberOfVertex(ringB, endsOfB[j]));
                endsMeet = true;
            }
        }
    }
    for (int j = 0; j < 2; ++j) {
        if (OnChordBetweenEnds(pointsOfB[j], a)) {
            Insert(ringA, edgeA, ParameterBetweenEnds(pointsOfB[j], a), MemberOfVertex(ringB, endsOfB[j]));
            endsMeet = true;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (OnChordBetweenEnds(pointsOfA[i], b)) {
            Insert(ringB, edgeB, ParameterBetweenEnds(pointsOfA[i], b), MemberOfVertex(ringA, endsOfA[i]));
            endsMeet = true;
        }
    }
    double t1 = 0.0, t2 = 0.0;
    if (endsMeet || !ChordsCross(a, b) || !LineParameters(a, b, t1, t2)) {
        return;
    }
    const int crossing = NewMember(PointAtParameter(a, t1), 2 * ringA + 1);
    Insert(ringA, edgeA, std::clamp(t1, 0.0, 1.0), crossing);
    Insert(ringB, edgeB, std::clamp(t2, 0.0, 1.0), crossing);
}

int RingContacts::MemberOfVertex(int ring, int vertex) {
    int& member = memberOfVertex_[vertexBase_[ring] + vertex];
    if (member < 0) {
        member = NewMember(rings_[ring].points[vertex], 2 * ring);
    }
    return member;
}

int RingContacts::NewMember(SDPoint point, int priority) {
    const int member = static_cast<int>(members_.size());
    members_.push_back({point, member, priority});
    return member;
}

void RingContacts::Insert(int ring, int edge, double t, int member) {
    insertions_.push_back({ring, edge, t, member});
}

int RingContacts::Root(int member) {
    int root = member;
    while (members_[root].parent != root) {
        root = members_[root].parent;
    }
    while (members_[member].parent != root) {
        const int next = members_[member].parent;
        members_[member].parent = root;
        member = next;
    }
    return root;
}

void RingContacts::Unite(int a, int b) {
    const int rootA = Root(a), rootB = Root(b);
    if (rootA != rootB) {
        members_[std::max(rootA, rootB)].parent = std::min(rootA, rootB);
    }
}

// Points cut into one edge that coincide are one contact: the edge cannot run between them. The
// insertions are dealt out by edge, and each edge's few put in order along it.
void RingContacts::JoinNearInsertions() {
    const int edgeCount = edgeBase_.back();
    ScratchVector<int>& start = insertionStart_;
    start.assign(edgeCount + 1, 0);
    for (const Insertion& insertion : insertions_) {
        ++start[edgeBase_[insertion.ring] + insertion.edge + 1];
    }
    for (int edge = 0; edge < edgeCount; ++edge) {
        start[edge + 1] += start[edge];
    }
    sortedInsertions_.resize(insertions_.size());
    ScratchVector<int> filled(start.begin(), start.end() - 1);
    for (const Insertion& insertion : insertions_) {
        sortedInsertions_[filled[edgeBase_[insertion.ring] + insertion.edge]++] = insertion;
    }
    insertions_.swap(sortedInsertions_);
    for (int edge = 0; edge < edgeCount; ++edge) {
        if (start[edge + 1] - start[edge] < 2) {
            continue;
        }
        const auto first = insertions_.begin() + start[edge], last = insertions_.begin() + start[edge + 1];
        std::sort(first, last, [](const Insertion& p, const Insertion& q) {
            return p.t != q.t ? p.t < q.t : p.member < q.member;
        });
        for (auto insertion = first + 1; insertion != last; ++insertion) {
            if (Coincide(members_[(insertion - 1)->member].point, members_[insertion->member].point)) {
                Unite((insertion - 1)->member, insertion->member);
            }
        }
    }
}

// Members are made only where two edges meet, so that every root is a contact.
void RingContacts::NumberContacts() {
    const int count = static_cast<int>(members_.size());
    representative_.assign(count, -1);
    contactOfMember_.assign(count, -1);
    for (int member = 0; member < count; ++member) {
        int& chosen = representative_[Root(member)];
        if (chosen < 0 || members_[member].priority < members_[chosen].priority) {
            chosen = member;
        }
    }
    for (int member = 0; member < count; ++member) {
        if (Root(member) == member) {
            contactOfMember_[member] = contactCount_++;
        }
    }
}

ContactRing RingContacts::Cut(int ring) const {
    const auto part = [](const auto& all, const ScratchVector<int>& start, int index) {
        return std::span(all.data() + start[index],
                         static_cast<std::size_t>(start[index + 1] - start[index]));
    };
    return {part(cutPoints_, cutStart_, ring),
            part(cutContacts_, cutStart_, ring),
            part(contactPositions_, positionStart_, ring),
            part(outAt_, positionStart_, ring),
            part(inAt_, positionStart_, ring),
            rings_[ring].closed};
}

void RingContacts::BuildCut(int ring) {
    const VertexRing& source = rings_[ring];
    const std::size_t first = cutPoints_.size();
    auto append = [&](int member) {
        const int root = Root(member);
        const int contact = contactOfMember_[root];
        if (contact >= 0 && cutContacts_.size() > first && cutContacts_.back() == contact) {
            return;
        }
        cutPoints_.push_back(members_[representative_[root]].point);
        cutContacts_.push_back(contact);
    };
    auto insertion = insertions_.begin() + (insertions_.empty() ? 0 : insertionStart_[edgeBase_[ring]]);
    const int* memberOfVertex = memberOfVertex_.data() + vertexBase_[ring];
    const int vertexCount = source.VertexCount();
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        if (memberOfVertex[vertex] >= 0) {
            append(memberOfVertex[vertex]);
        } else {
            cutPoints_.push_back(source.points[vertex]);
            cutContacts_.push_back(-1);
        }
        for (; insertion != insertions_.end() && insertion->ring == ring && insertion->edge == vertex;
             ++insertion) {
            append(insertion->member);
        }
    }
    if (source.closed && cutPoints_.size() > first + 1 && cutContacts_.back() >= 0 &&
        cutContacts_.back() == cutContacts_[first]) {
        cutPoints_.pop_back();
        cutContacts_.pop_back();
    }
    cutStart_[ring + 1] = static_cast<int>(cutPoints_.size());
    const ContactRing cut{std::span(cutPoints_.data() + first, cutPoints_.size() - first),
                          std::span(cutContacts_.data() + first, cutContacts_.size() - first),
                          {},
                          {},
                          {},
                          source.closed};
    for (int position = 0; position < cut.Size(); ++position) {
        if (cut.contacts[position] >= 0) {
            contactPositions_.push_back(position);
            outAt_.push_back(cut.DirectionAway(position, 1));
            inAt_.push_back(cut.DirectionAway(position, -1));
        }
    }
    positionStart_[ring + 1] = static_cast<int>(contactPositions_.size());
}

void RingContacts::IndexPasses() {
    passStart_.assign(contactCount_ + 1, 0);
    for (int ring = 0; ring < RingCount(); ++ring) {
        for (int index = positionStart_[ring]; index < positionStart_[ring + 1]; ++index) {
            ++passStart_[cutContacts_[cutStart_[ring] + contactPositions_[index]] + 1];
        }
    }
    for (int contact = 0; contact < contactCount_; ++contact) {
        passStart_[contact + 1] += passStart_[contact];
    }
    passes_.resize(passStart_[contactCount_]);
    ScratchVector<int> filled(passStart_.begin(), passStart_.end() - 1);
    for (int ring = 0; ring < RingCount(); ++ring) {
        for (int index = positionStart_[ring]; index < positionStart_[ring + 1]; ++index) {
            const int position = contactPositions_[index];
            const int contact = cutContacts_[cutStart_[ring] + position];
            passes_[filled[contact]++] = {ring, position, index - positionStart_[ring]};
        }
    }
}

}  // namespace pathsmith
