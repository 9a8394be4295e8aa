// Winding numbers beside the pieces of a closed chain, by rays cast through bands of pieces.
#include "WindingCounter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pathsmith {

namespace {

// A point's coordinate along the ray (`along`) and across it (`across`).
struct RayFrame {
    bool rayAlongY;
    double Along(SDPoint p) const { return rayAlongY ? p.y : p.x; }
    double Across(SDPoint p) const { return rayAlongY ? p.x : p.y; }
};

// Where the ray meets a chord, as signed distance along the ray from its start: a chord met behind the
// start crosses the ray's line but not the ray.
enum class RayMeeting { kMisses, kAhead, kAtStart, kBehind };

// Meetings within this distance of the ray's start (mm) pass through the start: the chord runs on top
// of the piece the ray is cast from, as the offsets of collinear walls do.
constexpr double kOnTopReach = 1e-9;

// A band is ordered along the ray when this many rays have fallen in it.
constexpr char kRaysToOrder = 2;

// Pieces whose extent along the ray lies farther than this from the ray's start (relative to the
// coordinate's size) are clearly ahead or behind: far more than the rounding of the meeting point.
constexpr double kClearlyApartRelative = 1e-9;

// Whether the chord crosses the ray's line at `at` across it, half-open so that a line through a
// junction of two pieces counts it once.
bool CrossesLine(const RayFrame& frame, double at, const Chord& chord) {
    return (frame.Across(chord.start) > at) != (frame.Across(chord.end) > at);
}

// Whether the ray from `from` in the frame's positive direction meets the chord.
RayMeeting RayMeets(const RayFrame& frame, SDPoint from, const Chord& chord) {
    const double at = frame.Across(from);
    if (!CrossesLine(frame, at, chord)) {
        return RayMeeting::kMisses;
    }
    const double a0 = frame.Across(chord.start), a1 = frame.Across(chord.end);
    const double s0 = frame.Along(chord.start), s1 = frame.Along(chord.end);
    const double ahead = s0 + (at - a0) * (s1 - s0) / (a1 - a0) - frame.Along(from);
    if (std::fabs(ahead) <= kOnTopReach) {
        return RayMeeting::kAtStart;
    }
    return ahead > 0.0 ? RayMeeting::kAhead : RayMeeting::kBehind;
}

// What crossing the chord adds to the winding number of the ray's origin. A ray along +x counts a
// chord that runs up (+y) as +1; a ray along +y, a chord that runs towards -x.
int CrossingSign(const RayFrame& frame, const Chord& chord) {
    if (frame.rayAlongY) {
        return chord.end.x < chord.start.x ? 1 : -1;
    }
    return chord.end.y > chord.start.y ? 1 : -1;
}

// The sum of the crossing signs of the band's pieces in [from, to) that cross the line at `at`, but
// the piece `skipped`.
int SignsAcross(const RayFrame& frame, double at, std::span<const Chord> pieces, const int* from,
                const int* to, int skipped) {
    int sum = 0;
    for (const int* item = from; item != to; ++item) {
        if (*item != skipped && CrossesLine(frame, at, pieces[*item])) {
            sum += CrossingSign(frame, pieces[*item]);
        }
    }
    return sum;
}

// The ray leaves the piece at a wide angle: along +x for a piece that runs more upright than level,
// else along +y.
RayFrame FrameFor(const Chord& own) {
    return {std::fabs(own.end.y - own.start.y) < std::fabs(own.end.x - own.start.x)};
}

// The windings beside the piece from the crossings met ahead of its middle and those on top of it, the
// piece's own among them.
SideWindings SidesOf(const RayFrame& frame, const Chord& own, int ahead, int onTop) {
    // The point behind the start lies on the piece's left exactly when the piece counts +1 for such a
    // ray (a piece running up has its left towards -x, one running towards -x has its left towards -y).
    const bool behindIsLeft = CrossingSign(frame, own) > 0;
    SideWindings sides;
    sides.left = behindIsLeft ? ahead + onTop : ahead;
    sides.right = behindIsLeft ? ahead : ahead + onTop;
    return sides;
}

// The windings beside the piece from a ray cast through the pieces from `begin` to `end` in any
// order: those that may be met near the ray's start, their extent along it reaching from `nearFrom` to
// `nearTo`, by the exact test, and the others by whether they cross the ray's line ahead. The same
// count as the ordered band gives, without ordering it: a band that only one ray falls in, as most do
// where the offset asks about a few pieces of many, costs one pass instead of a sort.
SideWindings WindingsThroughBand(const RayFrame& frame, std::span<const Chord> pieces, const int* begin,
                                 const int* end, int piece, SDPoint middle, double nearFrom, double nearTo) {
    const Chord& own = pieces[piece];
    const double at = frame.Across(middle);
    int ahead = 0;
    int onTop = CrossingSign(frame, own);
    for (const int* item = begin; item != end; ++item) {
        if (*item == piece) {
            continue;
        }
        const Chord& chord = pieces[*item];
        const double lowAlong = std::min(frame.Along(chord.start), frame.Along(chord.end));
        if (lowAlong < nearFrom) {
            continue;  // clearly behind
        }
        if (lowAlong > nearTo) {
            ahead += CrossesLine(frame, at, chord) ? CrossingSign(frame, chord) : 0;
            continue;
        }
        switch (RayMeets(frame, middle, chord)) {
            case RayMeeting::kAhead:
                ahead += CrossingSign(frame, chord);
                break;
            case RayMeeting::kAtStart:
                onTop += CrossingSign(frame, chord);
                break;
            case RayMeeting::kBehind:
            case RayMeeting::kMisses:
                break;
        }
    }
    return SidesOf(frame, own, ahead, onTop);
}

}  // namespace

