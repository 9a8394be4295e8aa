// Crossing and touching cuts of a chain of chords.
#include "ChordCutter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>

#include "ConvexShortcuts.h"
#include "NearPairs.h"

namespace pathsmith {

namespace {

// An end of one chord closer than this to the inside of another cuts it there, unless the chord is
// short (below); this also catches crossings that near an end, whose parameter snaps to the end.
constexpr double kTouchTolerance = kCoincidence;

// How near an end must come to the inside of this chord to cut it. The cut lies at the end, off the
// chord by as much, and bends its pieces. Off a chord of a micrometre or two, as a finely traced crest
// leaves in its swallowtail, a bend of kTouchTolerance turns the pieces sideways or back: the windings
// along them disagree and the walk loses its way. A quarter of the chord keeps its longer piece within
// 27 degrees of the chord's direction.
double TouchReach(const Chord& chord) {
    constexpr double kShareOfChord = 0.25;
    return std::min(kTouchTolerance, kShareOfChord * Distance(chord.start, chord.end));
}

struct Cut {
    int chord;
    double t;
    SDPoint point;
};

// `point` lies inside the chord, away from its ends, within the chord's TouchReach of it; t is its
// parameter there. Most ends asked about lie far off the chord's box and pass it by without a square
// root or a division: the foot of a touch lies inside the box to within rounding, so a touching end
// lies within the reach of the box, and the reach is at most kTouchTolerance. Grown by twice that,
// and by a slack above the rounding of coordinates of any size, the box loses no touch.
bool TouchesInside(SDPoint point, const Chord& chord, double& t) {
    const double slack = 1e-12 * (1.0 + std::fabs(point.x) + std::fabs(point.y));
    if (!BoxOf(chord).Grown(2.0 * kTouchTolerance + slack).Contains(point)) {
        return false;
    }
    t = ParameterOnChord(point, chord);
    return t > 0.0 && t < 1.0 && WithinDistance(point, PointAtParameter(chord, t), TouchReach(chord));
}

// The chords' lines meet strictly inside both, at parameter t1 on the first and t2 on the second,
// taken exactly rather than snapped to the ends.
bool CrossStrictlyInside(const Chord& first, const Chord& second, double& t1, double& t2) {
    return LineParameters(first, second, t1, t2) && t1 > 0.0 && t1 < 1.0 && t2 > 0.0 && t2 < 1.0;
}

// Which ends of each chord another chord meets: its start at 2 * chord, its end at 2 * chord + 1.
using EndsMet = ScratchVector<char>;

// Records every place where chords a and b meet: their crossing strictly inside both, else each end
// of one that touches the inside of the other (two collinear overlapping chords touch twice), that end
// then marked as met.
void CollectCuts(const ScratchVector<Chord>& chain, int a, int b, ScratchVector<Cut>& cuts,
                 EndsMet& endsMet) {
    const Chord& first = chain[a];
    const Chord& second = chain[b];
    // Most near pairs of a chain lie clear of each other's lines; such pairs neither cross nor touch.
    if (!BoxOf(first).Grown(kTouchTolerance).Overlaps(BoxOf(second)) ||
        ClearlyBeside(first, second, 2 * kTouchTolerance)) {
        return;
    }
    // The chords are no neighbours, so ends of theirs that lie close together are no junction: two
    // offset lines of a slight turn beside short edges can start and end within kCoincidence of each
    // other and still cross half way along.
    // MeetLines takes chords shorter than a tenth of a millimetre for parallel unless they meet at a
    // wide angle; their crossings are found below, after the touches, by the angle alone.
    LineMeeting meeting;
    if (MeetLinesStrictlyInside(first, second, meeting)) {
        cuts.push_back({a, meeting.t1, meeting.point});
        cuts.push_back({b, meeting.t2, meeting.point});
        return;
    }
    const std::size_t cutsBefore = cuts.size();
    double t = 0.0;
    for (const int end : {0, 1}) {
        const SDPoint point = end == 0 ? second.start : second.end;
        if (TouchesInside(point, first, t)) {
            cuts.push_back({a, t, point});
            endsMet[2 * b + end] = 1;
        }
    }
    for (const int end : {0, 1}) {
        const SDPoint point = end == 0 ? first.start : first.end;
        if (TouchesInside(point, second, t)) {
            cuts.push_back({b, t, point});
            endsMet[2 * a + end] = 1;
        }
    }
    // Chords that cross within kCoincidence of an end of each, where neither end touches the other
    // chord's inside, still cross: left uncut, the pieces beside them would bound nothing.
    double t1 = 0.0, t2 = 0.0;
    if (cuts.size() == cutsBefore && CrossStrictlyInside(first, second, t1, t2)) {
        const SDPoint point = PointAtParameter(first, t1);
        cuts.push_back({a, t1, point});
        cuts.push_back({b, t2, point});
    }
}

// Sorts the cuts by chord, along each chord by parameter, then by point: the order is total, so the
// pieces do not depend on the order in which the pairs were met. The cuts are dealt out to their
// chords first, so that only the few cuts of one chord are sorted together.
void PutInChainOrder(ScratchVector<Cut>& cuts, int chordCount) {
    if (cuts.size() < 2) {
        return;
    }
    ScratchVector<int> firstOfChord(chordCount + 1, 0);
    for (const Cut& cut : cuts) {
        ++firstOfChord[cut.chord + 1];
    }
    for (int chord = 0; chord < chordCount; ++chord) {
        firstOfChord[chord + 1] += firstOfChord[chord];
    }
    ScratchVector<Cut> dealt(cuts.size());
    ScratchVector<int> fill(firstOfChord.begin(), firstOfChord.end() - 1);
    for (const Cut& cut : cuts) {
        dealt[fill[cut.chord]++] = cut;
    }
    for (int chord = 0; chord < chordCount; ++chord) {
        if (firstOfChord[chord + 1] - firstOfChord[chord] > 1) {
            std::sort(dealt.begin() + firstOfChord[chord], dealt.begin() + firstOfChord[chord + 1],
                      [](const Cut& x, const Cut& y) {
                          return std::tie(x.t, x.point.x, x.point.y) < std::tie(y.t, y.point.x, y.point.y);
                      });
        }
    }
    cuts.swap(dealt);
}

// A cut that falls on an end of its chord leaves no piece there, but something meets that end.
void MarkCutsOnEnds(const Chord& chord, std::span<const Cut> cuts, EndsMet& endsMet, int index) {
    for (const Cut& cut : cuts) {
        if (cut.point.x == chord.start.x && cut.point.y == chord.start.y) {
            endsMet[2 * index] = 1;
        }
        if (cut.point.x == chord.end.x && cut.point.y == chord.end.y) {
            endsMet[2 * index + 1] = 1;
        }
    }
}

// Calls visit(a, b), a < b, for every pair of neighbouring chords of a closed chain, the first and
// the last among them.
template <typename Visit>
void ForEachNeighbouringPair(int count, Visit&& visit) {
    for (int index = 0; index + 1 < count; ++index) {
        visit(index, index + 1);
    }
    if (count > 2) {
        visit(0, count - 1);
    }
}

// The cut with the near pairs of the chords that take part given by forEachNearPair(taking, visit),
// which calls visit(first, second), first < second, by their places among those chords.
template <typename NearPairs>
CutChain CutAlongNearPairs(const ScratchVector<Chord>& chain, std::span<const char> parts,
                           NearPairs&& forEachNearPair) {
    const int count = static_cast<int>(chain.size());
    auto partOf = [&](int chord) {
        return parts.empty() ? kCutAndCuts : static_cast<ChordPart>(parts[chord]);
    };
    auto isLeftOut = [&](int chord) { return partOf(chord) == kStandsWhole; };
    // The chords that take part, in chain order, so that a pair's order is the chain's; where every
    // chord takes part, the chain itself, which is then not copied.
    const bool everyChordTakesPart =
        std::none_of(parts.begin(), parts.end(), [](char part) { return part == kStandsWhole; });
    ScratchVector<Chord> someTaking;
    ScratchVector<int> chordOf;
    if (!everyChordTakesPart) {
        someTaking.reserve(chain.size());
        chordOf.reserve(chain.size());
        for (int index = 0; index < count; ++index) {
            if (!isLeftOut(index)) {
                someTaking.push_back(chain[index]);
                chordOf.push_back(index);
            }
        }
    }
    const ScratchVector<Chord>& taking = everyChordTakesPart ? chain : someTaking;
    ScratchVector<Cut> cuts;
    EndsMet endsMet(2 * chain.size(), 0);
    bool startsMeet = false;
    if (count > 2) {
        // The reach covers ends that coincide in x and y whatever the rounding.
        forEachNearPair(taking, [&](int first, int second) {
            const int a = everyChordTakesPart ? first : chordOf[first];
            const int b = everyChordTakesPart ? second : chordOf[second];
            if (CoincideInXAndY(chain[a].start, chain[b].start)) {
                startsMeet = true;
                endsMet[2 * a] = endsMet[2 * b] = 1;
            }
            if (CoincideInXAndY(chain[a].end, chain[b].end)) {
                endsMet[2 * a + 1] = endsMet[2 * b + 1] = 1;
            }
            if (b > a + 1 && (partOf(a) != kLink || partOf(b) != kLink)) {
                CollectCuts(chain, a, b, cuts, endsMet);
            }
        });
    }
    PutInChainOrder(cuts, count);
    CutChain pieces;
    pieces.startsApart = count > 2 && cuts.empty() && !startsMeet;
    // Links may cross each other uncut.
    pieces.runsClear = pieces.startsApart &&
                       std::all_of(parts.begin(), parts.end(), [](char part) { return part == kCutAndCuts; });
    // Whether a chord's first piece starts exactly where the chord before it ends, at a junction of
    // two chords that take part that nothing else meets.
    auto goesOnFromTheOneBefore = [&](int index) {
        const Chord* before = index > 0 ? &chain[index - 1] : nullptr;
        return before != nullptr && !isLeftOut(index - 1) && !isLeftOut(index) &&
               !endsMet[2 * (index - 1) + 1] && !endsMet[2 * index] &&
               before->end.x == chain[index].start.x && before->end.y == chain[index].start.y;
    };
    if (cuts.empty()) {
        // Each chord is a piece of its own, as the walk below would leave it, without its pushes.
        pieces.pieces.assign(chain.begin(), chain.end());
        pieces.sources.resize(count);
        pieces.leftOut.resize(count);
        pieces.goesOn.resize(count);
        for (int index = 0; index < count; ++index) {
            pieces.sources[index] = index;
            pieces.leftOut[index] = isLeftOut(index);
            pieces.goesOn[index] = goesOnFromTheOneBefore(index);
        }
        return pieces;
    }
    pieces.pieces.reserve(chain.size() + cuts.size());
    pieces.sources.reserve(chain.size() + cuts.size());
    pieces.leftOut.reserve(chain.size() + cuts.size());
    pieces.goesOn.reserve(chain.size() + cuts.size());
    std::size_t next = 0;
    for (int index = 0; index < count; ++index) {
        const std::size_t firstCut = next;
        while (next < cuts.size() && cuts[next].chord == index) {
            ++next;
        }
        MarkCutsOnEnds(chain[index], {cuts.data() + firstCut, cuts.data() + next}, endsMet, index);
        bool goesOn = goesOnFromTheOneBefore(index);
        SDPoint from = chain[index].start;
        for (std::size_t cut = firstCut; cut < next; ++cut) {
            const SDPoint at = cuts[cut].point;
            if (at.x != from.x || at.y != from.y) {
                pieces.pieces.push_back({from, at});
                pieces.sources.push_back(index);
                pieces.leftOut.push_back(0);
                pieces.goesOn.push_back(goesOn);
                goesOn = false;
                from = at;
            }
        }
        pieces.pieces.push_back({from, chain[index].end});
        pieces.sources.push_back(index);
        pieces.leftOut.push_back(isLeftOut(index));
        pieces.goesOn.push_back(goesOn);
    }
    return pieces;
}

}  // namespace

CutChain CutWhereChordsMeet(const ScratchVector<Chord>& chain, std::span<const char> parts) {
    return CutAlongNearPairs(chain, parts, [](const ScratchVector<Chord>& taking, auto&& visit) {
        ForEachNearPair(taking, kCoincidenceReach, visit);
    });
}

CutChain CutConvexChainWhereChordsMeet(const ScratchVector<Chord>& chain, bool outerToTheLeft) {
    // Beyond this reach of a chord's line, another chord is passed by at the cut's first test.
    constexpr double kFirstTestReach = 2 * kTouchTolerance;
    if (!RunsClearlyRoundConvexPolygon(chain, outerToTheLeft, kFirstTestReach)) {
        return CutWhereChordsMeet(chain);
    }
    return CutAlongNearPairs(chain, {}, [](const ScratchVector<Chord>& taking, auto&& visit) {
        ForEachNeighbouringPair(static_cast<int>(taking.size()), visit);
    });
}

}  // namespace pathsmith
