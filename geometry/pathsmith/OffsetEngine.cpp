// Offset engine: raw offset lines, corner joins, crossings, band filter and ring split.
#include "OffsetEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

#include "ChordCutter.h"
#include "ChordGrid.h"
#include "Contours.h"
#include "CrowdedStrips.h"
#include "JunctionWalk.h"
#include "ListHeads.h"
#include "RingFinish.h"
#include "RingSplitter.h"
#include "ScratchAllocator.h"
#include "SleeveTree.h"
#include "WindingCounter.h"

namespace pathsmith {

namespace {

// Turns closer to straight than this, or this close to a right angle, are mitred instead of rounded.
constexpr double kRoundJoinAngleTolerance = kRadiansPerDegree;

// The radius of the round joins with the step angle of their arcs, worked out once per offset.
struct JoinRadius {
    explicit JoinRadius(double radius)
        : radius(radius), stepAngle(radius > kMinRoundRadius ? ArcStepAngle(radius) : 0.0) {}
    double radius;
    double stepAngle;
};

// Appends the arc points around an outer corner to `points`; appends none when the corner is to be
// mitred. Returns the angle that each of the arc's chords spans, or nothing when mitred.
std::optional<double> AppendRoundJoin(SDPoint corner, const JoinRadius& join, SDPoint from, SDPoint to,
                                      ScratchVector<SDPoint>& points) {
    // cos(kRoundJoinAngleTolerance) + 1e-9: a turn whose cosine is above it is nearly straight however
    // the arc cosine rounds, and is mitred without measuring its angle.
    constexpr double kNearlyStraightCosine = 0.9998476961563912;
    if (join.radius <= kMinRoundRadius) {
        return std::nullopt;
    }
    // 1 when either point is the corner: such a turn is mitred here, so the angle below has a cosine.
    const double cosine = CosineAt(from, to, corner);
    if (cosine > kNearlyStraightCosine) {
        return std::nullopt;
    }
    const double sweep = SignedAngleWithCosine(cosine, from, to, corner);
    if (std::fabs(sweep) < kRoundJoinAngleTolerance ||
        std::fabs(std::fabs(sweep) - kHalfPi) <= kRoundJoinAngleTolerance) {
        return std::nullopt;
    }
    const double startAngle = SignedAngle({corner.x + 1.0, corner.y}, from, corner);
    return AppendArcPoints(corner, join.radius, join.stepAngle, startAngle, startAngle + sweep, points);
}

// Where the lines of an offset line and the next one meet, judged on the lines as first offset.
struct CornerMeeting {
    LineMeeting meeting;
    bool inner = false;  // within both lines, ends included: a meeting snapped onto an end still joins
    bool outer = false;  // beyond the first line's end and before the second one's start
};

// Where the lines of two chords meet when IntersectLines takes them for parallel only because they
// are short: it weighs the cross product of their directions, which holds the product of their
// lengths, and the lines of a curve divided into pieces of a few micrometres would never meet, each
// corner then linked through its vertex, at the full distance and back. Here the sine of their angle
// decides.
bool MeetShortLines(const Chord& a, const Chord& b, LineMeeting& meeting) {
    if (IsShorterThanCoincidence(a) || IsShorterThanCoincidence(b)) {
        return false;
    }
    const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y;
    const double bx = b.end.x - b.start.x, by = b.end.y - b.start.y;
    const double determinant = ax * by - ay * bx;
    if (NearlyParallel(determinant, ax, ay, bx, by)) {
        return false;
    }
    const double wx = b.start.x - a.start.x, wy = b.start.y - a.start.y;
    meeting.point = PointAtParameter(a, (wx * by - wy * bx) / determinant);
    meeting.t1 = ParameterOnChord(meeting.point, a);
    meeting.t2 = ParameterOnChord(meeting.point, b);
    return true;
}

ScratchVector<CornerMeeting> MeetCorners(const ScratchVector<Chord>& lines, bool closed) {
    const int count = static_cast<int>(lines.size());
    ScratchVector<CornerMeeting> corners(count);
    const int pairCount = closed ? count : count - 1;
    for (int index = 0; index < pairCount; ++index) {
        CornerMeeting& corner = corners[index];
        const Chord& first = lines[index];
        const Chord& second = lines[NextAround(index, count)];
        if (!IntersectLines(first, second, corner.meeting) &&
            !MeetShortLines(first, second, corner.meeting)) {
            continue;
        }
        const double t1 = corner.meeting.t1, t2 = corner.meeting.t2;
        corner.inner = t1 >= 0.0 && t1 <= 1.0 && t2 >= 0.0 && t2 <= 1.0;
        corner.outer = t1 > 1.0 && t2 < 0.0;
    }
    return corners;
}

// An inner corner may cut both lines back to their meeting point only when neither line would then
// run backwards: a line shorter than the cuts at its two ends is linked through the corners instead.
// The neighbouring corners are taken as cut whenever they are inner, which errs towards linking.
bool MayCutInnerCorner(const ScratchVector<CornerMeeting>& corners, int index, bool closed) {
    const int count = static_cast<int>(corners.size());
    const CornerMeeting& corner = corners[index];
    if (!corner.inner) {
        return false;
    }
    const bool hasPrevious = closed || index > 0;
    const bool hasNext = closed || index + 2 < count;
    const CornerMeeting& previous = corners[PreviousAround(index, count)];
    const CornerMeeting& next = corners[NextAround(index, count)];
    const double startOfFirst = hasPrevious && previous.inner ? previous.meeting.t2 : 0.0;
    const double endOfSecond = hasNext && next.inner ? next.meeting.t1 : 1.0;
    return startOfFirst < corner.meeting.t1 && corner.meeting.t2 < endOfSecond;
}

// Per line, whether it meets the line before it and the line after it within both, and the latter no
// later along it: then no length of it lies between the two meetings.
ScratchVector<char> LinesRunningBackwards(const ScratchVector<CornerMeeting>& corners, bool closed) {
    const int count = static_cast<int>(corners.size());
    ScratchVector<char> backwards(count, 0);
    for (int index = closed ? 0 : 1; index < count; ++index) {
        const CornerMeeting& before = corners[PreviousAround(index, count)];
        const CornerMeeting& after = corners[index];
        backwards[index] = before.inner && after.inner && after.meeting.t1 <= before.meeting.t2;
    }
    return backwards;
}

// How each offset line is joined to the next: the points linked in between them, all corners' points
// in one buffer, and whether they run around the corner at the offset distance (a round join) or
// through the corner vertex.
struct CornerJoins {
    ScratchVector<SDPoint> points;
    // Corner i's points are points[firstPoint[i]] to points[firstPoint[i + 1]].
    ScratchVector<int> firstPoint;
    ScratchVector<char> throughCorner;
    // Per line, where some corner is linked through: whether it runs backwards between its meetings
    // with the lines before and after it (LinesRunningBackwards).
    ScratchVector<char> runsBackwards;
    // The widest angle that a chord of any round join spans: its chords fall inside their arcs by
    // kArcChordError at most, and by far less where the joins turn little, as around the corners of a
    // finely divided curve.
    double widestJoinStep = 0.0;
};

// Joins each offset line to the next: inner corners are cut back to the meeting point, outer corners
// get a round join (or a miter). Any other pair, where a short edge keeps the lines from meeting within
// both, is linked through the corner vertex: the link lies inside the band and is dropped later, but
// it leaves the two lines apart in the chain, so their crossing is cut like any other.
CornerJoins JoinCorners(std::span<const Chord> contour, ScratchVector<Chord>& lines, double distance,
                        bool closed) {
    const int count = static_cast<int>(lines.size());
    const ScratchVector<CornerMeeting> corners = MeetCorners(lines, closed);
    ScratchVector<char> cut(count, 0);
    for (int index = 0; index < count; ++index) {
        cut[index] = MayCutInnerCorner(corners, index, closed);
    }
    CornerJoins joins;
    // A round join has two points at least.
    joins.points.reserve(2 * count);
    joins.firstPoint.reserve(count + 1);
    joins.throughCorner.assign(count, 0);
    const int pairCount = closed ? count : count - 1;
    const JoinRadius join(distance);
    for (int index = 0; index < count; ++index) {
        joins.firstPoint.push_back(static_cast<int>(joins.points.size()));
        if (index >= pairCount) {
            continue;
        }
        Chord& a = lines[index];
        Chord& b = lines[NextAround(index, count)];
        const CornerMeeting& corner = corners[index];
        std::optional<double> joinStep;
        if (corner.outer) {
            joinStep = AppendRoundJoin(contour[index].end, join, a.end, b.start, joins.points);
        }
        const bool rounded = joinStep.has_value();
        joins.widestJoinStep = std::max(joins.widestJoinStep, joinStep.value_or(0.0));
        if (cut[index] || (corner.outer && !rounded)) {
            a.end = corner.meeting.point;
            b.start = corner.meeting.point;
        } else if (!corner.outer && !Coincide(a.end, b.start)) {
            joins.points.insert(joins.points.end(), {a.end, contour[index].end, b.start});
            joins.throughCorner[index] = 1;
        }
    }
    joins.firstPoint.push_back(static_cast<int>(joins.points.size()));
    if (std::find(joins.throughCorner.begin(), joins.throughCorner.end(), 1) != joins.throughCorner.end()) {
        joins.runsBackwards = LinesRunningBackwards(corners, closed);
    }
    return joins;
}

// What an offset piece runs beside.
enum class PieceOrigin {
    kSegment,        // the contour segment it was offset from
    kCornerArc,      // the corner at the end of that segment, as part of its round join
    kThroughCorner,  // nothing: a link through the corner vertex, inside the band everywhere, or the
                     // contour segment itself in place of a crowded line and its strip
};

// What a piece of the offset runs beside. Large contours have hundreds of thousands of pieces, so
// the segment is named by its index rather than copied.
struct PieceSource {
    int segment;
    PieceOrigin origin;
};

// What the piece runs beside, a corner as a chord of zero length.
Chord GeneratorOf(const PieceSource& source, std::span<const Chord> contour) {
    const Chord& segment = contour[source.segment];
    return source.origin == PieceOrigin::kSegment ? segment : Chord{segment.end, segment.end};
}

// The offset as one chain of chords with what each runs beside.
struct OffsetChain {
    ScratchVector<Chord> chords;
    ScratchVector<PieceSource> sources;
};

// The offset lines with the join chords linked in after each, as one chain whose pieces share their
// joining points exactly (later stages find junctions by exact points); chords shorter than
// kCoincidence are left out and their neighbours joined across them. A crowded line, linked through
// the corners at both its ends, may be left out with its strip: the chain then runs along its segment
// from one corner to the other, and winds around everything else as before.
OffsetChain LinkJoins(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                      const CornerJoins& joins, bool closed, std::span<const char> crowded) {
    // Consecutive chords meet within rounding, or across a left-out chord, when nearer than this.
    constexpr double kJoinReach = 2 * kCoincidence;
    OffsetChain work;
    work.chords.reserve(lines.size() + joins.points.size());
    work.sources.reserve(lines.size() + joins.points.size());
    auto add = [&](Chord chord, int segment, PieceOrigin origin) {
        if (IsShorterThanCoincidence(chord)) {
            return;
        }
        if (!work.chords.empty() && WithinDistance(work.chords.back().end, chord.start, kJoinReach)) {
            chord.start = work.chords.back().end;
        }
        work.chords.push_back(chord);
        work.sources.push_back({segment, origin});
    };
    const int count = static_cast<int>(lines.size());
    auto leftOut = [&](int index) { return !crowded.empty() && crowded[index]; };
    for (int index = 0; index < count; ++index) {
        // A link through a corner runs from the line's end to the vertex, then out to the next line.
        int firstPoint = joins.firstPoint[index], endPoint = joins.firstPoint[index + 1];
        if (leftOut(index)) {
            add(contour[index], index, PieceOrigin::kThroughCorner);
            ++firstPoint;
        } else {
            add(lines[index], index, PieceOrigin::kSegment);
        }
        if (leftOut(NextAround(index, count))) {
            --endPoint;
        }
        const PieceOrigin origin =
            joins.throughCorner[index] ? PieceOrigin::kThroughCorner : PieceOrigin::kCornerArc;
        for (int point = firstPoint; point + 1 < endPoint; ++point) {
            add({joins.points[point], joins.points[point + 1]}, index, origin);
        }
    }
    if (closed && work.chords.size() > 1 &&
        WithinDistance(work.chords.back().end, work.chords.front().start, kJoinReach)) {
        work.chords.back().end = work.chords.front().start;
    }
    return work;
}

// Rounding slack of the comparison between distances to the contour.
constexpr double kDistanceSlack = 1e-7;

// Which of the two limits of the band test some contour chord comes within.
struct NearerChords {
    bool withinReach = false;
    bool withinInner = false;
    int innerHolder = -1;  // the chord found within the inner limit
};

// A contour chord whose distance from the point is known already, or index -1.
struct KnownDistance {
    int index;
    double distance;
};

// The contour chords that may come within a distance of a point, by one of two indexes: a grid whose
// cells are twice the offset distance wide, whose chords are entered only in the cells they pass, or
// the contour's sleeve tree, which enters only runs of chords that come near the point. A cell holds
// every chord that passes within the distance of it, so where the contour is finely divided against
// the distance a point's cell holds thousands of chords, all measured for a piece that is kept; there
// the tree, which passes by all but the few chords near the point, is taken. Elsewhere the grid is, as
// long chords, the spikes of a star, would fill the tree's rectangles.
class NearContour {
  public:
    NearContour(std::span<const Chord> contour, double distance) {
        // Contour chords per offset distance beyond which the tree is taken.
        constexpr double kChordsPerDistanceForTree = 16.0;
        double length = 0.0;
        for (const Chord& chord : contour) {
            length +=
                std::max(std::fabs(chord.end.x - chord.start.x), std::fabs(chord.end.y - chord.start.y));
        }
        if (distance * static_cast<double>(contour.size()) > kChordsPerDistanceForTree * length) {
            tree_.emplace(contour);
        } else {
            // Every query reaches less than the distance, so a contour chord closer than that shares a
            // cell with the query point in a grid whose margin is half the distance.
            grid_.emplace(contour, distance / 2);
        }
    }