WindingCounter::WindingCounter(std::span<const Chord> pieces)
    : pieces_(pieces), chainCloses_(EachPieceStartsWhereTheLastEnds(pieces)) {}

bool WindingCounter::EachPieceStartsWhereTheLastEnds(std::span<const Chord> pieces) {
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SDPoint end = pieces[index].end, next = pieces[(index + 1) % pieces.size()].start;
        if (end.x != next.x || end.y != next.y) {
            return false;
        }
    }
    return true;
}

// Truncation is the floor here: everything below band 1 is band 0. It spares a call into the maths
// library for both ends of every piece; any order-keeping rule does, as pieces and rays share it.
int WindingCounter::BandOf(const Bands& bands, double value) const {
    const double band = (value - bands.origin) * bands.perUnit;
    if (!(band >= 1.0)) {
        return 0;
    }
    return band < static_cast<double>(bands.count - 1) ? static_cast<int>(band) : bands.count - 1;
}

WindingCounter::Bands WindingCounter::Deal(bool byY) const {
    Bands bands;
    if (pieces_.empty()) {
        bands.first.assign(1, 0);
        return bands;
    }
    auto low = [byY](const Chord& c) {
        return byY ? std::min(c.start.y, c.end.y) : std::min(c.start.x, c.end.x);
    };
    auto high = [byY](const Chord& c) {
        return byY ? std::max(c.start.y, c.end.y) : std::max(c.start.x, c.end.x);
    };
    double lowest = low(pieces_[0]), highest = high(pieces_[0]);
    for (const Chord& piece : pieces_) {
        lowest = std::min(lowest, low(piece));
        highest = std::max(highest, high(piece));
    }
    // Bands about half as tall as the pieces are on average: each piece lies in a few bands, and a ray
    // meets little more than the pieces that cross its line.
    double spans = 0.0;
    for (const Chord& piece : pieces_) {
        spans += high(piece) - low(piece);
    }
    const double extent = highest - lowest;
    const double count =
        spans > 0.0 ? std::min(2.0 * pieces_.size() * extent / spans, 4.0 * pieces_.size()) : 1.0;
    bands.count = std::max(1, static_cast<int>(count));
    bands.origin = lowest;
    bands.perUnit = extent > 0.0 ? bands.count / extent : 1.0;
    // Each piece's first and last band, worked out once for the count and the filling.
    ScratchVector<int> lowBand(pieces_.size()), highBand(pieces_.size());
    bands.first.assign(bands.count + 1, 0);
    for (std::size_t index = 0; index < pieces_.size(); ++index) {
        lowBand[index] = BandOf(bands, low(pieces_[index]));
        highBand[index] = BandOf(bands, high(pieces_[index]));
        for (int band = lowBand[index]; band <= highBand[index]; ++band) {
            ++bands.first[band + 1];
        }
    }
    for (int band = 0; band < bands.count; ++band) {
        bands.first[band + 1] += bands.first[band];
    }
    bands.items.resize(bands.first[bands.count]);
    ScratchVector<int> fill(bands.first.begin(), bands.first.end() - 1);
    // Along the ray: x for rows, y for columns.
    bands.longestAlong.assign(bands.count, 0.0);
    for (int index = 0; index < static_cast<int>(pieces_.size()); ++index) {
        const Chord& piece = pieces_[index];
        const double extentAlong =
            byY ? std::fabs(piece.end.x - piece.start.x) : std::fabs(piece.end.y - piece.start.y);
        for (int band = lowBand[index]; band <= highBand[index]; ++band) {
            bands.items[fill[band]++] = index;
            bands.longestAlong[band] = std::max(bands.longestAlong[band], extentAlong);
        }
    }
    bands.byY = byY;
    bands.raysCast.assign(bands.count, 0);
    return bands;
}

