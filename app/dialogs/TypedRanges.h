// The ranges that the dialogs' field tables give typed numbers where the record itself sets none, each
// finite and within what the job, the machine and the drawing can hold. A number outside is refused with
// the field's range message, as text without a number is; no dialog states a bound of its own.
#pragma once

#include <algorithm>

#include "CadMgr.h"
#include "FieldInfo.h"
#include "MachineParaRanges.h"
#include "MachineParaRecords.h"
#include "TypedAngle.h"

namespace typed_range {

// A length: no farther than the drawing's largest page side, the largest size the drawing is made for.
inline constexpr double kLargestLengthMm = CadMgrSettings::kMaxWorkSizeMm;
inline constexpr ParaRange kLengthMm{0.0, kLargestLengthMm, false};
// A length of either sign: an offset, a tolerance that a form brings into its own range, a gap.
inline constexpr ParaRange kSignedLengthMm{-kLargestLengthMm, kLargestLengthMm, false};

// An angle in degrees, by the rule every angle field follows (TypedAngle.h): ten turns either way,
// reduced to one turn before it turns anything.
inline constexpr double kLargestAngleDeg = typed_angle::kLargestDeg;
inline constexpr ParaRange kAngleDeg = typed_angle::kRangeDeg;

// A speed typed in the unit the window shows (mm/s or m/min): never more than the fastest any machine
// axis may be set to (the vendor pages' own bound). Where the speed drives the head, the form also holds
// it to the machine's own maximum below.
inline constexpr double kLargestSpeed = para_range::kMaxSpeedMmPerS.high;
inline constexpr ParaRange kSignedSpeed{-kLargestSpeed, kLargestSpeed, false};

// The fastest the machine's head may move, from its vendor parameters: the faster of the X and Y axes
// (a cut along that axis runs at the full speed; the controller holds the other axis to its own).
inline double MachineSpeedLimitMmPerS(const CVendorPara& vendor) {
    return std::max(vendor.maxSpeedMmPerS[0], vendor.maxSpeedMmPerS[1]);
}

}  // namespace typed_range