    // Calls visit(chord), until it returns true, for the chords that may lie within `limit` of both
    // points (one point given twice), among them every one that does. Far out beside a finely divided
    // contour each point has thousands of chords within the limit, but few or none lie that near to
    // both ends of a chord. A visit may lower the limit, and the chords beyond it may then be passed by.
    template <typename Visit>
    void ForEachNearUntil(SDPoint first, SDPoint second, const double& limit, Visit&& visit) {
        if (grid_) {
            grid_->ForEachNearUntil({first, first}, visit);
            return;
        }
        double searchedLimit = limit;
        double squaredReach = SquaredReach(limit, first, second);
        tree_->SearchNear(first, second, squaredReach, [&](int index) {
            const bool stop = visit(index);
            if (limit != searchedLimit) {
                searchedLimit = limit;
                squaredReach = SquaredReach(limit, first, second);
            }
            return stop;
        });
    }

  private:
    // The limit with a margin far above rounding, so that no chord nearer than it to the points is
    // passed by, squared.
    static double SquaredReach(double limit, SDPoint first, SDPoint second) {
        const double size =
            std::max(std::fabs(first.x) + std::fabs(first.y), std::fabs(second.x) + std::fabs(second.y));
        const double reach = limit + 1e-9 * (1.0 + size);
        return reach * reach;
    }

