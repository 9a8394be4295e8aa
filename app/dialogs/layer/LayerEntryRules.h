// How the layer dialogs turn what the operator typed into a stored value and the text shown back.
// Every entry reads the number at the start of the text. The checked entries (what the windows' edits
// go through) refuse text without a finite number and a number beyond what their rule can hold, with the
// same messages as every bound field, and then store nothing; the other rules here work on numbers
// already read, where such a number counts as 0, so that no rule ever stores infinity or NaN.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FormProblem.h"
#include "TypedRanges.h"

namespace layer_entry {

// What an entry stores (in the record's unit) and what its edit shows afterwards.
struct Entry {
    double stored = 0.0;
    std::string shown;
    bool operator==(const Entry&) const = default;
};

// What a checked entry makes of a typed text: the entry to store and show, or the problem that refuses
// it and stores nothing (its control is the edit the caller names).
struct Checked {
    std::optional<Entry> entry;
    std::optional<dialogkit::FormProblem> problem;
    bool operator==(const Checked&) const = default;
};

// The common shape of most numeric entries: the absolute value, held to [minimum, maximum], rounded
// half up to `decimals` and shown with exactly that many decimals. Where the rule does not hold to its
// maximum, a larger value is refused with the range instead.
struct RoundedRule {
    int decimals = 0;
    double minimum = 0.0;
    double maximum = 0.0;
    bool holdsToMaximum = true;
    std::string_view unit{};  // shown with a refused value's range
};

inline constexpr RoundedRule kPowerPercent{1, 0.0, 100.0};
inline constexpr RoundedRule kSealMm{3, 0.0, 5.0};
inline constexpr RoundedRule kDelayMs{3, 0.0, 30000.0};
inline constexpr RoundedRule kDotTimeS{3, 0.0, 4000.0};
// Dot interval and dot length: any length the drawing can hold.
inline constexpr RoundedRule kDotLengthMm{3, 0.0, typed_range::kLargestLengthMm, false, "mm"};
inline constexpr RoundedRule kRampLengthMm{2, 0.0, 10.0};
inline constexpr RoundedRule kScanIntervalMm{4, 0.001, typed_range::kLargestLengthMm, false, "mm"};
inline constexpr RoundedRule kCircleDiameterMm{3, 0.0, 10000.0};

// The number typed, 0 when there is none or it is not finite.
double EnteredNumber(std::string_view text);
// Rounds half up (away from zero for the halves of positive values) to the given decimals; a value too
// large to carry any decimals is returned as it is.
double RoundHalfUp(double value, int decimals);
// Truncates toward zero to the given decimals, with the same care for huge values.
double TruncateTo(double value, int decimals);

// The rule on a number already read (NaN and infinities count as 0), held to the maximum.
double ApplyRounded(const RoundedRule& rule, double number);
// The rule on a typed text, for the edit of that control.
Checked CheckRounded(const RoundedRule& rule, std::string_view text, int controlId);

// 1 m/min in mm/s, and 1 mm/s in m/min.
inline constexpr double kMmPerSPerMPerMin = 16.666666666666668;
inline constexpr double kMPerMinPerMmPerS = 0.06;

// Layer speed: 0 becomes 0.01 mm/s; m/min is converted; truncated to two decimals. Shown with two
// decimals in mm/s, or in m/min as the stored value x 6 cut to a whole number / 100 (0.01 shows 0.00).
// A speed above the machine's maximum (typed_range::MachineSpeedLimitMmPerS) is refused with the range
// in the unit shown.
Checked CheckLayerSpeed(std::string_view text, bool speedInMmPerS, double speedLimitMmPerS, int controlId);
// The stored mm/s of that rule for a number already read in the shown unit.
double StoredLayerSpeed(double shownSpeed, bool speedInMmPerS);
// The speed edit's text for a stored speed when the dialog refreshes: m/min rounded half up to two
// decimals.
std::string ShowLayerSpeed(double speedMmPerS, bool speedInMmPerS);

// A number as the dialogs' edits show a stored double: general format, up to 15 significant digits.
std::string ShowStored(double value);

// Kerf width, held to 0.01..0.5 mm; also what opening the kerf dialog does to a stored width.
double ClampKerfWidthMm(double widthMm);
Entry EnterKerfWidth(std::string_view text);

// Z speed of the other-parameters dialog: its absolute value, converted from m/min, not rounded. A
// result that is not finite counts as 0.
double StoredZSpeed(double shownSpeed, bool speedInMmPerS);
// The Z speed's refusal when it is above the Z axis's maximum, with the range in the unit shown.
std::optional<dialogkit::FormProblem> CheckZSpeed(double shownSpeed, bool speedInMmPerS,
                                                  double speedLimitMmPerS, int controlId);
// The Z speed as that dialog shows it: m/min rounded half up to three decimals.
double ShownZSpeed(double speedMmPerS, bool speedInMmPerS);
// Dot interval of the other-parameters dialog: held to 0..1000 s.
double StoredDotIntervalS(double entered);

}  // namespace layer_entry
