// The convex contour tests and the offsets they settle.
#include "ConvexShortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Contours.h"
#include "RingFinish.h"

namespace pathsmith {

namespace {

// Coordinates and distances up to this size keep every rounding in the band test far below the slack
// of 1e-7 it allows between distances, which the shortcut below relies on.
constexpr double kConvexShortcutReach = 1e6;

// Whether every raw line of a closed contour runs one way between its meetings with the line before
// it and the line after it: backwards, meeting the next one before the one before, or else forwards.
// The walk stops at the first line that does not. The meetings are taken with the sine of the lines'
// angle deciding, not at coinciding ends. `meetings`, when given, receives them in order round the
// contour, the first repeated at the end.
bool EveryLineRuns(const ScratchVector<Chord>& lines, bool backwards, ScratchVector<SDPoint>* meetings) {
    const std::size_t count = lines.size();
    LineMeeting meeting;
    if (count < 3 || !MeetLinesOfAnyLength(lines[count - 1], lines[0], meeting)) {
        return false;
    }
    if (meetings != nullptr) {
        meetings->reserve(count + 1);
        meetings->push_back(meeting.point);
    }
    for (std::size_t index = 0; index < count; ++index) {
        // Where this line meets the one before it.
        const double startCut = meeting.t2;
        if (!MeetLinesOfAnyLength(lines[index], lines[NextAround(index, count)], meeting) ||
            !(backwards ? meeting.t1 < startCut : startCut < meeting.t1)) {
            return false;
        }
        if (meetings != nullptr) {
            meetings->push_back(meeting.point);
        }
    }
    return true;
}

// Ends of two neighbouring raw lines that coincide, other than the first one's end and the second
// one's start: they do where the turn times the distance nears a segment's length.
bool OtherEndsCoincide(const Chord& first, const Chord& second) {
    return !Coincide(first.end, second.start) &&
           (Coincide(first.start, second.start) || Coincide(first.start, second.end) ||
            Coincide(first.end, second.end));
}

}  // namespace

bool IsConvexContour(std::span<const Chord> contour, bool outerToTheLeft) {
    const std::size_t count = contour.size();
    if (count < 3) {
        return false;
    }
    const double turn = outerToTheLeft ? -1.0 : 1.0;  // the outer side is to the left of a clockwise contour
    int lastNonZeroDy = 0;
    int firstNonZeroDy = 0;
    int dySignChanges = 0;
    // Each chord's direction is worked out once and carried to the next vertex, where it is the
    // direction before the turn.
    double ax = contour[0].end.x - contour[0].start.x, ay = contour[0].end.y - contour[0].start.y;
    for (std::size_t index = 0; index < count; ++index) {
        const Chord& a = contour[index];
        const Chord& b = contour[NextAround(index, count)];
        if (a.end.x != b.start.x || a.end.y != b.start.y || !(std::fabs(a.start.x) <= kConvexShortcutReach) ||
            !(std::fabs(a.start.y) <= kConvexShortcutReach)) {
            return false;
        }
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
        ax = bx;
        ay = by;
    }
    if (lastNonZeroDy != firstNonZeroDy) {
        ++dySignChanges;
    }
    return dySignChanges == 2;
}

bool RunsClearlyRoundConvexPolygon(std::span<const Chord> chain, bool outerToTheLeft, double reach) {
    // Rounding moves no distance by as much as a millionth of a millimetre here: IsConvexContour keeps
    // every vertex within a million millimetres of the origin.
    const double clearReach = reach + 1e-6;
    const std::size_t count = chain.size();
    if (count < 3) {
        return false;
    }
    // Asked first: a finely divided curve, which the question is mostly put to, fails it at once.
    for (std::size_t index = 0; index < count; ++index) {
        const SDPoint before = chain[PreviousAround(index, count)].start;
        const SDPoint after = chain[NextAround(index, count)].end;
        if (!ClearlyBeside(chain[index], {before, after}, clearReach)) {
            return false;
        }
    }
    return IsConvexContour(chain, outerToTheLeft);
}

bool OffsetsAwayFromConvexContour(std::span<const Chord> contour, double distance, bool toTheLeft) {
    return distance <= kConvexShortcutReach && IsConvexContour(contour, toTheLeft);
}

bool ShrinksAwayInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                    bool toTheLeft) {
    return EveryLineRuns(lines, true, nullptr) && IsConvexContour(contour, !toTheLeft);
}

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

bool RingOfMeetingsInsideConvexContour(std::span<const Chord> contour, const ScratchVector<Chord>& lines,
                                       bool toTheLeft, std::vector<ScratchVector<SDPoint>>& rings) {
    // Asked first: a contour that is not convex fails at its first inner corner, and a convex one has
    // most often been found so already, when it was checked for crossing itself.
    if (!IsConvexContour(contour, !toTheLeft)) {
        return false;
    }
    const std::size_t count = lines.size();
    bool someOtherEndsCoincide = false;
    for (std::size_t index = 0; index < count && !someOtherEndsCoincide; ++index) {
        someOtherEndsCoincide = OtherEndsCoincide(lines[index], lines[NextAround(index, count)]);
    }
    ScratchVector<SDPoint> meetings;
    if (!someOtherEndsCoincide || !EveryLineRuns(lines, false, &meetings)) {
        return false;
    }
    AddFinishedRing(WithoutRepeatedVertices(meetings), rings);
    return true;
}

}  // namespace pathsmith