    std::optional<ChordGrid> grid_;
    std::optional<SleeveTree> tree_;
};

// For each limit, whether some contour chord whose box overlaps the square of half side `limit` around
// the point lies nearer to it than `limit`; a limit of zero or less finds none. One walk over the chords
// near the point answers both, and stops once a chord has been found within each.
NearerChords FindNearerChords(NearContour& near, std::span<const Chord> contour, SDPoint point, double reach,
                              double inner, KnownDistance known) {
    const bool askReach = !(reach <= 0.0), askInner = !(inner <= 0.0);
    NearerChords found;
    if (!askReach && !askInner) {
        return found;
    }
    const Box atPoint{point.x, point.y, point.x, point.y};
    const Box aroundReach = atPoint.Grown(reach), aroundInner = atPoint.Grown(inner);
    // The larger of the limits not yet settled: once one is, the walk narrows to the other. Within
    // the band's edge beside a tight bend, a point lies just beyond the inner limit from dozens of
    // chords that the reach alone would all visit.
    auto openLimit = [&] {
        return std::max(askReach && !found.withinReach ? reach : 0.0,
                        askInner && !found.withinInner ? inner : 0.0);
    };
    double limit = openLimit();
    near.ForEachNearUntil(point, point, limit, [&](int other) {
        const Box box = BoxOf(contour[other]);
        const bool overReach = askReach && !found.withinReach && box.Overlaps(aroundReach);
        const bool overInner = askInner && !found.withinInner && box.Overlaps(aroundInner);
        if (overReach || overInner) {
            const double distance =
                other == known.index ? known.distance : DistanceToChord(point, contour[other]);
            const bool nowWithinReach = overReach && distance < reach;
            const bool nowWithinInner = overInner && distance < inner;
            if (nowWithinReach || nowWithinInner) {
                found.withinReach = found.withinReach || nowWithinReach;
                found.withinInner = found.withinInner || nowWithinInner;
                found.innerHolder = nowWithinInner ? other : found.innerHolder;
                limit = openLimit();
            }
        }
        return (found.withinReach || !askReach) && (found.withinInner || !askInner);
    });
    return found;
}

// Whether the contour chord lies nearer to the point than both limits, as FindNearerChords would
// find it: a chord nearer than a limit has a box that overlaps the limit's square around the point.
bool HoldsWithinBoth(std::span<const Chord> contour, int holder, SDPoint point, double reach, double inner,
                     KnownDistance known) {
    if (!(reach > 0.0) || !(inner > 0.0)) {
        return false;
    }
    const double distance = holder == known.index ? known.distance : DistanceToChord(point, contour[holder]);
    return distance < reach && distance < inner;
}

// How far a piece's middle may lie off its offset line: a touching cut moves a piece's end by up to
// kCoincidence, and a chord joined across a left-out one starts up to twice that away.
constexpr double kBentPieceReach = 2 * kCoincidence;

// How far inside the band's edge the edge of what the chain covers may run. Beside the contour the
// chain winds once more for every segment's strip, up to its offset line, and every outer corner's
// join that a point lies in, so the two edges part only where a join's chords fall inside its arc, by
// the coarsest join's chord error, and where the cut bent a piece. Nearer the band's edge than this,
// only the windings can tell whether a piece bounds the offset.
double BandEdgeUncertainty(const CornerJoins& joins, double distance) {
    // 1 - cos(x) <= x² / 2: the chords of an arc of radius r, each spanning x, lie r (1 - cos(x / 2))
    // inside it.
    const double chordError = distance * joins.widestJoinStep * joins.widestJoinStep / 8;
    return std::min(kArcChordError, std::max(chordError, kBentPieceReach));
}

// The chords of the chain that can bound nothing, which stand whole in the cut: every chord whose two
// ends lie nearer than the distance to one and the same contour chord, by twice the band edge's
// uncertainty and the cut's snapping: so far that no piece the band test keeps or weighs ends on such
// a chord. The distance to a chord is convex along a line, so such a chord lies that near all along,
// and any crossing on it lies deep in the band. Looking costs one search around every chord, which
// pays only where the chain runs deep into itself, its crossings growing with the square of the chords
// there; a sample of the chords says whether it does.
ScratchVector<char> DeepInTheBand(const OffsetChain& work, std::span<const Chord> contour, double distance,
                                  double edgeUncertainty, NearContour& nearContour) {
    // One chord in this many is looked at first; the rest only when this share of those lies deep.
    constexpr std::size_t kSampleStep = 8;
    constexpr double kDeepShareWorthLooking = 0.2;
    ScratchVector<char> deep(work.chords.size(), kCutAndCuts);
    const double limit = distance - (2 * edgeUncertainty + 2 * kCoincidence);
    if (!(limit > 0.0)) {
        return deep;
    }
    const int count = static_cast<int>(contour.size());
    const double squaredLimit = limit * limit;
    int lastHolder = -1;
    auto judge = [&](std::size_t index) {
        const Chord& chord = work.chords[index];
        auto near = [&](int other) {
            const Box reach = BoxOf(contour[other]).Grown(limit);
            return reach.Contains(chord.start) && reach.Contains(chord.end) &&
                   SquaredDistanceToChord(chord.start, contour[other]) < squaredLimit &&
                   SquaredDistanceToChord(chord.end, contour[other]) < squaredLimit;
        };
        // Where a chain folds over itself, the segments beside the chord's own mostly hold it; along a
        // stretch that runs deep across the band, the segment the search found for the chords before.
        const int own = work.sources[index].segment;
        bool found = false;
        for (const int step : {-2, -1, 1, 2}) {
            found = found || near((own + step + count) % count);
        }
        found = found || (lastHolder >= 0 && near(lastHolder));
        if (!found) {
            nearContour.ForEachNearUntil(chord.start, chord.end, limit, [&](int other) {
                found = near(other);
                lastHolder = found ? other : lastHolder;
                return found;
            });
        }
        lastHolder = found ? lastHolder : -1;
        deep[index] = found ? kStandsWhole : kCutAndCuts;
        return found;
    };
    std::size_t sampled = 0, sampledDeep = 0;
    for (std::size_t index = 0; index < work.chords.size(); index += kSampleStep) {
        ++sampled;
        sampledDeep += judge(index);
    }
    if (static_cast<double>(sampledDeep) < kDeepShareWorthLooking * static_cast<double>(sampled)) {
        return deep;
    }
    for (std::size_t index = 0; index < work.chords.size(); ++index) {
        if (index % kSampleStep != 0) {
            judge(index);
        }
    }
    return deep;
}

// How each chord of the chain takes part in the cut: chords deep in the band stand whole, and links
// through corners are not cut at each other. A link lies inside the band, so it bounds nothing and
// its pieces are dropped whatever they meet; uncut, it still counts in the windings as its pieces did.
ScratchVector<char> PartsInTheCut(const OffsetChain& work, std::span<const Chord> contour, double distance,
                                  double edgeUncertainty, NearContour& nearContour) {
    ScratchVector<char> parts = DeepInTheBand(work, contour, distance, edgeUncertainty, nearContour);
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (parts[index] == kCutAndCuts && work.sources[index].origin == PieceOrigin::kThroughCorner) {
            parts[index] = kLink;
        }
    }
    return parts;
}

// Keeps the pieces (the chain cut at all its crossings) that are no closer to any part of the
// contour than to what they run beside. Once every crossing is a vertex a piece lies wholly inside or
// wholly outside the band along the contour, so its middle decides. Dropped pieces within the band
// edge's uncertainty of it are marked, since there the judgement is only that exact.
ScratchVector<char> OutsideBand(const CutChain& cut, const OffsetChain& work, std::span<const Chord> contour,
                                double distance, double edgeUncertainty, NearContour& near) {
    ScratchVector<char> kept(cut.pieces.size(), kPieceDropped);
    // The contour chord that held the last piece deep in the band: where the pieces of one chain chord
    // lie so, they mostly lie so beside the same contour chord, which then spares the search. A chord
    // that held one chain chord's pieces seldom holds the next one's.
    int holder = -1;
    for (std::size_t index = 0; index < cut.pieces.size(); ++index) {
        if (index > 0 && cut.sources[index] != cut.sources[index - 1]) {
            holder = -1;
        }
        const PieceSource& source = work.sources[cut.sources[index]];
        if (cut.leftOut[index] || source.origin == PieceOrigin::kThroughCorner) {
            continue;
        }
        const SDPoint middle = PointAtParameter(cut.pieces[index], 0.5);
        // A mitre's tip lies farther than the distance from its corner; anything beyond the distance
        // from the whole contour is outside the band all the same.
        const double generatorDistance = DistanceToChord(middle, GeneratorOf(source, contour));
        const double reach = std::min(generatorDistance, distance) - kDistanceSlack;
        // A piece's own segment is one of the chords near it; its distance is the one just measured.
        const KnownDistance known{source.origin == PieceOrigin::kSegment ? source.segment : -1,
                                  generatorDistance};
        const double inner = distance - edgeUncertainty;
        if (holder >= 0 && HoldsWithinBoth(contour, holder, middle, reach, inner, known)) {
            continue;
        }
        const NearerChords nearer = FindNearerChords(near, contour, middle, reach, inner, known);
        holder = nearer.innerHolder;
        if (!nearer.withinReach) {
            kept[index] = kPieceKept;
        } else if (!nearer.withinInner) {
            kept[index] = kPieceBarelyInBand;
        }
    }
    return kept;
}

// Coordinates and distances up to this size keep every rounding in the band test far below
// kDistanceSlack, which the shortcut below relies on.
constexpr double kConvexShortcutReach = 1e6;

// The contour is a convex polygon, its chords joined end to end exactly, turning the same way at every
// vertex and once around, with its outer side to the left of its travel when `outerToTheLeft`. The
// turns are judged only where their cross product's sign survives rounding.
bool IsConvexContour(std::span<const Chord> contour, bool outerToTheLeft) {
    if (contour.size() < 3) {
        return false;
    }
    const int turn = outerToTheLeft ? -1 : 1;  // the outer side is to the left of a clockwise contour
    int lastNonZeroDy = 0;
    int firstNonZeroDy = 0;
    int dySignChanges = 0;
    for (std::size_t index = 0; index < contour.size(); ++index) {
        const Chord& a = contour[index];
        const Chord& b = contour[NextAround(index, contour.size())];
        if (a.end.x != b.start.x || a.end.y != b.start.y || !(std::fabs(a.start.x) <= kConvexShortcutReach) ||
            !(std::fabs(a.start.y) <= kConvexShortcutReach)) {
            return false;
        }
        const double ax = a.end.x - a.start.x, ay = a.end.y - a.start.y;
        const double bx = b.end.x - b.start.x, by = b.end.y - b.start.y;
        const double cross = ax * by - ay * bx;
        const double scale = std::fabs(ax * by) + std::fabs(ay * bx);
        if (!(turn * cross > 1e-12 * scale)) {
            return false;
        }
        // With every turn below a half turn, the edges' direction crosses the x axis twice per time
        // around; the sign of a difference of doubles is exact.
        const int dy = (ay > 0.0) - (ay < 0.0);
        if (dy != 0) {
            if (lastNonZeroDy != 0 && dy != lastNonZeroDy) {
                ++dySignChanges;
            }
            if (firstNonZeroDy == 0) {
                firstNonZeroDy = dy;
            }
            lastNonZeroDy = dy;
        }
    }
    if (lastNonZeroDy != firstNonZeroDy) {
        ++dySignChanges;
    }
    return dySignChanges == 2;
}

// The offset runs on the outer side of a convex contour. Then the supporting line of every segment
// leaves the whole contour on its inner side, so every point of the raw offset lines lies at least the
// distance from the contour, and every point of a round join lies in the corner's normal cone, nearest
// to the corner: no piece that runs beside something is nearer to any other part of the contour than
// to it.
bool OffsetsAwayFromConvexContour(std::span<const Chord> contour, double distance, bool toTheLeft) {
    return distance <= kConvexShortcutReach && IsConvexContour(contour, toTheLeft);
}

// Whether every raw line of a closed contour runs one way between its meetings with the line before
// it and the line after it: backwards, meeting the next one before the one before, or else forwards.
// The walk stops at the first line that does not. The meetings are taken with the sine of the lines'
// angle deciding, not at coinciding ends. `meetings`, when given, receives them in order round the
// contour, the first repeated at the end.
bool EveryLineRuns(const ScratchVector<Chord>& lines, bool backwards, ScratchVector<SDPoint>* meetings) {
    const std::size_t count = lines.size();
    LineMeeting meeting;
    if (count < 3 || !MeetShortLines(lines[count - 1], lines[0], meeting)) {
        return false;
    }
    if (meetings != nullptr) {
        meetings->reserve(count + 1);
        meetings->push_back(meeting.point);
    }
    for (std::size_t index = 0; index < count; ++index) {
        // Where this line meets the one before it.
        const double startCut = meeting.t2;
        if (!MeetShortLines(lines[index], lines[NextAround(index, count)], meeting) ||
            !(backwards ? meeting.t1 < startCut : startCut < meeting.t1)) {
            return false;
        }
        if (meetings != nullptr) {
            meetings->push_back(meeting.point);
        }
    }
    return true;
}

// The offset runs on the inner side of a convex contour, so what is left of it is the region that the
// half-planes inside all its raw lines share. Each line bounds that region at most between where it
// meets the line before it and where it meets the line after it. Where every line runs backwards
// between them, no line bounds the region along any length: it is a point at most, and nothing is
// left. Linked through every corner instead, the lines would all cross one another near one point, in
// a time that grows with the fourth power of their count. The lines' ends are no guide here: near that
// point they nearly coincide while the lines meet half way along.
bool ShrinksAwayInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                    bool toTheLeft) {
    return EveryLineRuns(lines, true, nullptr) && IsConvexContour(contour, !toTheLeft);
}

