// Ring walk over partnered crossing vertices.
#include "RingWalk.h"

#include "Contours.h"
#include "RingContacts.h"

namespace pathsmith {

std::vector<std::vector<SDPoint>> WalkRings(const std::vector<WalkVertex>& sequence, bool closed) {
    const int count = static_cast<int>(sequence.size());
    auto after = [&](int index) { return index + 1 < count ? index + 1 : (closed ? 0 : -1); };
    std::vector<char> visited(count, 0);
    std::vector<std::vector<SDPoint>> rings;
    for (int start = 0; start < count; ++start) {
        if (visited[start]) {
            continue;
        }
        std::vector<SDPoint> ring;
        int current = start;
        while (true) {
            visited[current] = 1;
            ring.push_back(sequence[current].point);
            const int partner = sequence[current].partner;
            const int next = partner >= 0 ? after(partner) : after(current);
            if (next == start) {
                ring.push_back(sequence[start].point);
                break;
            }
            if (next < 0 || visited[next]) {
                break;
            }
            current = next;
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

std::vector<WalkVertex> SequenceWithCrossings(const std::vector<Chord>& contour, bool closed) {
    const std::vector<SDPoint> vertices = ContourVertices(contour, closed);
    const VertexRing ring{vertices, closed};
    RingContacts contacts;
    contacts.Find(std::span(&ring, 1), true);
    const ContactRing cut = contacts.Cut(0);
    std::vector<WalkVertex> sequence;
    sequence.reserve(cut.points.size());
    for (const SDPoint& point : cut.points) {
        sequence.push_back({point});
    }
    for (int contact = 0; contact < contacts.ContactCount(); ++contact) {
        const std::span<const ContactPass> passes = contacts.Passes(contact);
        if (passes.size() != 2) {
            continue;
        }
        const PassSide in = SideOfPass(cut, passes[0].index, cut.inAt[passes[1].index]);
        const PassSide out = SideOfPass(cut, passes[0].index, cut.outAt[passes[1].index]);
        if (in != PassSide::kAlong && out != PassSide::kAlong && in != out) {
            sequence[passes[0].position].partner = passes[1].position;
            sequence[passes[1].position].partner = passes[0].position;
        }
    }
    return sequence;
}

}  // namespace pathsmith
