// Outline groups: the stretches of every outline judged at their contacts, the merges they make, and
// the stretches that bound each group's union walked into its outline.
#include "OutlineGroups.h"

#include <algorithm>
#include <cmath>

namespace pathsmith {

namespace {

double SignedArea(std::span<const SDPoint> ring) {
    double twice = 0.0;
    for (std::size_t index = 0; index < ring.size(); ++index) {
        const SDPoint a = ring[index], b = ring[index + 1 < ring.size() ? index + 1 : 0];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

double Length(std::span<const SDPoint> ring) {
    double length = 0.0;
    for (std::size_t index = 0; index < ring.size(); ++index) {
        length += Distance(ring[index], ring[index + 1 < ring.size() ? index + 1 : 0]);
    }
    return length;
}

Box BoxOfRing(std::span<const SDPoint> ring) {
    Box box{ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    for (const SDPoint& p : ring) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

}  // namespace

void OutlineGroups::Build(std::span<const VertexRing> rings) {
    rings_ = rings;
    Measure();
    contacts_.Find(rings);
    SeeAtContacts();
    Relate();
    GatherGroups();
}

void OutlineGroups::Measure() {
    const int count = static_cast<int>(rings_.size());
    area_.resize(count);
    box_.resize(count);
    interior_.clear();
    interior_.resize(count);
    for (int ring = 0; ring < count; ++ring) {
        area_[ring] = SignedArea(rings_[ring].points);
        box_[ring] = BoxOfRing(rings_[ring].points);
    }
    if (count > 0) {
        ringTree_.Rebuild(count, [&](int ring) { return box_[ring]; });
    }
}

// A stretch that is a single piece between two contacts may be a piece of the other ring too: the
// same piece, walked the same way or the other. The union lies on one side of a shared piece when the
// two rings keep their insides on the same hand of it. Any other stretch lies inside the other ring
// when it leaves the contact into the inside wedge of the other ring's passage.
OutlineGroups::Against OutlineGroups::AgainstPass(int ring, int section, const ContactPass& pass) const {
    const ContactRing own = contacts_.Cut(ring);
    const ContactRing other = contacts_.Cut(pass.ring);
    const bool ownTurnsLeft = area_[ring] >= 0.0, otherTurnsLeft = area_[pass.ring] >= 0.0;
    const int endContact = own.contacts[own.Next(own.contactPositions[section])];
    if (endContact >= 0) {
        const bool sameTurn = ownTurnsLeft == otherTurnsLeft;
        if (other.contacts[other.Next(pass.position)] == endContact) {
            return sameTurn ? Against::kSharedSameSide : Against::kSharedOppositeSide;
        }
        if (other.contacts[other.Previous(pass.position)] == endContact) {
            return sameTurn ? Against::kSharedOppositeSide : Against::kSharedSameSide;
        }
    }
    const PassSide inside = otherTurnsLeft ? PassSide::kLeft : PassSide::kRight;
    return SideOfPass(other, pass.index, own.outAt[section]) == inside ? Against::kInside : Against::kOutside;
}

// Every section of every ring against every other ring through the contact where it starts: shared
// where a passage of that ring shares its first piece, else inside where a passage holds it.
void OutlineGroups::SeeAtContacts() {
    const int count = static_cast<int>(rings_.size());
    sectionBase_.assign(count + 1, 0);
    for (int ring = 0; ring < count; ++ring) {
        sectionBase_[ring + 1] =
            sectionBase_[ring] + static_cast<int>(contacts_.Cut(ring).contactPositions.size());
    }
    seenStart_.assign(sectionBase_[count] + 1, 0);
    seen_.clear();
    seen_.reserve(sectionBase_[count]);
    for (int ring = 0; ring < count; ++ring) {
        const ContactRing cut = contacts_.Cut(ring);
        for (int section = 0; section < static_cast<int>(cut.contactPositions.size()); ++section) {
            const std::size_t firstEntry = seen_.size();
            for (const ContactPass& pass : contacts_.Passes(cut.contacts[cut.contactPositions[section]])) {
                if (pass.ring == ring) {
                    continue;
                }
                const Against against = AgainstPass(ring, section, pass);
                if (seen_.size() == firstEntry || seen_.back().ring != pass.ring) {
                    seen_.push_back({pass.ring, against, 0});
                } else if (Rank(against) > Rank(seen_.back().against)) {
                    seen_.back().against = against;
                }
            }
            seenStart_[sectionBase_[ring] + section + 1] = static_cast<int>(seen_.size());
        }
    }
}

// Two rings merge where either shares a piece with the other, or runs both inside and outside it.
void OutlineGroups::Relate() {
    const int count = static_cast<int>(rings_.size());
    groupOf_.resize(count);
    for (int ring = 0; ring < count; ++ring) {
        groupOf_[ring] = ring;
    }
    contactedStart_.assign(count + 1, 0);
    contacted_.clear();
    constexpr int kInsideSeen = 1, kOutsideSeen = 2, kShared = 4;
    // Per other ring, for the ring at hand: what its stretches were seen as, and its slot in the
    // ring's contacted list; stamped with the ring at hand when set.
    ScratchVector<int> stamp(count, -1), flagsOf(count, 0), slotOf(count, 0);
    auto root = [&](int ring) {
        while (groupOf_[ring] != ring) {
            ring = groupOf_[ring] = groupOf_[groupOf_[ring]];
        }
        return ring;
    };
    const auto ownSeen = [&](int ring) {
        return std::span<Seen>(seen_.data() + seenStart_[sectionBase_[ring]],
                               seen_.data() + seenStart_[sectionBase_[ring + 1]]);
    };
    for (int ring = 0; ring < count; ++ring) {
        const std::size_t first = contacted_.size();
        for (const Seen& entry : ownSeen(ring)) {
            if (stamp[entry.ring] != ring) {
                stamp[entry.ring] = ring;
                flagsOf[entry.ring] = 0;
                contacted_.push_back(entry.ring);
            }
            flagsOf[entry.ring] |= entry.against == Against::kInside    ? kInsideSeen
                                   : entry.against == Against::kOutside ? kOutsideSeen
                                                                        : kShared;
        }
        std::sort(contacted_.begin() + static_cast<std::ptrdiff_t>(first), contacted_.end());
        contactedStart_[ring + 1] = static_cast<int>(contacted_.size());
        const std::span<const int> contacted = Contacted(ring);
        for (int slot = 0; slot < static_cast<int>(contacted.size()); ++slot) {
            const int other = contacted[slot];
            slotOf[other] = slot;
            const int flags = flagsOf[other];
            const bool merges = (flags & kShared) != 0 ||
                                (flags & (kInsideSeen | kOutsideSeen)) == (kInsideSeen | kOutsideSeen);
            const int a = root(ring), b = root(other);
            if (merges && a != b) {
                groupOf_[std::max(a, b)] = std::min(a, b);
            }
        }
        for (Seen& entry : ownSeen(ring)) {
            entry.slot = slotOf[entry.ring];
        }
    }
    for (int ring = 0; ring < count; ++ring) {
        groupOf_[ring] = root(ring);
    }
}

void OutlineGroups::GatherGroups() {
    const int count = static_cast<int>(rings_.size());
    members_.resize(count);
    for (int ring = 0; ring < count; ++ring) {
        members_[ring] = ring;
    }
    std::stable_sort(members_.begin(), members_.end(),
                     [&](int a, int b) { return groupOf_[a] < groupOf_[b]; });
    memberStart_.assign(count + 1, -1);
    for (int index = count - 1; index >= 0; --index) {
        memberStart_[groupOf_[members_[index]]] = index;
    }
}

std::span<const int> OutlineGroups::Members(int first) const {
    const int start = memberStart_[first];
    int end = start;
    while (end < static_cast<int>(members_.size()) && groupOf_[members_[end]] == first) {
        ++end;
    }
    return {members_.data() + start, static_cast<std::size_t>(end - start)};
}

bool OutlineGroups::HasContact(int ring, int other) const {
    const std::span<const int> contacted = Contacted(ring);
    return std::binary_search(contacted.begin(), contacted.end(), other);
}

const PointInRing& OutlineGroups::Interior(int ring) {
    if (interior_[ring] == nullptr) {
        const std::span<const SDPoint> points = rings_[ring].points;
        interior_[ring] = std::make_unique<PointInRing>(std::vector<SDPoint>(points.begin(), points.end()));
    }
    return *interior_[ring];
}

// A ring of the group that meets another of the group nowhere lies wholly inside it or wholly outside;
// its first vertex, which lies nowhere near that other ring, tells which. Only a ring whose box holds
// the ring's box can hold the ring.
bool OutlineGroups::InsideWithoutContact(int ring, int first) {
    const SDPoint probe = rings_[ring].points[0];
    bool inside = false;
    const Box& box = box_[ring];
    const auto holdsBox = [&](const Box& around) {
        return around.minX <= box.minX && box.maxX <= around.maxX && around.minY <= box.minY &&
               box.maxY <= around.maxY;
    };
    ringTree_.SearchWhere(holdsBox, [&](int other) {
        inside = other != ring && groupOf_[other] == first && !HasContact(ring, other) &&
                 Interior(other).Inside(probe);
        return inside;
    });
    return inside;
}

// The stretches of the ring that bound the group's union: outside every other ring of the group, or
// shared with rings that keep their insides on the same hand of it, once. Between two of its contacts
// with another ring, a stretch lies where the last stretch from such a contact lay; two rounds over the
// ring's contacts learn that for every other ring first.
void OutlineGroups::CollectRuns(int ring, int first) {
    const ContactRing cut = contacts_.Cut(ring);
    const std::span<const int> positions = cut.contactPositions;
    const int sectionCount = static_cast<int>(positions.size());
    if (sectionCount == 0 || InsideWithoutContact(ring, first)) {
        return;
    }
    // Per ring contacted: the stretch at hand lies inside it.
    ScratchVector<char>& holds = holds_;
    holds.assign(Contacted(ring).size(), 0);
    int holding = 0;
    for (int round = 0; round < 2; ++round) {
        for (int section = 0; section < sectionCount; ++section) {
            bool sharedHere = false, bothSides = false, keptElsewhere = false;
            for (const Seen& entry : SeenAt(ring, section)) {
                if (groupOf_[entry.ring] != first) {
                    continue;
                }
                const char inside = entry.against == Against::kInside ? 1 : 0;
                holding += inside - holds[entry.slot];
                holds[entry.slot] = inside;
                if (entry.against == Against::kSharedSameSide ||
                    entry.against == Against::kSharedOppositeSide) {
                    sharedHere = true;
                    bothSides = bothSides || entry.against == Against::kSharedOppositeSide;
                    keptElsewhere = keptElsewhere || entry.ring < ring;
                }
            }
            if (round == 0 || holding > 0 || (sharedHere && (bothSides || keptElsewhere))) {
                continue;
            }
            const int from = positions[section], to = positions[(section + 1) % sectionCount];
            runs_.push_back(area_[ring] >= 0.0 ? BoundaryRun{ring, from, to, 1}
                                               : BoundaryRun{ring, to, from, -1});
        }
    }
}

bool OutlineGroups::Outline(int first, std::vector<SDPoint>& outline) {
    const std::span<const int> members = Members(first);
    if (members.size() < 2) {
        return false;
    }
    runs_.clear();
    double largest = 0.0, slackLength = 0.0;
    for (const int ring : members) {
        CollectRuns(ring, first);
        largest = std::max(largest, std::fabs(area_[ring]));
        slackLength = std::max(slackLength, Length(rings_[ring].points));
    }
    double area = 0.0;
    if (!loops_.Outer(contacts_, runs_, outline, area) || outline.size() < 3) {
        return false;
    }
    // The union holds every ring of the group: a smaller outline would lose a shape. Cutting at the
    // contacts moves points by less than kCoincidence, which may change an area by that much along an
    // outline's length.
    slackLength += Length(outline);
    if (area < largest - kCoincidence * slackLength) {
        return false;
    }
    if (area_[first] < 0.0) {
        std::reverse(outline.begin(), outline.end());
    }
    return true;
}

}  // namespace pathsmith