// No point lies farther inside a closed contour that runs clear of itself than the radius of the
// largest disc the contour holds, and that disc fits both within the contour's box and within its
// area. An inward offset farther than that, by more than the round joins' chord error and rounding,
// leaves nothing: every piece of it lies nearer to some part of the contour than the distance. Its
// raw lines, turned inside out and linked through the corners, would all cross each other, so the
// chain is not built at all.
bool ShrinksAway(std::span<const Chord> contour, double distance) {
    Box box = BoxOf(contour.front());
    // Measured from a vertex of its own, so that a contour far from the origin keeps its area's digits.
    const SDPoint origin = contour.front().start;
    double twiceArea = 0.0;
    for (const Chord& chord : contour) {
        const Box chordBox = BoxOf(chord);
        box = {std::min(box.minX, chordBox.minX), std::min(box.minY, chordBox.minY),
               std::max(box.maxX, chordBox.maxX), std::max(box.maxY, chordBox.maxY)};
        const double x0 = chord.start.x - origin.x, y0 = chord.start.y - origin.y;
        const double x1 = chord.end.x - origin.x, y1 = chord.end.y - origin.y;
        twiceArea += x0 * y1 - x1 * y0;
    }
    const double boxRadius = std::min(box.maxX - box.minX, box.maxY - box.minY) / 2;
    const double areaRadius = std::sqrt(std::fabs(twiceArea) / 2 / std::numbers::pi);
    const double widest = std::min(boxRadius, areaRadius);
    return distance > widest * (1 + 1e-6) + kArcChordError + kCoincidence;
}

