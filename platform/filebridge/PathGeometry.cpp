#include "PathGeometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "BulgeArc.h"

namespace filebridge {

namespace {

constexpr double kMaxArcStep = std::numbers::pi / 4.0;
constexpr double kFullTurn = 2.0 * std::numbers::pi;
constexpr int kMaxFlattenDepth = 16;

SDPoint Mid(SDPoint a, SDPoint b) {
    return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

double DistanceToLine(SDPoint p, SDPoint a, SDPoint b) {
    const double lx = b.x - a.x, ly = b.y - a.y;
    const double length = std::hypot(lx, ly);
    if (length == 0.0) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs((p.x - a.x) * ly - (p.y - a.y) * lx) / length;
}

void Flatten(SDPoint p0, SDPoint p1, SDPoint p2, SDPoint p3, double tolerance, int depth,
             const std::function<void(SDPoint)>& chord) {
    const bool flat = DistanceToLine(p1, p0, p3) <= tolerance && DistanceToLine(p2, p0, p3) <= tolerance;
    if (flat || depth >= kMaxFlattenDepth) {
        chord(p3);
        return;
    }
    const SDPoint q0 = Mid(p0, p1), q1 = Mid(p1, p2), q2 = Mid(p2, p3);
    const SDPoint r0 = Mid(q0, q1), r1 = Mid(q1, q2);
    const SDPoint middle = Mid(r0, r1);
    Flatten(p0, q0, r0, middle, tolerance, depth + 1, chord);
    Flatten(middle, r1, q2, p3, tolerance, depth + 1, chord);
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Drawings repeat their arcs: every full circle has the same step, and a polyline's rounded corners
// mostly share a few bulges. The results for the last few arguments are kept, per thread, and taken over
// only for an argument of the very same bits, so that each is the result worked out anew.
template <typename Result>
class RecentResults {
  public:
    template <typename Compute>
    const Result& Of(double argument, Compute compute) {
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            if (SameBits(arguments_[slot], argument)) {
                return results_[slot];
            }
        }
        const std::size_t slot = oldest_;
        oldest_ = (oldest_ + 1) % kSlots;
        arguments_[slot] = argument;
        results_[slot] = compute(argument);
        return results_[slot];
    }

  private:
    static constexpr std::size_t kSlots = 8;
    std::array<double, kSlots> arguments_ = FilledWithNaN();
    std::array<Result, kSlots> results_{};
    std::size_t oldest_ = 0;

    static std::array<double, kSlots> FilledWithNaN() {
        std::array<double, kSlots> arguments;
        arguments.fill(std::numeric_limits<double>::quiet_NaN());
        return arguments;
    }
};

// The length of the handles of a Bezier piece of an arc of `step` radians, in radii.
double HandleOfStep(double step) {
    thread_local RecentResults<double> known;
    return known.Of(step, [](double argument) { return 4.0 / 3.0 * std::tan(argument / 4.0); });
}

// How many Bezier pieces an arc of this bulge takes, as AppendEllipticArc cuts an arc, and where they lie.
const BulgeArc& ArcOfBulge(double bulge) {
    thread_local RecentResults<BulgeArc> known;
    return known.Of(bulge, [](double argument) {
        const double sweep = 4.0 * std::atan(argument);
        return BulgeArc(argument, std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kMaxArcStep))));
    });
}

}  // namespace

Affine Affine::After(const Affine& inner) const {
    return {xx * inner.xx + xy * inner.yx,      xx * inner.xy + xy * inner.yy,
            yx * inner.xx + yy * inner.yx,      yx * inner.xy + yy * inner.yy,
            xx * inner.dx + xy * inner.dy + dx, yx * inner.dx + yy * inner.dy + dy};
}

Affine Affine::Rotation(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c, -s, s, c, 0.0, 0.0};
}

void TransformSegments(std::vector<CFileLine>& segments, const Affine& map) {
    for (CFileLine& segment : segments) {
        segment.start = map.Apply(segment.start);
        segment.end = map.Apply(segment.end);
        if (segment.IsBezier()) {
            segment.ctrl1 = map.Apply(segment.ctrl1);
            segment.ctrl2 = map.Apply(segment.ctrl2);
        }
    }
}

void AppendLine(std::vector<CFileLine>& segments, SDPoint from, SDPoint to) {
    CFileLine line;
    line.start = from;
    line.end = to;
    segments.push_back(line);
}

bool HasLength(const CFileLine& segment) {
    const auto same = [](SDPoint a, SDPoint b) { return a.x == b.x && a.y == b.y; };
    return !same(segment.start, segment.end) || (segment.IsBezier() && (!same(segment.start, segment.ctrl1) ||
                                                                        !same(segment.start, segment.ctrl2)));
}

