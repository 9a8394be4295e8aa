// What Zint_CurveCombine hands back, judged against Clipper's union of the same outlines: every curve
// closed, the region the curves cover (holes filled) the region the outlines cover, no two curves
// partly overlapping, no piece of outline cut twice, and each merged curve holding the outline whose
// colour it took.
#pragma once

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ContourTestKit.h"
#include "OffsetReference.h"

namespace pathsmith::testing {

// One curve that the combine left in the list.
struct CombinedCurve {
    Points vertices;  // the start of every segment and the end of the last
    bool closed = false;
    std::uint32_t colour = 0;
    int combined = 0;
};

// Runs Zint_CurveCombine on closed curves through the outlines, each coloured by its place in the list.
inline std::vector<CombinedCurve> CombineOutlines(const std::vector<Points>& outlines) {
    CurveList curves;
    for (std::size_t index = 0; index < outlines.size(); ++index) {
        auto* curve = new CMyCurve;
        FillSegments(curve->segments, outlines[index]);
        curve->colour = static_cast<std::uint32_t>(index);
        curves.list.AddTail(curve);
    }
    Zint_CurveCombine(&curves.list);
    std::vector<CombinedCurve> combined;
    for (int index = 0; index < curves.Count(); ++index) {
        CMyCurve& curve = *curves.At(index);
        combined.push_back({VerticesOf(curve), curve.IsClose() != 0, curve.colour, curve.combined});
    }
    return combined;
}

// The region inside the outlines with every hole filled: the outer rings of their union, united again
// so that an outline lying in a hole of another goes into it. Every outline bounds its inside, whichever
// way round it runs.
inline ClipperLib::Paths FilledRegion(const ClipperLib::Paths& outlines) {
    ClipperLib::Paths region = outlines;
    for (ClipperLib::Path& path : region) {
        if (!ClipperLib::Orientation(path)) {
            ClipperLib::ReversePath(path);
        }
    }
    for (int round = 0; round < 2; ++round) {
        // Strictly simple: a hole that touches the outer ring at a point comes out as a ring of its own
        // rather than as a notch of the outer ring, so that it is filled as well.
        ClipperLib::Clipper clipper;
        clipper.StrictlySimple(true);
        clipper.AddPaths(region, ClipperLib::ptSubject, true);
        ClipperLib::Paths united;
        clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        region.clear();
        for (const ClipperLib::Path& path : united) {
            if (ClipperLib::Orientation(path)) {
                region.push_back(path);
            }
        }
        if (region.size() < 2) {
            break;
        }
    }
    return region;
}

// The filled region with every gap narrower than the library's coincidence of 0.001 mm closed: a
// corner that lies on another outline within a rounding touches it there, and a hole it closes off is
// a hole, filled.
inline ClipperLib::Paths ClosedRegion(const ClipperLib::Paths& outlines) {
    constexpr double kHalfGap = 0.0005 * kClipperScale;
    auto grown = [](const ClipperLib::Paths& paths, double by) {
        ClipperLib::ClipperOffset offset(2.0, 0.00001 * kClipperScale);
        offset.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths result;
        offset.Execute(result, by);
        return result;
    };
    return grown(FilledRegion(grown(FilledRegion(outlines), kHalfGap)), -kHalfGap);
}

inline ClipperLib::Path CounterClockwisePath(const Points& outline) {
    ClipperLib::Path path = ClipperPath(outline);
    if (!ClipperLib::Orientation(path)) {
        ClipperLib::ReversePath(path);
    }
    return path;
}

inline double AreaOf(const Points& outline) {
    return std::fabs(AreaMm2({ClipperPath(outline)}));
}

// The length along which two edges run on one line, 0 for edges that only cross or touch.
inline double SharedLength(SDPoint a0, SDPoint a1, SDPoint b0, SDPoint b1) {
    constexpr double kOnLine = 1e-6;
    const double length = std::hypot(a1.x - a0.x, a1.y - a0.y);
    if (length < kOnLine) {
        return 0.0;
    }
    const double ux = (a1.x - a0.x) / length, uy = (a1.y - a0.y) / length;
    auto across = [&](SDPoint p) { return std::fabs((p.x - a0.x) * uy - (p.y - a0.y) * ux); };
    if (across(b0) > kOnLine || across(b1) > kOnLine) {
        return 0.0;
    }
    auto along = [&](SDPoint p) { return (p.x - a0.x) * ux + (p.y - a0.y) * uy; };
    const double from = std::max(0.0, std::min(along(b0), along(b1)));
    const double to = std::min(length, std::max(along(b0), along(b1)));
    return std::max(0.0, to - from);
}

inline double LongestSharedRun(const Points& first, const Points& second) {
    double longest = 0.0;
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        const double minX = std::min(first[i].x, first[i + 1].x), maxX = std::max(first[i].x, first[i + 1].x);
        const double minY = std::min(first[i].y, first[i + 1].y), maxY = std::max(first[i].y, first[i + 1].y);
        for (std::size_t j = 0; j + 1 < second.size(); ++j) {
            if (std::max(second[j].x, second[j + 1].x) < minX - 1e-6 ||
                std::min(second[j].x, second[j + 1].x) > maxX + 1e-6 ||
                std::max(second[j].y, second[j + 1].y) < minY - 1e-6 ||
                std::min(second[j].y, second[j + 1].y) > maxY + 1e-6) {
                continue;
            }
            longest = std::max(longest, SharedLength(first[i], first[i + 1], second[j], second[j + 1]));
        }
    }
    return longest;
}