// The chain holds every offset line and every join chord, none left out for being too short, and no
// link through a corner: its chords then meet end to end within rounding, so that they lie on the
// offset lines and round joins themselves.
bool LinkedWithoutGaps(const ScratchVector<Chord>& lines, const CornerJoins& joins, const OffsetChain& work) {
    std::size_t chordCount = lines.size();
    for (std::size_t corner = 0; corner < lines.size(); ++corner) {
        if (joins.throughCorner[corner]) {
            return false;
        }
        chordCount += std::max(joins.firstPoint[corner + 1] - joins.firstPoint[corner] - 1, 0);
    }
    return work.chords.size() == chordCount;
}

// Each piece starts before the other one ends, along the other's direction: the two overlap and run
// the same way. Pieces shorter than kCoincidence have ends within it of anything near them, so their
// ends alone cannot tell a repeat from the next step along the same path, or the one after. Pieces of
// no length have no direction, and repeat only a piece that is the same point.
bool OverlapRunningTheSameWay(const Chord& a, const Chord& b) {
    if (SamePoint(a.start, b.start) && SamePoint(a.end, b.end)) {
        return true;
    }
    auto startsBeforeEnd = [](const Chord& piece, const Chord& other) {
        const double dx = piece.end.x - piece.start.x, dy = piece.end.y - piece.start.y;
        return dx * (other.start.x - piece.end.x) + dy * (other.start.y - piece.end.y) < 0.0;
    };
    return startsBeforeEnd(a, b) && startsBeforeEnd(b, a);
}

