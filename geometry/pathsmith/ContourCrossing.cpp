// The crossing test of two contours at their contacts.
#include "ContourCrossing.h"

#include <array>

#include "Contours.h"
#include "RingContacts.h"

namespace pathsmith {

namespace {

class Crossing {
  public:
    explicit Crossing(const RingContacts& contacts)
        : contacts_(contacts), first_(contacts.Cut(0)), second_(contacts.Cut(1)) {}

    // Walks the first contour's contacts in runs: a run goes on while the piece to the next contact is
    // a piece of the second contour too.
    bool Found() const {
        const std::span<const int> positions = first_.contactPositions;
        const int count = static_cast<int>(positions.size());
        for (int start = 0; start < count; ++start) {
            const int previous = first_.Previous(positions[start]);
            if (previous >= 0 && SharedPass(previous, positions[start]) != nullptr) {
                continue;
            }
            int end = start;
            for (int walked = 1; walked < count; ++walked) {
                const int next = first_.Next(positions[end]);
                if (next < 0 || SharedPass(positions[end], next) == nullptr) {
                    break;
                }
                end = (end + 1) % count;
            }
            if (PassesThrough(start, end)) {
                return true;
            }
        }
        return false;
    }

  private:
    // The second contour's passage through the contact at `from` of the first that goes on to the
    // contact at `to` (a neighbour of `from`), either way; none when the piece between is not shared.
    const ContactPass* SharedPass(int from, int to) const {
        const int toContact = first_.contacts[to];
        if (first_.contacts[from] < 0 || toContact < 0) {
            return nullptr;
        }
        for (const ContactPass& pass : contacts_.Passes(first_.contacts[from])) {
            if (pass.ring != 1) {
                continue;
            }
            const int next = second_.Next(pass.position), previous = second_.Previous(pass.position);
            if ((next >= 0 && second_.contacts[next] == toContact) ||
                (previous >= 0 && second_.contacts[previous] == toContact)) {
                return &pass;
            }
        }
        return nullptr;
    }

    // The first contour comes into the run of contacts from the `start`-th to the `end`-th on one hand
    // of the second and leaves it on the other. A run along a shared stretch is judged at the second
    // contour's passages along that stretch; at a single contact, at each passage of the second.
    bool PassesThrough(int start, int end) const {
        const SDPoint entry = first_.inAt[start], exit = first_.outAt[end];
        if ((entry.x == 0.0 && entry.y == 0.0) || (exit.x == 0.0 && exit.y == 0.0)) {
            return false;  // an end of the first contour lies in the run: it stops there
        }
        const int from = first_.contactPositions[start], to = first_.contactPositions[end];
        if (start != end) {
            const ContactPass* in = SharedPass(from, first_.Next(from));
            const ContactPass* out = SharedPass(to, first_.Previous(to));
            return Opposite(SideOfPass(second_, in->index, entry), SideOfPass(second_, out->index, exit));
        }
        for (const ContactPass& pass : contacts_.Passes(first_.contacts[from])) {
            if (pass.ring == 1 &&
                Opposite(SideOfPass(second_, pass.index, entry), SideOfPass(second_, pass.index, exit))) {
                return true;
            }
        }
        return false;
    }

    static bool Opposite(PassSide a, PassSide b) {
        return a != PassSide::kAlong && b != PassSide::kAlong && a != b;
    }

    const RingContacts& contacts_;
    const ContactRing first_;
    const ContactRing second_;
};

}  // namespace

bool ContoursCross(const std::vector<Chord>& first, const std::vector<Chord>& second) {
    if (first.empty() || second.empty()) {
        return false;
    }
    const bool firstClosed = StartMeetsEnd(first), secondClosed = StartMeetsEnd(second);
    const std::vector<SDPoint> firstVertices = ContourVertices(first, firstClosed);
    const std::vector<SDPoint> secondVertices = ContourVertices(second, secondClosed);
    const std::array<VertexRing, 2> rings{VertexRing{firstVertices, firstClosed},
                                          VertexRing{secondVertices, secondClosed}};
    RingContacts contacts;
    return contacts.Find(rings) > 0 && Crossing(contacts).Found();
}

}  // namespace pathsmith