// The offset asks only about the pieces the band test kept, mostly a few of many: a band's pieces are
// put in order along the ray when a ray first falls in it.
void WindingCounter::PutInOrderAlong(const Bands& bands, int band) const {
    if (bands.raysCast[band] == kRaysToOrder) {
        return;
    }
    bands.raysCast[band] = kRaysToOrder;
    auto lowAlong = [&](int index) {
        return bands.byY ? std::min(pieces_[index].start.x, pieces_[index].end.x)
                         : std::min(pieces_[index].start.y, pieces_[index].end.y);
    };
    int* begin = bands.items.data() + bands.first[band];
    int* end = bands.items.data() + bands.first[band + 1];
    ScratchVector<std::pair<double, int>>& byLowAlong = byLowAlong_;
    byLowAlong.clear();
    for (const int* item = begin; item != end; ++item) {
        byLowAlong.emplace_back(lowAlong(*item), *item);
    }
    std::sort(byLowAlong.begin(), byLowAlong.end());
    for (const auto& [low, index] : byLowAlong) {
        *begin++ = index;
    }
}

const WindingCounter::Bands& WindingCounter::DealtFor(bool rayAlongY) const {
    std::optional<Bands>& dealt = rayAlongY ? columns_ : rows_;
    if (!dealt) {
        dealt = Deal(!rayAlongY);
    }
    return *dealt;
}

// The ray leaves the piece along the axis it crosses at the wider angle, unless the other axis also
// leaves it widely enough and its band holds fewer pieces: across a row of tall teeth a level ray
// meets every tooth, an upright one only the tooth it starts in.
bool WindingCounter::RayAlongYWithFewerPieces(const Chord& own, SDPoint middle) const {
    // sin 10°: rounding in where a ray meets pieces near its start grows no more than sixfold.
    constexpr double kWideEnoughSine = 0.17364817766693033;
    const RayFrame wider = FrameFor(own);
    const RayFrame other{!wider.rayAlongY};
    const double across = std::fabs(other.Across(own.end) - other.Across(own.start));
    if (!(across > 0.0 &&
          across >= kWideEnoughSine * std::hypot(own.end.x - own.start.x, own.end.y - own.start.y))) {
        return wider.rayAlongY;
    }
    auto piecesInBand = [&](const RayFrame& frame) {
        const Bands& bands = DealtFor(frame.rayAlongY);
        const int band = BandOf(bands, frame.Across(middle));
        return bands.first[band + 1] - bands.first[band];
    };
    return (piecesInBand(other) < piecesInBand(wider) ? other : wider).rayAlongY;
}