// Drops a kept piece that repeats an earlier kept one (same start and end, overlapping it): offsets of
// collinear walls overlap and leave such twins once they are cut at each other's ends. Beside a finely
// traced crest the offset leaves steps of a micrometre or less, whose ends come within kCoincidence of
// those of the next step or the one after; dropping such a step broke the ring there. The kept pieces
// are listed by the cell of their start; a twin's start lies in one of the at most two cells per axis
// that the start's reach of kCoincidence (a little more, for rounding) overlaps, mostly in one.
void DropRepeatedPieces(const ScratchVector<Chord>& pieces, ScratchVector<char>& kept) {
    constexpr double kCellSize = 4 * kCoincidence;
    constexpr double kReach = kCoincidenceReach;
    ScratchVector<PointKey> cellOf(pieces.size());
    ListHeads firstInCell(pieces.size(), [&cellOf](int piece) { return cellOf[piece]; });
    ScratchVector<int> nextInCell(pieces.size(), -1);
    auto hasTwin = [&](const Chord& piece) {
        const PointKey low = CellKeyOf(piece.start.x - kReach, piece.start.y - kReach, kCellSize);
        const PointKey high = CellKeyOf(piece.start.x + kReach, piece.start.y + kReach, kCellSize);
        for (std::uint64_t column = low.x; column != high.x + 1; ++column) {
            for (std::uint64_t row = low.y; row != high.y + 1; ++row) {
                for (int other = firstInCell.Find({column, row}); other >= 0; other = nextInCell[other]) {
                    if (CoincideInXAndY(pieces[other].start, piece.start) &&
                        CoincideInXAndY(pieces[other].end, piece.end) &&
                        OverlapRunningTheSameWay(pieces[other], piece)) {
                        return true;
                    }
                }
            }
        }
        return false;
    };
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (kept[index] != kPieceKept) {
            continue;
        }
        if (hasTwin(pieces[index])) {
            kept[index] = kPieceDropped;
            continue;
        }
        cellOf[index] = CellKeyOf(pieces[index].start.x, pieces[index].start.y, kCellSize);
        nextInCell[index] = firstInCell.PushFront(static_cast<int>(index));
    }
}

// The rings of an open contour: the kept pieces in chain order, divided where they run into themselves.
std::vector<ScratchVector<SDPoint>> OpenRings(const ScratchVector<Chord>& pieces,
                                              const ScratchVector<char>& kept) {
    std::vector<Chord> chain;
    chain.reserve(pieces.size());
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (kept[index] == kPieceKept) {
            chain.push_back(pieces[index]);
        }
    }
    std::vector<ScratchVector<SDPoint>> rings;
    for (const std::vector<SDPoint>& ring : RingSplitter(chain).Split()) {
        const std::vector<SDPoint> kept = WithoutRepeatedVertices(ring);
        rings.emplace_back(kept.begin(), kept.end());
    }
    return rings;
}

// The chain runs clear of itself, every piece is kept, and each piece starts exactly where the one
// before it ends, round to the first: the chain is one ring. The walk along junctions would take its
// pieces in turn from the first, each junction being the start of one piece only, and no piece
// repeats another.
bool IsOneWholeRing(const CutChain& cut, const ScratchVector<char>& kept) {
    const ScratchVector<Chord>& pieces = cut.pieces;
    if (!cut.runsClear ||
        !std::all_of(kept.begin(), kept.end(), [](char fate) { return fate == kPieceKept; })) {
        return false;
    }
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const SDPoint end = pieces[index].end;
        const SDPoint next = pieces[NextAround(index, pieces.size())].start;
        if (end.x != next.x || end.y != next.y) {
            return false;
        }
    }
    return true;
}

