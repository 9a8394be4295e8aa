// How an edit of the machine pages takes what was typed when it loses the focus: read as the C library's
// atof reads it, clamped into the field's range, rounded to the field's step, and shown again with the
// field's decimals. The motor step calculation's correction of a step length follows the same rounding.
#pragma once

#include "FieldInfo.h"

#include <optional>
#include <string>
#include <string_view>

struct TypedRule {
    ParaRange range;
    double stepsPerUnit;  // the inverse of the step: 1000 rounds to 0.001
    int decimals;         // shown with after an edit
};

// The value clamped into the range (above the top gives the top, else below the bottom gives the
// bottom) and then rounded half up to the step.
double ClampToStep(double value, const TypedRule& rule);

// The value a typed text commits: text without a leading number gives 0 and is clamped like any other;
// a number too large to hold ("1e999") commits nothing, and the edit shows the field's value again.
std::optional<double> CommitTypedText(std::string_view text, const TypedRule& rule);

// The value as the edit shows it.
std::string ShowTyped(double value, int decimals);

// Motor step calculation: a figure of known length was cut and measured.
namespace motor_step {

inline constexpr double kStartLengthMm = 100.0;
inline constexpr int kShownDecimals = 5;

// Both lengths must be above 0 for the calculation to close with OK.
bool LengthsAccepted(double figureMm, double measuredMm);
// The corrected step length: the step length times measured / figure, within the step lengths the
// program sets (down to 0.001, below what may be typed) and rounded to 0.00001; nothing when the ratio
// is exactly 1, which leaves the step as it was.
std::optional<double> CorrectedStepUm(double stepUm, double figureMm, double measuredMm);

}  // namespace motor_step
