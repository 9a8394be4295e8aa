// The layer dialogs' entry rules; see the header.
#include "LayerEntryRules.h"

#include <algorithm>
#include <cmath>

#include "FieldText.h"
#include "Numbers.h"

namespace layer_entry {

namespace {

double FiniteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Beyond this magnitude a double has no fractional digits left to round or cut.
constexpr double kNoFractionBeyond = 4503599627370496.0;  // 2^52

Checked NoNumber(int controlId) {
    return {std::nullopt, dialogkit::FormProblem{controlId, dialogkit::kNoNumberMessage, std::string()}};
}

Checked OutOfRange(int controlId, const FieldInfo& field) {
    return {std::nullopt,
            dialogkit::FormProblem{controlId, dialogkit::kOutOfRangeMessage, dialogkit::ShowRange(field)}};
}

}  // namespace

double EnteredNumber(std::string_view text) {
    return dialogkit::ReadFieldNumber(text).value_or(0.0);
}

double RoundHalfUp(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kNoFractionBeyond) {
        return value;
    }
    return std::floor(scaled + 0.5) / scale;
}

double TruncateTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kNoFractionBeyond) {
        return value;
    }
    return std::trunc(scaled) / scale;
}

double ApplyRounded(const RoundedRule& rule, double number) {
    const double held = std::clamp(std::fabs(FiniteOrZero(number)), rule.minimum, rule.maximum);
    return std::min(RoundHalfUp(held, rule.decimals), rule.maximum);
}

Checked CheckRounded(const RoundedRule& rule, std::string_view text, int controlId) {
    const std::optional<double> number = dialogkit::ReadFieldNumber(text);
    if (!number) {
        return NoNumber(controlId);
    }
    if (!rule.holdsToMaximum && std::fabs(*number) > rule.maximum) {
        return OutOfRange(controlId,
                          FieldInfo{"", rule.unit, {rule.minimum, rule.maximum, false}, rule.decimals});
    }
    const double stored = ApplyRounded(rule, *number);
    return {Entry{stored, platform::FormatFixed(stored, rule.decimals)}, std::nullopt};
}

double StoredLayerSpeed(double shownSpeed, bool speedInMmPerS) {
    double speed = std::fabs(FiniteOrZero(shownSpeed));
    if (speed == 0.0) {
        return 0.01;
    }
    if (!speedInMmPerS) {
        speed *= kMmPerSPerMPerMin;
    }
    speed = TruncateTo(FiniteOrZero(speed), 2);
    // A speed that truncates to nothing would stop the head: the same floor as an empty entry.
    return speed == 0.0 ? 0.01 : speed;
}

Checked CheckLayerSpeed(std::string_view text, bool speedInMmPerS, double speedLimitMmPerS, int controlId) {
    const std::optional<double> number = dialogkit::ReadFieldNumber(text);
    if (!number) {
        return NoNumber(controlId);
    }
    const double typedMmPerS = std::fabs(*number) * (speedInMmPerS ? 1.0 : kMmPerSPerMPerMin);
    if (!(TruncateTo(typedMmPerS, 2) <= speedLimitMmPerS)) {
        const FieldInfo shownRange =
            speedInMmPerS
                ? FieldInfo{"", "mm/s", {0.01, speedLimitMmPerS, false}, 2}
                : FieldInfo{
                      "", "m/min", {0.0, TruncateTo(speedLimitMmPerS * kMPerMinPerMmPerS, 2), false}, 2};
        return OutOfRange(controlId, shownRange);
    }
    const double stored = StoredLayerSpeed(*number, speedInMmPerS);
    const double shown = speedInMmPerS ? stored : TruncateTo(stored * 6.0, 0) / 100.0;
    return {Entry{stored, platform::FormatFixed(shown, 2)}, std::nullopt};
}

std::string ShowLayerSpeed(double speedMmPerS, bool speedInMmPerS) {
    if (speedInMmPerS) {
        return ShowStored(speedMmPerS);
    }
    return ShowStored(RoundHalfUp(std::fabs(speedMmPerS) * kMPerMinPerMmPerS, 2));
}

std::string ShowStored(double value) {
    return platform::FormatGeneral(value, 15);
}

double ClampKerfWidthMm(double widthMm) {
    return std::clamp(FiniteOrZero(widthMm), 0.01, 0.5);
}

Entry EnterKerfWidth(std::string_view text) {
    const double stored = ClampKerfWidthMm(EnteredNumber(text));
    return {stored, ShowStored(stored)};
}

double StoredZSpeed(double shownSpeed, bool speedInMmPerS) {
    const double speed = std::fabs(FiniteOrZero(shownSpeed));
    return speedInMmPerS ? speed : FiniteOrZero(speed * kMmPerSPerMPerMin);
}

std::optional<dialogkit::FormProblem> CheckZSpeed(double shownSpeed, bool speedInMmPerS,
                                                  double speedLimitMmPerS, int controlId) {
    const double speedMmPerS = std::fabs(shownSpeed) * (speedInMmPerS ? 1.0 : kMmPerSPerMPerMin);
    if (speedMmPerS <= speedLimitMmPerS) {
        return std::nullopt;
    }
    const FieldInfo shownRange =
        speedInMmPerS ? FieldInfo{"", "mm/s", {0.0, speedLimitMmPerS, false}, 3}
                      : FieldInfo{"", "m/min", {0.0, ShownZSpeed(speedLimitMmPerS, false), false}, 3};
    return OutOfRange(controlId, shownRange).problem;
}

double ShownZSpeed(double speedMmPerS, bool speedInMmPerS) {
    return speedInMmPerS ? speedMmPerS : RoundHalfUp(speedMmPerS * kMPerMinPerMmPerS, 3);
}

double StoredDotIntervalS(double entered) {
    return std::clamp(FiniteOrZero(entered), 0.0, 1000.0);
}

}  // namespace layer_entry