// The vertices of a chain that is one whole ring, the first repeated at the end, as the walk gives them.
// No two of them coincide in x and y but the first and the last, as no two pieces start so close.
ScratchVector<SDPoint> VerticesOfWholeRing(const ScratchVector<Chord>& pieces) {
    ScratchVector<SDPoint> vertices;
    vertices.reserve(pieces.size() + 1);
    for (const Chord& piece : pieces) {
        vertices.push_back(piece.start);
    }
    vertices.push_back(pieces.front().start);
    return vertices;
}

// Adds the ring to the rings once finished for cutting; its vertices hold no repeats.
void AddFinishedRing(ScratchVector<SDPoint> vertices, std::vector<ScratchVector<SDPoint>>& rings) {
    ScratchVector<SDPoint> ring = FinishedClosedRing(std::move(vertices));
    if (!ring.empty()) {
        rings.push_back(std::move(ring));
    }
}

// Ends of two neighbouring raw lines that coincide, other than the first one's end and the second
// one's start: they do where the turn times the distance nears a segment's length.
bool OtherEndsCoincide(const Chord& first, const Chord& second) {
    return !Coincide(first.end, second.start) &&
           (Coincide(first.start, second.start) || Coincide(first.start, second.end) ||
            Coincide(first.end, second.end));
}

// The ring of the meetings of neighbouring raw lines inside a convex contour, into `rings`, where every
// line runs forwards between them, so that each bounds the region the half-planes share between its
// two meetings. That is taken only where some neighbouring lines' other ends coincide, as beside a
// finely divided circle shrunk to a tenth of a millimetre: the lines' starts lie within kCoincidence
// of each other while the lines meet half way along. Taking those starts for the meetings, the chain
// would link every corner through its vertex, and its lines would all cross one another near the
// centre for minutes before giving the same ring. Returns false, and leaves the offset to the chain,
// elsewhere.
bool RingOfMeetingsInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                       bool toTheLeft, std::vector<ScratchVector<SDPoint>>& rings) {
    const std::size_t count = lines.size();
    bool someOtherEndsCoincide = false;
    for (std::size_t index = 0; index < count && !someOtherEndsCoincide; ++index) {
        someOtherEndsCoincide = OtherEndsCoincide(lines[index], lines[NextAround(index, count)]);
    }
    ScratchVector<SDPoint> meetings;
    if (!someOtherEndsCoincide || !EveryLineRuns(lines, false, &meetings) ||
        !IsConvexContour(contour, !toTheLeft)) {
        return false;
    }
    AddFinishedRing(WithoutRepeatedVertices(meetings), rings);
    return true;
}

// Which pieces the windings settle.
enum class Settle {
    kUndropped,  // the pieces that the band test did not drop
    kEvery,      // every piece: where the chain runs into itself in clusters of near crossings, its
                 // pieces may bound the covered region well inside the band
};

// Settles pieces by what the chain covers: the offset of a closed contour is the region around which
// the chain winds in the contour's own sense, and a piece bounds it when exactly one of its sides lies
// in that region. Near the band's edge the distances alone cannot tell, as the round joins' chords
// lie inside their arcs; the windings do not depend on that. Along a run of undropped pieces that
// nothing meets the windings stay the same, so one ray settles the whole run.
void KeepPiecesBoundingTheCover(const CutChain& cut, ScratchVector<char>& kept, bool counterClockwise,
                                Settle settle) {
    // Up to this many rays, counting over every piece costs less than dealing the pieces into bands.
    constexpr std::size_t kRaysWithoutBands = 8;
    const ScratchVector<Chord>& pieces = cut.pieces;
    auto settles = [&](std::size_t index) {
        return !cut.leftOut[index] && (settle == Settle::kEvery || kept[index] != kPieceDropped);
    };
    // Each run as its first piece and the piece after its last.
    ScratchVector<std::pair<int, int>> runs;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (!settles(index)) {
            continue;
        }
        const bool continues = !runs.empty() && runs.back().second == static_cast<int>(index) &&
                               cut.goesOn[index] && kept[index] != kPieceDropped &&
                               kept[index - 1] != kPieceDropped;
        if (continues) {
            ++runs.back().second;
        } else {
            runs.push_back({static_cast<int>(index), static_cast<int>(index) + 1});
        }
    }
    std::optional<WindingCounter> counter;
    if (runs.size() > kRaysWithoutBands) {
        counter.emplace(pieces);
    }
    const int sense = counterClockwise ? 1 : -1;
    for (const auto& [first, end] : runs) {
        const SideWindings sides =
            counter ? counter->BesideMiddleOf(first) : WindingsBesideMiddleByEveryPiece(pieces, first);
        const bool leftCovered = sense * sides.left > 0, rightCovered = sense * sides.right > 0;
        std::fill(kept.begin() + first, kept.begin() + end,
                  leftCovered != rightCovered ? kPieceKept : kPieceDropped);
    }
}

// A walk that found no way on within kBentPieceReach: one piece of a chord so short that a touching
// cut bent it back on its other piece, kept alone by the windings. Any ring through it would be a
// sliver, and the other walks closed without it, so it does not send the offset to the slower cut: a
// contour traced in pieces of a micrometre would take that for every such crest, and across a whole
// outline of them the slower cut found no contour at all.
bool IsStrayBentPiece(const WalkedRing& walked) {
    double length = 0.0;
    for (std::size_t index = 1; index < walked.vertices.size() && length <= kBentPieceReach; ++index) {
        length += Distance(walked.vertices[index - 1], walked.vertices[index]);
    }
    return !walked.closed && length <= kBentPieceReach;
}

// The rings of a closed contour, walked along exact junctions and finished for cutting, into `rings`.
// Returns false when a walk found no way on from where it stopped, other than at a stray bent piece.
bool WalkClosedRings(const CutChain& cut, ScratchVector<char>& kept, bool toTheLeft, bool counterClockwise,
                     Settle settle, std::vector<ScratchVector<SDPoint>>& rings) {
    if (IsOneWholeRing(cut, kept)) {
        AddFinishedRing(VerticesOfWholeRing(cut.pieces), rings);
        return true;
    }
    KeepPiecesBoundingTheCover(cut, kept, counterClockwise, settle);
    if (!cut.startsApart) {
        DropRepeatedPieces(cut.pieces, kept);
    }
    bool allClosed = true;
    for (WalkedRing& walked : WalkRings(cut.pieces, kept, toTheLeft)) {
        allClosed = allClosed && (walked.closed || IsStrayBentPiece(walked));
        AddFinishedRing(WithoutRepeatedVertices(walked.vertices), rings);
    }
    return allClosed;
}

