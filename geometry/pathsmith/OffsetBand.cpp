// The offset's band test against the contour.
#include "OffsetBand.h"

#include <algorithm>
#include <cmath>

#include "JunctionWalk.h"

namespace pathsmith {

namespace {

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

// For each limit, whether some contour chord whose box overlaps the square of half side `limit` around
// the point lies nearer to it than `limit`; a limit of zero or less finds none. One walk over the chords
// near the point, search(limit, visit), answers both, and stops once a chord has been found within each.
template <typename Search>
NearerChords FindNearerChordsBy(Search&& search, std::span<const Chord> contour, SDPoint point, double reach,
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
    search(limit, [&](int other) {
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

// The same, over the chords near the point, found beside the contour chord the point lies near where the
// contour's chords are listed. Each way of searching has a walk of its own, which the compiler keeps as
// tight as the one alone.
NearerChords FindNearerChords(NearContour& near, std::span<const Chord> contour, SDPoint point, double reach,
                              double inner, KnownDistance known, NearChord beside) {
    const double farthest = std::max(!(reach <= 0.0) ? reach : 0.0, !(inner <= 0.0) ? inner : 0.0);
    const NearContour::Beside how = near.AnswerBeside(point, point, farthest, beside);
    if (how == NearContour::Beside::kNotListed) {
        return FindNearerChordsBy(
            [&](const double& limit, auto&& visit) { near.ForEachNearUntil(point, point, limit, visit); },
            contour, point, reach, inner, known);
    }
    return FindNearerChordsBy(
        [&](const double&, auto&& visit) { near.ForEachBesideUntil(how, beside.index, visit); }, contour,
        point, reach, inner, known);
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

// How far the chord lies from the contour chord at most: at one of its ends, the distance to a chord
// being convex along a line.
double ReachFrom(const Chord& chord, const Chord& contourChord) {
    return std::max(DistanceToChord(chord.start, contourChord), DistanceToChord(chord.end, contourChord));
}

// The chords of the chain that can bound nothing, which stand whole in the cut: every chord whose two
// ends lie nearer than the distance to one and the same contour chord, by twice the band edge's
// uncertainty and the cut's snapping: so far that no piece the band test keeps or weighs ends on such
// a chord. The distance to a chord is convex along a line, so such a chord lies that near all along,
// and any crossing on it lies deep in the band. Looking costs one search around every chord, which
// pays only where the chain runs deep into itself, its crossings growing with the square of the chords
// there; a sample of the chords says whether it does.
template <typename SearchNear>
ChordParts DeepInTheBandBy(SearchNear&& searchNear, const OffsetChain& work, std::span<const Chord> contour,
                           double distance, double edgeUncertainty) {
    // One chord in this many is looked at first; the rest only when this share of those lies deep.
    constexpr std::size_t kSampleStep = 8;
    constexpr double kDeepShareWorthLooking = 0.2;
    // Where the sample's searches seldom found a holder that the chords beside a chord's own had not,
    // as where the offsets of teeth run into each other pairwise, the searches along a stretch that
    // keeps finding none look at only one chord in this many, until one is held again. A chord that
    // lies deep but is passed by only takes part in the cut, whose pieces of it the band test drops;
    // where searches often find holders far along the contour, as where round joins cross by the
    // thousand, every chord is searched for, as each one passed by would cross many in the cut.
    constexpr int kSearchStrideWhereFruitless = 4;
    constexpr int kSearchesPerHolderWhereSeldom = 16;
    ChordParts deep{ScratchVector<char>(work.chords.size(), kCutAndCuts),
                    ScratchVector<int>(work.chords.size(), -1)};
    const double limit = distance - (2 * edgeUncertainty + 2 * kCoincidence);
    if (!(limit > 0.0)) {
        return deep;
    }
    const int count = static_cast<int>(contour.size());
    const double squaredLimit = limit * limit;
    // Each contour chord's box grown by the limit, worked out once: every chain chord tries several.
    ScratchVector<Box> reachOf(contour.size());
    for (int other = 0; other < count; ++other) {
        reachOf[other] = BoxOf(contour[other]).Grown(limit);
    }
    int lastHolder = -1;
    int fruitlessSearches = 0;  // searches in a row that found no holder
    int searches = 0, searchesThatHeld = 0;
    auto judge = [&](std::size_t index, bool mustSearch) {
        const Chord& chord = work.chords[index];
        auto near = [&](int other) {
            const Box& reach = reachOf[other];
            return reach.Contains(chord.start) && reach.Contains(chord.end) &&
                   SquaredDistanceToChord(chord.start, contour[other]) < squaredLimit &&
                   SquaredDistanceToChord(chord.end, contour[other]) < squaredLimit;
        };
        // Along a stretch that runs deep across the band, such as a round join inside another
        // segment's strip, the segment that held the chord before mostly holds this one too; where a
        // chain folds over itself, the segments beside the chord's own do.
        const int own = work.sources[index].segment;
        auto holds = [&](int other) {
            if (!near(other)) {
                return false;
            }
            lastHolder = other;
            return true;
        };
        bool found = lastHolder >= 0 && holds(lastHolder);
        for (const int step : {-2, -1, 1, 2}) {
            found = found || holds((own + step + count) % count);
        }
        if (!found && (mustSearch || fruitlessSearches % kSearchStrideWhereFruitless == 0)) {
            searchNear(chord, own, limit, [&](int other) {
                found = holds(other);
                return found;
            });
            fruitlessSearches = found ? 0 : fruitlessSearches + 1;
            ++searches;
            searchesThatHeld += found;
        } else if (!found) {
            ++fruitlessSearches;
        }
        lastHolder = found ? lastHolder : -1;
        deep.parts[index] = found ? kStandsWhole : kCutAndCuts;
        deep.holders[index] = lastHolder;
        return found;
    };
    std::size_t sampled = 0, sampledDeep = 0;
    for (std::size_t index = 0; index < work.chords.size(); index += kSampleStep) {
        ++sampled;
        sampledDeep += judge(index, true);
    }
    if (static_cast<double>(sampledDeep) < kDeepShareWorthLooking * static_cast<double>(sampled)) {
        return deep;
    }
    const bool searchesSeldomHold = searchesThatHeld * kSearchesPerHolderWhereSeldom < searches;
    for (std::size_t index = 0; index < work.chords.size(); ++index) {
        if (index % kSampleStep != 0) {
            judge(index, !searchesSeldomHold);
        }
    }
    return deep;
}

// The same, searching near each chord of the chain by the contour's lists where it has them. Each way
// of searching has a judge of its own, which the compiler keeps as tight as the one alone.
ChordParts DeepInTheBand(const OffsetChain& work, std::span<const Chord> contour, double distance,
                         double edgeUncertainty, NearContour& nearContour) {
    if (!nearContour.HasLists()) {
        return DeepInTheBandBy(
            [&](const Chord& chord, int, double limit, auto&& visit) {
                nearContour.ForEachNearUntil(chord.start, chord.end, limit, visit);
            },
            work, contour, distance, edgeUncertainty);
    }
    return DeepInTheBandBy(
        [&](const Chord& chord, int own, double limit, auto&& visit) {
            const NearContour::Beside how = nearContour.AnswerBeside(chord.start, chord.end, limit,
                                                                     {own, ReachFrom(chord, contour[own])});
            if (how == NearContour::Beside::kNotListed) {
                nearContour.ForEachNearUntil(chord.start, chord.end, limit, visit);
            } else {
                nearContour.ForEachBesideUntil(how, own, visit);
            }
        },
        work, contour, distance, edgeUncertainty);
}

}  // namespace

double BandEdgeUncertainty(const CornerJoins& joins, double distance) {
    // 1 - cos(x) <= x² / 2: the chords of an arc of radius r, each spanning x, lie r (1 - cos(x / 2))
    // inside it.
    const double chordError = distance * joins.widestJoinStep * joins.widestJoinStep / 8;
    return std::min(kArcChordError, std::max(chordError, kBentPieceReach));
}

ChordParts PartsInTheCut(const OffsetChain& work, std::span<const Chord> contour, double distance,
                         double edgeUncertainty, NearContour& nearContour) {
    ChordParts parts = DeepInTheBand(work, contour, distance, edgeUncertainty, nearContour);
    for (std::size_t index = 0; index < parts.parts.size(); ++index) {
        if (parts.parts[index] == kCutAndCuts && work.sources[index].origin == PieceOrigin::kThroughCorner) {
            parts.parts[index] = kLink;
        }
    }
    return parts;
}

// Keeps the pieces (the chain cut at all its crossings) that are no closer to any part of the
// contour than to what they run beside. Once every crossing is a vertex a piece lies wholly inside or
// wholly outside the band along the contour, so its middle decides. Dropped pieces within the band
// edge's uncertainty of it are marked, since there the judgement is only that exact.
namespace {

template <typename FindNearer>
ScratchVector<char> KeepOutsideBand(FindNearer&& findNearer, const CutChain& cut, const OffsetChain& work,
                                    std::span<const Chord> contour, double distance, double edgeUncertainty,
                                    bool closed) {
    ScratchVector<char> kept(cut.pieces.size(), kPieceDropped);
    // The contour chord that held the last piece deep in the band: where the pieces of one chain chord
    // lie so, they mostly lie so beside the same contour chord, which then spares the search. A chord
    // that held one chain chord's pieces seldom holds the next one's.
    int holder = -1;
    bool judged = false;  // the piece before was judged here
    for (std::size_t index = 0; index < cut.pieces.size(); ++index) {
        if (index > 0 && cut.sources[index] != cut.sources[index - 1]) {
            holder = -1;
        }
        const PieceSource& source = work.sources[cut.sources[index]];
        if (cut.leftOut[index] || source.origin == PieceOrigin::kThroughCorner) {
            judged = false;
            continue;
        }
        if (closed && judged && cut.goesOn[index] && kept[index - 1] == kPieceKept) {
            kept[index] = kPieceKept;
            continue;
        }
        judged = true;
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
        // What a piece runs beside is its segment or that segment's end.
        const NearChord beside{source.segment, generatorDistance};
        const NearerChords nearer = findNearer(middle, reach, inner, known, beside);
        holder = nearer.innerHolder;
        if (!nearer.withinReach) {
            kept[index] = kPieceKept;
        } else if (!nearer.withinInner) {
            kept[index] = kPieceBarelyInBand;
        }
    }
    return kept;
}

}  // namespace

ScratchVector<char> OutsideBand(const CutChain& cut, const OffsetChain& work, std::span<const Chord> contour,
                                double distance, double edgeUncertainty, NearContour& near, bool closed) {
    // Each way of searching has a band test of its own, which the compiler keeps as tight as the one alone.
    if (!near.HasLists()) {
        return KeepOutsideBand(
            [&](SDPoint point, double reach, double inner, KnownDistance known, NearChord) {
                return FindNearerChordsBy(
                    [&](const double& limit, auto&& visit) {
                        near.ForEachNearUntil(point, point, limit, visit);
                    },
                    contour, point, reach, inner, known);
            },
            cut, work, contour, distance, edgeUncertainty, closed);
    }
    return KeepOutsideBand(
        [&](SDPoint point, double reach, double inner, KnownDistance known, NearChord beside) {
            return FindNearerChords(near, contour, point, reach, inner, known, beside);
        },
        cut, work, contour, distance, edgeUncertainty, closed);
}

}  // namespace pathsmith