bool HasLength(const std::vector<CFileLine>& segments) {
    return std::any_of(segments.begin(), segments.end(),
                       [](const CFileLine& segment) { return HasLength(segment); });
}

void AppendEllipticArc(std::vector<CFileLine>& segments, SDPoint centre, SDPoint major, SDPoint minor,
                       double from, double to) {
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(to - from) || to == from) {
        return;
    }
    // More than a turn draws nothing more than one turn; clamped while still a double, so that the
    // piece count below always fits an int.
    const double sweep = std::clamp(to - from, -kFullTurn, kFullTurn);
    const int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / kMaxArcStep));
    const double step = sweep / pieces;
    const std::size_t needed = segments.size() + static_cast<std::size_t>(pieces);
    if (segments.capacity() < needed) {
        segments.reserve(std::max(needed, 2 * segments.capacity()));
    }
    const double handle = HandleOfStep(step);
    const auto at = [&](double cosine, double sine) {
        return SDPoint{centre.x + cosine * major.x + sine * minor.x,
                       centre.y + cosine * major.y + sine * minor.y};
    };
    // A piece mostly starts at the very parameter where the one before it ended; its cosine and sine are
    // then taken over, and worked out anew only where the two parameters differ in their last bits.
    double endBefore = 0.0, c1 = 0.0, s1 = 0.0;
    for (int piece = 0; piece < pieces; ++piece) {
        const double t0 = from + step * piece, t1 = t0 + step;
        double c0 = c1, s0 = s1;
        if (piece == 0 || !SameBits(t0, endBefore)) {
            c0 = std::cos(t0);
            s0 = std::sin(t0);
        }
        c1 = std::cos(t1);
        s1 = std::sin(t1);
        endBefore = t1;
        CFileLine curve;
        curve.type = CFileLine::kBezier;
        curve.start = at(c0, s0);
        curve.ctrl1 = at(c0 - handle * s0, s0 + handle * c0);
        curve.ctrl2 = at(c1 + handle * s1, s1 - handle * c1);
        curve.end = at(c1, s1);
        segments.push_back(curve);
    }
}

void AppendBulge(std::vector<CFileLine>& segments, SDPoint from, SDPoint to, double bulge,
                 double straightWithin) {
    const bool atOnePoint = from.x == to.x && from.y == to.y;
    if (bulge == 0.0 || !std::isfinite(bulge) || atOnePoint ||
        BulgeArc::Sagitta(bulge, from, to) <= straightWithin) {
        AppendLine(segments, from, to);
        return;
    }
    const BulgeArc& arc = ArcOfBulge(bulge);
    for (int part = 0; part < arc.Divisions(); ++part) {
        const BulgeArc::Cubic cubic = arc.Part(part, from, to);
        CFileLine curve;
        curve.type = CFileLine::kBezier;
        curve.start = cubic.start;
        curve.ctrl1 = cubic.ctrl1;
        curve.ctrl2 = cubic.ctrl2;
        curve.end = cubic.end;
        segments.push_back(curve);
    }
}

void Extent::Add(SDPoint point) {
    if (empty) {
        x1 = x2 = point.x;
        y1 = y2 = point.y;
        empty = false;
        return;
    }
    x1 = std::min(x1, point.x);
    y1 = std::min(y1, point.y);
    x2 = std::max(x2, point.x);
    y2 = std::max(y2, point.y);
}

void Extent::Add(const CFileLine& segment) {
    Add(segment.start);
    Add(segment.end);
    if (!segment.IsBezier()) {
        return;
    }
    // Where the curve turns back in x or in y: the roots in (0, 1) of a t² + b t + c, a third of the
    // derivative of each coordinate.
    const auto addTurns = [&](double p0, double p1, double p2, double p3) {
        const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3, b = 2.0 * (p0 - 2.0 * p1 + p2), c = p1 - p0;
        const auto addAt = [&](double t) {
            if (t > 0.0 && t < 1.0) {
                Add(segment.GetPoint(t));
            }
        };
        if (a == 0.0) {
            if (b != 0.0) {
                addAt(-c / b);
            }
            return;
        }
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant < 0.0) {
            return;
        }
        const double root = std::sqrt(discriminant);
        addAt((-b + root) / (2.0 * a));
        addAt((-b - root) / (2.0 * a));
    };
    addTurns(segment.start.x, segment.ctrl1.x, segment.ctrl2.x, segment.end.x);
    addTurns(segment.start.y, segment.ctrl1.y, segment.ctrl2.y, segment.end.y);
}

void FlattenBezier(const CFileLine& bezier, double tolerance, const std::function<void(SDPoint)>& chord) {
    Flatten(bezier.start, bezier.ctrl1, bezier.ctrl2, bezier.end, tolerance, 0, chord);
}

}  // namespace filebridge
