// How every field that takes an angle in degrees takes it: at most ten turns either way, beyond which the
// number is refused as out of the field's range, and reduced to the turn it stands for before anything
// turns. A huge angle would otherwise reach the sine and cosine as a number whose remainder of a turn is
// lost to rounding, and turn the drawing by whatever that happened to give.
#pragma once

#include <cmath>

#include "FieldInfo.h"

namespace typed_angle {

inline constexpr double kLargestDeg = 3600.0;
inline constexpr ParaRange kRangeDeg{-kLargestDeg, kLargestDeg, false};

inline bool InRange(double degrees) {
    return degrees >= -kLargestDeg && degrees <= kLargestDeg;  // false for NaN
}

// The turn within the open range -360..360, with the angle's sign: 370 is 10, -360 is 0. An angle out of
// the range, or not finite, turns nothing.
inline double Turn(double degrees) {
    if (!InRange(degrees)) {
        return 0.0;
    }
    const double reduced = std::fmod(degrees, 360.0);
    return reduced == 0.0 ? 0.0 : reduced;  // -360 gives -0, shown as 0
}

}  // namespace typed_angle