SideWindings WindingCounter::BesideMiddleOf(int piece) const {
    const Chord& own = pieces_[piece];
    const SDPoint middle = PointAtParameter(own, 0.5);
    const RayFrame frame{RayAlongYWithFewerPieces(own, middle)};
    const Bands& bands = DealtFor(frame.rayAlongY);
    const int band = BandOf(bands, frame.Across(middle));
    const double at = frame.Across(middle), start = frame.Along(middle);
    // Pieces starting beyond `start + apart` are met clearly ahead if at all; pieces ending before
    // `start - apart` clearly behind.
    const double apart = kOnTopReach + kClearlyApartRelative * (1.0 + std::fabs(start));
    const double nearFromAlong = start - apart - bands.longestAlong[band], nearToAlong = start + apart;
    const int* begin = bands.items.data() + bands.first[band];
    const int* end = bands.items.data() + bands.first[band + 1];
    if (bands.raysCast[band] == 0) {
        bands.raysCast[band] = 1;
        return WindingsThroughBand(frame, pieces_, begin, end, piece, middle, nearFromAlong, nearToAlong);
    }
    PutInOrderAlong(bands, band);
    auto lowAlong = [&](int index) {
        const Chord& chord = pieces_[index];
        return std::min(frame.Along(chord.start), frame.Along(chord.end));
    };
    const int* nearFrom =
        std::partition_point(begin, end, [&](int index) { return lowAlong(index) < nearFromAlong; });
    const int* nearTo =
        std::partition_point(nearFrom, end, [&](int index) { return lowAlong(index) <= nearToAlong; });
    // The pieces met ahead count for both points just beside the piece; the piece itself and any
    // that run on top of it only for the point behind the ray's start.
    int ahead = 0;
    int onTop = CrossingSign(frame, own);
    int nearBehind = 0;
    for (const int* item = nearFrom; item != nearTo; ++item) {
        if (*item == piece) {
            continue;
        }
        const int sign = CrossingSign(frame, pieces_[*item]);
        switch (RayMeets(frame, middle, pieces_[*item])) {
            case RayMeeting::kAhead:
                ahead += sign;
                break;
            case RayMeeting::kAtStart:
                onTop += sign;
                break;
            case RayMeeting::kBehind:
                nearBehind += sign;
                break;
            case RayMeeting::kMisses:
                break;
        }
    }
    if (!chainCloses_ || end - nearTo <= nearFrom - begin) {
        ahead += SignsAcross(frame, at, pieces_, nearTo, end, piece);
    } else {
        // Every crossing of the whole line, the piece's own among them, adds up to nothing.
        const int ownCrossing = CrossesLine(frame, at, own) ? CrossingSign(frame, own) : 0;
        const int farBehind = SignsAcross(frame, at, pieces_, begin, nearFrom, piece);
        const int onTopOthers = onTop - CrossingSign(frame, own);
        ahead = -(ownCrossing + onTopOthers + nearBehind + farBehind);
    }
    return SidesOf(frame, own, ahead, onTop);
}

SideWindings WindingsBesideMiddleByEveryPiece(std::span<const Chord> pieces, int piece) {
    const Chord& own = pieces[piece];
    const SDPoint middle = PointAtParameter(own, 0.5);
    const RayFrame frame = FrameFor(own);
    int ahead = 0;
    int onTop = CrossingSign(frame, own);
    for (int index = 0; index < static_cast<int>(pieces.size()); ++index) {
        if (index == piece) {
            continue;
        }
        switch (RayMeets(frame, middle, pieces[index])) {
            case RayMeeting::kAhead:
                ahead += CrossingSign(frame, pieces[index]);
                break;
            case RayMeeting::kAtStart:
                onTop += CrossingSign(frame, pieces[index]);
                break;
            case RayMeeting::kBehind:
            case RayMeeting::kMisses:
                break;
        }
    }
    return SidesOf(frame, own, ahead, onTop);
}

}  // namespace pathsmith
