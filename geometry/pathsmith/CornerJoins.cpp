// Corner joins of the offset lines: where neighbouring lines meet, which inner corners may be cut back,
// round joins around outer corners, and links through the corner vertex.
#include "CornerJoins.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    // Either point being the corner, such a turn is mitred here, as CosineAt's 1 would have it, so the
    // angle below has a cosine.
    if (SamePoint(from, corner) || SamePoint(to, corner)) {
        return std::nullopt;
    }
    // The distance to `from` is a side of both triangles below, taken once: CosineAt and SignedAngle
    // would each measure it the same way.
    const double toFrom = Distance(corner, from);
    const double cosine = CosineOfSides(toFrom, Distance(corner, to), Distance(from, to));
    if (cosine > kNearlyStraightCosine) {
        return std::nullopt;
    }
    const double sweep = SignedAngleWithCosine(cosine, from, to, corner);
    if (std::fabs(sweep) < kRoundJoinAngleTolerance ||
        std::fabs(std::fabs(sweep) - kHalfPi) <= kRoundJoinAngleTolerance) {
        return std::nullopt;
    }
    // SignedAngle(east, from, corner), from being no corner.
    const SDPoint east{corner.x + 1.0, corner.y};
    const double startAngle =
        SamePoint(east, corner)
            ? 0.0
            : SignedAngleWithCosine(CosineOfSides(Distance(corner, east), toFrom, Distance(east, from)), east,
                                    from, corner);
    return AppendArcPoints(corner, join.radius, join.stepAngle, startAngle, startAngle + sweep, points);
}

// Where the lines of an offset line and the next one meet, judged on the lines as first offset.
struct CornerMeeting {
    LineMeeting meeting;
    bool inner = false;  // within both lines, ends included: a meeting snapped onto an end still joins
    bool outer = false;  // beyond the first line's end and before the second one's start
};

ScratchVector<CornerMeeting> MeetCorners(const ScratchVector<Chord>& lines, bool closed) {
    const int count = static_cast<int>(lines.size());
    ScratchVector<CornerMeeting> corners(count);
    const int pairCount = closed ? count : count - 1;
    for (int index = 0; index < pairCount; ++index) {
        CornerMeeting& corner = corners[index];
        const Chord& first = lines[index];
        const Chord& second = lines[NextAround(index, count)];
        // The line intersection finds shared ends first; where it takes short lines for parallel, the
        // angle alone decides.
        if (!IntersectLines(first, second, corner.meeting) &&
            !MeetLinesOfAnyLength(first, second, corner.meeting)) {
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

}  // namespace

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

}  // namespace pathsmith