// The pieces cut once more where they meet, each still naming the chord it came from. A chord that
// another's end touches is cut at that end, off its own line by up to kCoincidence, and the bent
// pieces may then cross a third chord where the chord itself did not.
CutChain CutAgain(const CutChain& cut) {
    CutChain again = CutWhereChordsMeet(cut.pieces, cut.leftOut);
    for (int& source : again.sources) {
        source = cut.sources[source];
    }
    again.startsApart = false;
    again.runsClear = false;
    return again;
}

// What one offset is asked for, with what its chain needs from the contour.
struct OffsetTask {
    std::span<const Chord> contour;
    double distance;
    int side;
    ContourShape shape;
    bool toTheLeft;
    double edgeUncertainty;
};

// What to do when a walk along a closed chain's pieces finds no way on.
enum class LostWalk {
    kCutAgain,  // cut the pieces at each other once more and settle every piece by the windings
    kGiveUp,    // return nothing: the chain was only a shortcut
};

// The rings of the offset that the chain runs along. `near` is built on first need and kept, so that
// a second chain of the same offset finds it ready.
std::optional<std::vector<ScratchVector<SDPoint>>> RingsOfChain(const OffsetTask& task,
                                                                const OffsetChain& work, bool clearOfTheBand,
                                                                LostWalk lostWalk,
                                                                std::optional<NearContour>& near) {
    const std::span<const Chord> contour = task.contour;
    if (!clearOfTheBand && !near) {
        near.emplace(contour, task.distance);
    }
    const double distance = task.distance, edgeUncertainty = task.edgeUncertainty;
    // Cuts every pair of non-neighbouring pieces where they meet, so that all crossings that can bound
    // the offset become vertices.
    CutChain cut =
        clearOfTheBand
            ? CutWhereChordsMeet(work.chords)
            : CutWhereChordsMeet(work.chords, PartsInTheCut(work, contour, distance, edgeUncertainty, *near));
    ScratchVector<char> kept = clearOfTheBand
                                   ? ScratchVector<char>(cut.pieces.size(), kPieceKept)
                                   : OutsideBand(cut, work, contour, distance, edgeUncertainty, *near);
    if (task.shape.closed) {
        // Inward, the offset runs on the left of a counter-clockwise contour; outward, on its right.
        const bool counterClockwise = (task.side == kOffsetInward) == task.toTheLeft;
        std::vector<ScratchVector<SDPoint>> rings;
        if (!WalkClosedRings(cut, kept, task.toTheLeft, counterClockwise, Settle::kUndropped, rings)) {
            if (lostWalk == LostWalk::kGiveUp) {
                return std::nullopt;
            }
            // Slower, and needed only where the chain runs into itself in tight clusters.
            cut = CutAgain(cut);
            if (!near) {
                near.emplace(contour, distance);
            }
            kept = OutsideBand(cut, work, contour, distance, edgeUncertainty, *near);
            rings.clear();
            WalkClosedRings(cut, kept, task.toTheLeft, counterClockwise, Settle::kEvery, rings);
        }
        return rings;
    }
    if (!cut.startsApart) {
        DropRepeatedPieces(cut.pieces, kept);
    }
    return OpenRings(cut.pieces, kept);
}

}  // namespace

bool OffsetsToTheLeft(int side, int direction) {
    return side == kOffsetInward ? direction == -1 : direction != -1;
}

std::vector<ScratchVector<SDPoint>> OffsetContour(std::span<const Chord> contour, double distance, int side) {
    if (contour.empty()) {
        return {};
    }
    const ContourShape shape = ExamineContour(contour);
    if (shape.closed && side == kOffsetInward && ShrinksAway(contour, distance)) {
        return {};
    }
    const bool toTheLeft = OffsetsToTheLeft(side, shape.direction);
    ScratchVector<Chord> lines = RawOffsetLines<ScratchVector<Chord>>(contour, distance, toTheLeft);
    if (shape.closed && side == kOffsetInward) {
        std::vector<ScratchVector<SDPoint>> rings;
        if (ShrinksAwayInsideConvexContour(contour, lines, toTheLeft) ||
            RingOfMeetingsInsideConvexContour(contour, lines, toTheLeft, rings)) {
            return rings;
        }
    }
    const CornerJoins joins = JoinCorners(contour, lines, distance, shape.closed);
    // The chain of an open contour encloses nothing, so the margin stays the widest there.
    const double edgeUncertainty = shape.closed ? BandEdgeUncertainty(joins, distance) : kArcChordError;
    const OffsetTask task{contour, distance, side, shape, toTheLeft, edgeUncertainty};
    std::optional<NearContour> near;
    if (shape.closed) {
        const ScratchVector<char> crowded = CrowdedLines(joins.throughCorner, joins.runsBackwards);
        if (!crowded.empty()) {
            std::optional<std::vector<ScratchVector<SDPoint>>> rings =
                RingsOfChain(task, LinkJoins(contour, lines, joins, shape.closed, crowded), false,
                             LostWalk::kGiveUp, near);
            if (rings && CrowdedStripsLieOnOneSide(contour, lines, crowded, *rings, side == kOffsetOutward)) {
                return std::move(*rings);
            }
        }
    }
    const OffsetChain work = LinkJoins(contour, lines, joins, shape.closed, {});
    // Beside a convex contour, offset on its outer side, nothing of the offset comes into the band.
    const bool clearOfTheBand =
        OffsetsAwayFromConvexContour(contour, distance, toTheLeft) && LinkedWithoutGaps(lines, joins, work);
    return *RingsOfChain(task, work, clearOfTheBand, LostWalk::kCutAgain, near);
}

}  // namespace pathsmith
