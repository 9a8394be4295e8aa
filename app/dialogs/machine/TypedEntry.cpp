// The commit of a typed value and the motor step correction.
#include "TypedEntry.h"

#include "AsciiText.h"
#include "CutrixAssert.h"
#include "FieldText.h"
#include "MachineParaRanges.h"

#include <cmath>
#include <cstdint>
#include <limits>

double ClampToStep(double value, const TypedRule& rule) {
    double clamped = value;
    if (clamped > rule.range.high) {
        clamped = rule.range.high;
    } else if (clamped < rule.range.low) {
        clamped = rule.range.low;
    }
    // Every range of the machine pages times its steps per unit fits a 32-bit integer, as the rounding
    // needs; a bound beyond that would be a mistake in the tables.
    const double steps = std::trunc(clamped * rule.stepsPerUnit + 0.5);
    CUTRIX_ASSERT(std::abs(steps) <= std::numeric_limits<std::int32_t>::max());
    return steps / rule.stepsPerUnit;
}

std::optional<double> CommitTypedText(std::string_view text, const TypedRule& rule) {
    double typed = 0.0;
    if (!platform::LeadingNumberText(text, true).empty()) {
        const std::optional<double> number = dialogkit::ReadFieldNumber(text);
        if (!number) {
            return std::nullopt;
        }
        typed = *number;
    }
    return ClampToStep(typed, rule);
}

std::string ShowTyped(double value, int decimals) {
    return dialogkit::ShowFieldNumber(value, decimals);
}

namespace motor_step {

namespace {
constexpr TypedRule kCalculatedStep{para_range::kStepLengthUm, 100000, kShownDecimals};
}  // namespace

bool LengthsAccepted(double figureMm, double measuredMm) {
    return figureMm > 0 && measuredMm > 0;
}

std::optional<double> CorrectedStepUm(double stepUm, double figureMm, double measuredMm) {
    const double ratio = measuredMm / figureMm;
    if (ratio == 1.0 || !std::isfinite(ratio)) {
        return std::nullopt;
    }
    return ClampToStep(stepUm * ratio, kCalculatedStep);
}

}  // namespace motor_step
