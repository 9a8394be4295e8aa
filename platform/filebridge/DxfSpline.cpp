#include "DxfSpline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "PathGeometry.h"

namespace filebridge {

namespace {

constexpr int kMaxDegree = 25;
constexpr double kChordTolerance = 0.001;
constexpr int kMinChordDepth = 3;
constexpr int kMaxChordDepth = 10;

struct Homogeneous {
    double x = 0.0, y = 0.0, w = 1.0;
};

// De Boor evaluation at t in knot span `span` (knots[span] <= t <= knots[span + 1]).
SDPoint Evaluate(const SplineInput& s, std::size_t span, double t) {
    const int p = s.degree;
    std::vector<Homogeneous> d(static_cast<std::size_t>(p) + 1);
    for (int j = 0; j <= p; ++j) {
        const std::size_t index = span - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
        const double w = s.weights.empty() ? 1.0 : s.weights[index];
        d[static_cast<std::size_t>(j)] = {s.controls[index].x * w, s.controls[index].y * w, w};
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const std::size_t i = span - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
            const double denominator = s.knots[i + static_cast<std::size_t>(p - r) + 1] - s.knots[i];
            const double a = denominator == 0.0 ? 0.0 : (t - s.knots[i]) / denominator;
            Homogeneous& out = d[static_cast<std::size_t>(j)];
            const Homogeneous& before = d[static_cast<std::size_t>(j) - 1];
            out = {(1.0 - a) * before.x + a * out.x, (1.0 - a) * before.y + a * out.y,
                   (1.0 - a) * before.w + a * out.w};
        }
    }
    const Homogeneous& result = d[static_cast<std::size_t>(p)];
    return {result.x / result.w, result.y / result.w};
}

bool Consistent(const SplineInput& s) {
    const std::size_t n = s.controls.size();
    if (s.degree < 1 || s.degree > kMaxDegree || n < static_cast<std::size_t>(s.degree) + 1 ||
        s.knots.size() != n + static_cast<std::size_t>(s.degree) + 1 ||
        (!s.weights.empty() && s.weights.size() != n)) {
        return false;
    }
    for (std::size_t i = 0; i < s.knots.size(); ++i) {
        if (!std::isfinite(s.knots[i]) || (i > 0 && s.knots[i] < s.knots[i - 1])) {
            return false;
        }
    }
    return std::all_of(s.weights.begin(), s.weights.end(),
                       [](double w) { return std::isfinite(w) && w > 0.0; });
}

bool IsRational(const SplineInput& s) {
    return std::any_of(s.weights.begin(), s.weights.end(), [&](double w) { return w != s.weights.front(); });
}

// A polynomial piece of degree 3 or less is its own cubic Bezier: the one through its values at 0,
// 1/3, 2/3 and 1 of the span.
CFileLine BezierOfSpan(const SplineInput& s, std::size_t span) {
    const double t0 = s.knots[span], t1 = s.knots[span + 1], h = t1 - t0;
    const SDPoint p0 = Evaluate(s, span, t0), c1 = Evaluate(s, span, t0 + h / 3.0);
    const SDPoint c2 = Evaluate(s, span, t0 + 2.0 * h / 3.0), p3 = Evaluate(s, span, t1);
    const auto solve = [](double a0, double a1, double a2, double a3) {
        const double first = 27.0 * a1 - 8.0 * a0 - a3, second = 27.0 * a2 - a0 - 8.0 * a3;
        return std::pair{(2.0 * first - second) / 18.0, (2.0 * second - first) / 18.0};
    };
    const auto [x1, x2] = solve(p0.x, c1.x, c2.x, p3.x);
    const auto [y1, y2] = solve(p0.y, c1.y, c2.y, p3.y);
    CFileLine bezier;
    bezier.type = CFileLine::kBezier;
    bezier.start = p0;
    bezier.ctrl1 = {x1, y1};
    bezier.ctrl2 = {x2, y2};
    bezier.end = p3;
    return bezier;
}

// Halves a piece of the span while its middle strays from the chord by more than kChordTolerance.
void AppendChordsBetween(const SplineInput& s, std::size_t span, double t0, SDPoint from, double t1,
                         SDPoint to, int depth, std::vector<CFileLine>& segments) {
    const double middle = (t0 + t1) / 2.0;
    const SDPoint at = Evaluate(s, span, middle);
    const bool straight =
        std::hypot(at.x - (from.x + to.x) / 2.0, at.y - (from.y + to.y) / 2.0) <= kChordTolerance;
    if (depth >= kMaxChordDepth || (depth >= kMinChordDepth && straight)) {
        AppendLine(segments, from, to);
        return;
    }
    AppendChordsBetween(s, span, t0, from, middle, at, depth + 1, segments);
    AppendChordsBetween(s, span, middle, at, t1, to, depth + 1, segments);
}

void AppendChords(const SplineInput& s, std::size_t span, std::vector<CFileLine>& segments) {
    const double t0 = s.knots[span], t1 = s.knots[span + 1];
    AppendChordsBetween(s, span, t0, Evaluate(s, span, t0), t1, Evaluate(s, span, t1), 0, segments);
}

bool AppendControlled(const SplineInput& s, std::vector<CFileLine>& segments, std::size_t maxSegments) {
    if (!Consistent(s)) {
        return false;
    }
    const bool exact = s.degree <= 3 && !IsRational(s);
    const std::size_t last = s.controls.size() - 1;
    for (std::size_t span = static_cast<std::size_t>(s.degree); span <= last; ++span) {
        if (s.knots[span] == s.knots[span + 1]) {
            continue;
        }
        if (exact) {
            segments.push_back(BezierOfSpan(s, span));
        } else {
            AppendChords(s, span, segments);
        }
        if (segments.size() > maxSegments) {
            return false;
        }
    }
    return true;
}

SDPoint Minus(SDPoint a, SDPoint b) {
    return {a.x - b.x, a.y - b.y};
}

double Cross(SDPoint a, SDPoint b) {
    return a.x * b.y - a.y * b.x;
}

// The direction of the curve at fits[0], as CAD programs estimate it from the five points nearest the end:
// the chords q1, q2 that follow, and q0 = 2 q1 - q2, q-1 = 2 q0 - q1 before, blended by how sharply each
// pair turns (Akima's weights). `wrapped`: the fits close on themselves, and the chords before fits[0]
// are the real ones at the other end.
SDPoint EstimatedStartDirection(const std::vector<SDPoint>& fits, bool wrapped) {
    const std::size_t n = fits.size();
    const SDPoint q1 = Minus(fits[1], fits[0]);
    if (n < 3) {
        return q1;
    }
    const SDPoint q2 = Minus(fits[2], fits[1]);
    SDPoint q0{2.0 * q1.x - q2.x, 2.0 * q1.y - q2.y};
    SDPoint qBefore{2.0 * q0.x - q1.x, 2.0 * q0.y - q1.y};
    if (wrapped && n >= 4) {  // fits.back() is fits.front()
        q0 = Minus(fits[n - 1], fits[n - 2]);
        qBefore = Minus(fits[n - 2], fits[n - 3]);
    }
    const double turnBefore = std::fabs(Cross(qBefore, q0)), turnAfter = std::fabs(Cross(q1, q2));
    const double weight = turnBefore + turnAfter == 0.0 ? 0.5 : turnBefore / (turnBefore + turnAfter);
    return {(1.0 - weight) * q0.x + weight * q1.x, (1.0 - weight) * q0.y + weight * q1.y};
}

// `direction` lengthened to `length`, or nothing when it has no direction.
std::optional<SDPoint> Lengthened(SDPoint direction, double length) {
    const double norm = std::hypot(direction.x, direction.y);
    if (!std::isfinite(norm) || norm == 0.0) {
        return std::nullopt;
    }
    return SDPoint{direction.x / norm * length, direction.y / norm * length};
}

// The cubic basis functions that are not zero at u, a knot of span `span` (Cox-de Boor).
std::array<double, 4> CubicBasis(const std::vector<double>& knots, std::size_t span, double u) {
    std::array<double, 4> basis{1.0, 0.0, 0.0, 0.0};
    std::array<double, 4> left{}, right{};
    for (std::size_t j = 1; j <= 3; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0.0;
        for (std::size_t r = 0; r < j; ++r) {
            const double term = basis[r] / (right[r + 1] + left[j - r]);
            basis[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        basis[j] = saved;
    }
    return basis;
}

// The control points of the cubic B-spline through `fits` (distinct neighbours, two or more) at
// `parameters` (chord lengths, 0 to 1) with the derivatives `start` and `end` there: the first two and
// last two control points follow from the ends and their derivatives; the others from a tridiagonal
// system, one row per inner fit point.
bool InterpolateFits(const std::vector<SDPoint>& fits, const std::vector<double>& parameters, SDPoint start,
                     SDPoint end, SplineInput& spline) {
    const std::size_t n = fits.size();
    spline.degree = 3;
    spline.knots.assign(4, 0.0);
    spline.knots.insert(spline.knots.end(), parameters.begin() + 1, parameters.end() - 1);
    spline.knots.insert(spline.knots.end(), 4, 1.0);
    std::vector<SDPoint>& controls = spline.controls;
    controls.assign(n + 2, SDPoint{});
    controls[0] = fits[0];
    controls[1] = {fits[0].x + parameters[1] / 3.0 * start.x, fits[0].y + parameters[1] / 3.0 * start.y};
    const double lastStep = (1.0 - parameters[n - 2]) / 3.0;
    controls[n] = {fits[n - 1].x - lastStep * end.x, fits[n - 1].y - lastStep * end.y};
    controls[n + 1] = fits[n - 1];
    if (n == 2) {
        return true;
    }
    // Row k (fit point k, 1 .. n-2): below * P[k] + diagonal * P[k+1] + above * P[k+2] = Q[k]; the
    // unknowns are P[2] .. P[n-1], with P[1] and P[n] carried to the right-hand side. Solved by
    // elimination down the rows, then substitution back up.
    const std::size_t rows = n - 2;
    std::vector<double> above(rows);
    std::vector<SDPoint> right(rows);
    double aboveBefore = 0.0;
    SDPoint rightBefore{};
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t k = row + 1;
        const std::array<double, 4> basis = CubicBasis(spline.knots, k + 3, parameters[k]);
        SDPoint value = fits[k];
        double below = basis[0];
        if (row == 0) {
            value = {value.x - below * controls[1].x, value.y - below * controls[1].y};
            below = 0.0;
        }
        double upper = basis[2];
        if (row + 1 == rows) {
            value = {value.x - upper * controls[n].x, value.y - upper * controls[n].y};
            upper = 0.0;
        }
        const double pivot = basis[1] - below * aboveBefore;
        if (!std::isfinite(pivot) || std::fabs(pivot) < 1e-12) {
            return false;
        }
        above[row] = upper / pivot;
        right[row] = {(value.x - below * rightBefore.x) / pivot, (value.y - below * rightBefore.y) / pivot};
        aboveBefore = above[row];
        rightBefore = right[row];
    }
    for (std::size_t row = rows; row-- > 0;) {
        SDPoint solved = right[row];
        if (row + 1 < rows) {
            solved = {solved.x - above[row] * controls[row + 3].x,
                      solved.y - above[row] * controls[row + 3].y};
        }
        controls[row + 2] = solved;
    }
    return true;
}

// Through the fit points as CAD programs draw them. Repeated neighbours are one point; a closed spline
// returns to its first point, smoothly where the file states no tangents.
bool AppendThroughFits(const SplineInput& s, std::vector<CFileLine>& segments, std::size_t maxSegments) {
    std::vector<SDPoint> fits;
    fits.reserve(s.fits.size() + 1);
    for (const SDPoint& fit : s.fits) {
        if (fits.empty() || fit.x != fits.back().x || fit.y != fits.back().y) {
            fits.push_back(fit);
        }
    }
    if (fits.size() < 2) {
        return false;
    }
    const bool wrapped = s.closed && fits.size() >= 3;
    if (wrapped && (fits.front().x != fits.back().x || fits.front().y != fits.back().y)) {
        fits.push_back(fits.front());
    }
    std::vector<double> parameters(fits.size(), 0.0);
    for (std::size_t i = 1; i < fits.size(); ++i) {
        parameters[i] = parameters[i - 1] + std::hypot(fits[i].x - fits[i - 1].x, fits[i].y - fits[i - 1].y);
    }
    const double total = parameters.back();
    if (!std::isfinite(total) || total == 0.0) {
        return false;
    }
    for (double& parameter : parameters) {
        parameter /= total;
    }
    parameters.back() = 1.0;
    // A tangent is a direction: the derivative at an end is as long as the whole run of chords, the
    // speed of a curve parametrised by chord length over 0 to 1.
    std::vector<SDPoint> reversed(fits.rbegin(), fits.rend());
    const SDPoint backwards = EstimatedStartDirection(reversed, wrapped);
    std::optional<SDPoint> start = Lengthened(s.startTangent, total);
    std::optional<SDPoint> end = Lengthened(s.endTangent, total);
    if (!start) {
        start = Lengthened(EstimatedStartDirection(fits, wrapped), total);
    }
    if (!end) {
        end = Lengthened({-backwards.x, -backwards.y}, total);
    }
    if (!start || !end) {
        return false;
    }
    SplineInput controlled;
    return InterpolateFits(fits, parameters, *start, *end, controlled) &&
           AppendControlled(controlled, segments, maxSegments);
}

}  // namespace

bool AppendSpline(const SplineInput& spline, std::vector<CFileLine>& segments, std::size_t maxSegments) {
    if (!spline.controls.empty()) {
        return AppendControlled(spline, segments, maxSegments);
    }
    return AppendThroughFits(spline, segments, maxSegments);
}

}  // namespace filebridge
