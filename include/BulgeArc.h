// BulgeArc: a circular arc given by its chord and the tangent of a quarter of its sweep (a polyline's
// bulge), cut into equal parts, each part's ends and Bezier handles placed from the chord alone.
//
// The centre of an arc that is nearly straight lies far away: a bulge of 1e-17 on a 100 mm chord puts it
// 2.5e18 mm off, and points worked out from there are differences of numbers of that size, which keep
// none of the chord's digits. Here a point of the arc is its end plus a multiple of the chord and of the
// chord turned a quarter, the multiples depending only on the sweep, so every bulge keeps the precision
// of its chord:
//
//            . ' ' .             point k = its nearer end + along * d + across * (d turned a quarter)
//      from *-------* to         the multiples set by the sweep alone; the first half is placed from
//              d                 `from`, the second from `to`, so either end is met exactly
//
// A positive quarter tangent turns counter-clockwise (y up); the arc then lies right of the chord.
#pragma once

#include <array>
#include <cmath>

#include "SDPoint.h"

class BulgeArc {
  public:
    static constexpr int kMaxDivisions = 16;

    BulgeArc() : BulgeArc(0.0, 1) {}

    // The arc turning by 4 atan(quarterTangent) radians, cut into `divisions` parts of equal sweep
    // (1..kMaxDivisions). A quarter tangent of 0 is the straight chord.
    BulgeArc(double quarterTangent, int divisions) {
        divisions_ = divisions < 1 ? 1 : (divisions > kMaxDivisions ? kMaxDivisions : divisions);
        const double quarter = std::isfinite(quarterTangent) ? quarterTangent : 0.0;
        divisionQuarter_ = divisions_ == 1 ? quarter : std::tan(std::atan(quarter) / divisions_);
        // sin of half the sweep, 2q / (1 + q²), in a form that neither overflows nor loses a tiny q.
        const double sineOfHalf = std::fabs(quarter) <= 1.0 ? 2.0 * quarter / (1.0 + quarter * quarter)
                                                            : 2.0 / (quarter + 1.0 / quarter);
        const double half = 2.0 * std::atan(quarter);
        for (int index = 0; index <= divisions_; ++index) {
            const double fraction = static_cast<double>(index) / divisions_;
            offsets_[static_cast<std::size_t>(index)] = OffsetAt(fraction, half, sineOfHalf);
        }
    }

    int Divisions() const { return divisions_; }

    // How far the arc from `from` to `to` strays from its chord, at its middle.
    static double Sagitta(double quarterTangent, SDPoint from, SDPoint to) {
        return std::fabs(quarterTangent) * std::hypot(to.x - from.x, to.y - from.y) / 2.0;
    }

    // The end of part `index` (0 .. Divisions()) of the arc from `from` to `to`; 0 and Divisions() give
    // the ends themselves.
    SDPoint Point(int index, SDPoint from, SDPoint to) const {
        if (index <= 0) {
            return from;
        }
        if (index >= divisions_) {
            return to;
        }
        const Offset& offset = offsets_[static_cast<std::size_t>(index)];
        const SDPoint base = offset.fromEnd ? to : from;
        const double dx = to.x - from.x, dy = to.y - from.y;
        return {base.x + offset.along * dx - offset.across * dy,
                base.y + offset.along * dy + offset.across * dx};
    }

    // Part `index` as a cubic Bezier: its ends on the arc and handles of the exact arc's length, which
    // keep the curve within 5e-6 of the radius for parts of up to 45 degrees.
    struct Cubic {
        SDPoint start, ctrl1, ctrl2, end;
    };
    Cubic Part(int index, SDPoint from, SDPoint to) const {
        Cubic cubic;
        cubic.start = Point(index, from, to);
        cubic.end = Point(index + 1, from, to);
        // A handle is a third of the part's chord turned by half the part's sweep and lengthened by
        // 1 + t², t the tangent of a quarter of the part's sweep: (1 - t²) e ∓ 2t e⊥ over 3.
        const double t = divisionQuarter_;
        const double ex = cubic.end.x - cubic.start.x, ey = cubic.end.y - cubic.start.y;
        const double along = (1.0 - t * t) / 3.0, across = 2.0 * t / 3.0;
        cubic.ctrl1 = {cubic.start.x + along * ex + across * ey, cubic.start.y + along * ey - across * ex};
        cubic.ctrl2 = {cubic.end.x - along * ex + across * ey, cubic.end.y - along * ey - across * ex};
        return cubic;
    }

  private:
    // A point of the arc as its nearer end plus `along` chords and `across` chords turned a quarter
    // counter-clockwise.
    struct Offset {
        bool fromEnd = false;
        double along = 0.0, across = 0.0;
    };

    // The chord from an end to the point `fraction` of the sweep along is 2R sin(half of its own sweep)
    // long, and turned from the whole chord by half the sweep that lies beyond it.
    static Offset OffsetAt(double fraction, double half, double sineOfHalf) {
        if (sineOfHalf == 0.0 || !std::isfinite(sineOfHalf)) {
            return fraction <= 0.5 ? Offset{false, fraction, 0.0} : Offset{true, fraction - 1.0, 0.0};
        }
        if (fraction <= 0.5) {
            const double scale = std::sin(fraction * half) / sineOfHalf, beyond = (1.0 - fraction) * half;
            return {false, scale * std::cos(beyond), -scale * std::sin(beyond)};
        }
        const double scale = std::sin((1.0 - fraction) * half) / sineOfHalf, before = fraction * half;
        return {true, -scale * std::cos(before), -scale * std::sin(before)};
    }

    int divisions_ = 1;
    double divisionQuarter_ = 0.0;
    std::array<Offset, kMaxDivisions + 1> offsets_{};
};
