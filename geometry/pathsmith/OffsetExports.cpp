// The offset exports: Zint_Offset and Zint_DoubleOffset.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

#include "Contours.h"
#include "DoubleOffset.h"
#include "ExportGuard.h"
#include "OffsetEngine.h"
#include "Pathsmith.h"

namespace pathsmith {

namespace {

bool UsableDistance(double distance) {
    return std::isfinite(distance) && distance >= 0.0;
}

bool IsPointSegment(const CLineEx& segment) {
    return (segment.p0.x == segment.p1.x && segment.p0.y == segment.p1.y) ||
           segment.IsPoint(kCoincidence) != 0;
}

// Some chord is no longer than twice the distance within which a segment's ends coincide, in x and
// in y. Where none is, no segment is a point and the list need not be walked again to find one.
template <typename Chords>
bool MayHavePointSegments(const Chords& chords) {
    constexpr double kSurelyApart = 2 * kCoincidence;
    return std::any_of(chords.begin(), chords.end(), [](const Chord& chord) {
        return std::fabs(chord.end.x - chord.start.x) <= kSurelyApart &&
               std::fabs(chord.end.y - chord.start.y) <= kSurelyApart;
    });
}

// Deletes the segments whose ends are one point or coincide, and nothing else. Returns the places
// that the deleted ones had in the list as it was, in order.
ScratchVector<int> RemovePointSegments(CDbList<CLineEx>& segments) {
    ScratchVector<int> deleted;
    int place = 0;
    RemoveSegmentsIf(segments, [&](const CLineEx& segment) {
        const bool point = IsPointSegment(segment);
        if (point) {
            deleted.push_back(place);
        }
        ++place;
        return point;
    });
    return deleted;
}

// The chords the offset works on: those of the segments left, joined across the deleted ones. After a
// deleted chord, each chord is taken from where the deleted run began, and kept as soon as that makes
// it no point: the chords stay joined end to end, and no end moves by as much as kCoincidence. The
// last chord likewise ends where deleted ones after it ended. Left out one by one, a stretch traced in
// many such segments, which spans far more than one of them, left a gap that the offset could not
// close.
template <typename Chords>
Chords JoinedAcrossDeleted(const Chords& chords, const ScratchVector<int>& deleted) {
    Chords joined;
    joined.reserve(chords.size());
    std::optional<SDPoint> deletedFrom;  // where the chords deleted since the last one kept began
    SDPoint deletedTo{};
    auto nextDeleted = deleted.begin();
    for (int index = 0; index < static_cast<int>(chords.size()); ++index) {
        const bool wasDeleted = nextDeleted != deleted.end() && *nextDeleted == index;
        nextDeleted += wasDeleted ? 1 : 0;
        Chord chord = chords[index];
        if (deletedFrom) {
            chord.start = *deletedFrom;
        }
        if (deletedFrom ? IsPointSegment(CLineEx(chord.start, chord.end)) : wasDeleted) {
            deletedFrom = chord.start;
            deletedTo = chord.end;
            continue;
        }
        deletedFrom.reset();
        joined.push_back(chord);
    }
    if (deletedFrom && !joined.empty() && !IsPointSegment(CLineEx(joined.back().start, deletedTo))) {
        joined.back().end = deletedTo;
    }
    return joined;
}

short Offset(CDbList<CLineEx>* segments, CDbList<CMyCurve*>* curves, double distance, int side) {
    if (segments == nullptr || curves == nullptr || segments->IsEmpty() || !UsableDistance(distance) ||
        (side != kOffsetInward && side != kOffsetOutward)) {
        return 1;
    }
    ScratchVector<Chord> chords;
    if (!ChordsOfFiniteSegments(*segments, chords) || ContourCrossesItself(chords)) {
        return 1;
    }
    if (MayHavePointSegments(chords)) {
        if (const ScratchVector<int> deleted = RemovePointSegments(*segments); !deleted.empty()) {
            chords = JoinedAcrossDeleted(chords, deleted);
        }
    }
    const OffsetResult result = OffsetContour(chords, distance, side);
    if (result.notWorkedOut) {
        return kOffsetNotWorkedOut;
    }
    CurveBatch batch;
    for (const ScratchVector<SDPoint>& ring : result.rings) {
        if (ring.size() >= 2) {
            batch.Add(CurveThrough(ring));
        }
    }
    // An offset that leaves no curve has failed, whether or not the engine divided any rings.
    if (batch.Empty()) {
        return 1;
    }
    batch.AppendTo(*curves);
    return 0;
}

short DoubleOffset(CDbList<CLineEx>* segments, CDbList<CMyCurve*>* curves, double distance) {
    if (segments == nullptr || curves == nullptr || segments->IsEmpty() || !HasFiniteCoordinates(*segments) ||
        !UsableDistance(distance)) {
        return 1;
    }
    std::vector<Chord> chords = ChordsOf(*segments);
    if (ContourCrossesItself(chords)) {
        return 1;
    }
    if (const ScratchVector<int> deleted = RemovePointSegments(*segments); !deleted.empty()) {
        chords = JoinedAcrossDeleted(chords, deleted);
    }
    if (chords.empty()) {
        return 1;
    }
    CurveBatch batch;
    // Each ring is a curve of its own: a closed contour with a narrow waist has two inner outlines.
    for (const std::vector<SDPoint>& outline : DoubleOffsetOutlines(chords, distance)) {
        batch.Add(CurveThrough(outline));
    }
    batch.AppendTo(*curves);
    return 0;
}

}  // namespace

}  // namespace pathsmith

short Zint_Offset(CDbList<CLineEx>* segments, CDbList<CMyCurve*>* curves, double distance, int side, int) {
    return pathsmith::Guarded([&] { return pathsmith::Offset(segments, curves, distance, side); });
}

short Zint_DoubleOffset(CDbList<CLineEx>* segments, CDbList<CMyCurve*>* curves, double distance) {
    return pathsmith::Guarded([&] { return pathsmith::DoubleOffset(segments, curves, distance); });
}