// The faults of a combine's result, one line each; empty when there is none. `areaTolerance` (mm²)
// covers the rounding of Clipper's integer grid.
inline std::string CombineFaults(const std::vector<Points>& outlines,
                                 const std::vector<CombinedCurve>& result, double areaTolerance = 0.01) {
    std::ostringstream faults;
    ClipperLib::Paths inputs, outputs;
    for (const Points& outline : outlines) {
        inputs.push_back(ClipperPath(outline));
    }
    for (std::size_t index = 0; index < result.size(); ++index) {
        const CombinedCurve& curve = result[index];
        if (!curve.closed) {
            faults << "curve " << index << " is open\n";
        }
        outputs.push_back(CounterClockwisePath(curve.vertices));
        const std::uint32_t colour = curve.colour;
        if (curve.combined == 1 && colour < outlines.size()) {
            const double outside =
                std::fabs(AreaMm2(Combine({CounterClockwisePath(outlines[colour])}, {outputs.back()},
                                          ClipperLib::ctDifference, ClipperLib::pftNonZero)));
            if (outside > areaTolerance) {
                faults << "merged curve " << index << " leaves out " << outside << " mm² of outline "
                       << colour << " whose colour it took\n";
            }
        }
    }
    // Gaps are closed only where the regions differ as they are: closing costs a few offsets.
    ClipperLib::Paths united = FilledRegion(inputs), covered = FilledRegion(outputs);
    double difference =
        std::fabs(AreaMm2(Combine(united, covered, ClipperLib::ctXor, ClipperLib::pftNonZero)));
    if (difference > areaTolerance) {
        united = ClosedRegion(inputs);
        covered = ClosedRegion(outputs);
        difference = std::fabs(AreaMm2(Combine(united, covered, ClipperLib::ctXor, ClipperLib::pftNonZero)));
    }
    if (difference > areaTolerance) {
        faults << "the curves cover " << std::fabs(AreaMm2(covered)) << " mm² where the union is "
               << std::fabs(AreaMm2(united)) << " mm², " << difference << " mm² apart\n";
    }
    std::vector<ClipperLib::IntRect> bounds;
    for (const ClipperLib::Path& path : outputs) {
        ClipperLib::IntRect box{path[0].X, path[0].Y, path[0].X, path[0].Y};
        for (const ClipperLib::IntPoint& p : path) {
            box = {std::min(box.left, p.X), std::min(box.top, p.Y), std::max(box.right, p.X),
                   std::max(box.bottom, p.Y)};
        }
        bounds.push_back(box);
    }
    for (std::size_t i = 0; i < result.size(); ++i) {
        for (std::size_t j = i + 1; j < result.size(); ++j) {
            if (bounds[i].right < bounds[j].left || bounds[j].right < bounds[i].left ||
                bounds[i].bottom < bounds[j].top || bounds[j].bottom < bounds[i].top) {
                continue;
            }
            const double common = std::fabs(AreaMm2(
                Combine({outputs[i]}, {outputs[j]}, ClipperLib::ctIntersection, ClipperLib::pftNonZero)));
            const double smaller = std::min(AreaOf(result[i].vertices), AreaOf(result[j].vertices));
            if (common > areaTolerance && common < smaller - areaTolerance) {
                faults << "curves " << i << " and " << j << " partly overlap by " << common << " mm²\n";
            }
            const double shared = LongestSharedRun(result[i].vertices, result[j].vertices);
            if (shared > 1e-3) {
                faults << "curves " << i << " and " << j << " share " << shared
                       << " mm of outline, cut twice\n";
            }
        }
    }
    return faults.str();
}

}  // namespace pathsmith::testing
