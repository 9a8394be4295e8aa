// The headless half of the docking panel's output page: which settings field each of its edits stores
// into, the range it is held to when the edit is left, what the page enables, and the test speed that
// the rotary test turn runs at. The page writes into the settings records at once; there is no copy.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FormProblem.h"

struct GeneralSettings;
struct OptimSettings;
struct OutputOptions;

namespace output_opt {

inline constexpr int kRotaryCheck = 1000;
inline constexpr int kRotaryDiameterEdit = 1001;
inline constexpr int kCirclePulseEdit = 1002;
inline constexpr int kRepayCheck = 1005;
inline constexpr int kLaserOnRepayEdit = 1006;
inline constexpr int kLaserOffRepayEdit = 1007;
inline constexpr int kStartEnergyEdit = 1008;
inline constexpr int kBacklashCheck = 1009;
inline constexpr int kTestSpeedEdit = 1014;
inline constexpr int kTestButton = 1015;
inline constexpr int kHelpButton = 1058;
inline constexpr int kFeedingCountEdit = 1091;
inline constexpr int kFeedDistanceEdit = 1092;
inline constexpr int kFeedingCheck = 1093;
inline constexpr int kOffsetXEdit = 1101;
inline constexpr int kOffsetYEdit = 1103;
inline constexpr int kOffsetGroup = 1104;
inline constexpr int kLaser2OffsetCheck = 1139;

// The records the page edits, borrowed for a call.
struct OutputOptRecords {
    OutputOptions& output;
    GeneralSettings& general;
    OptimSettings& optim;
};

// Every edit that stores into a settings field (all but the test speed), in the page's order.
std::span<const int> SettingsEdits();

// The edit's text for its field as the records hold it now.
std::string ShowEdit(int editId, const OutputOptRecords& records);
// Leaving the edit: the number typed, held to the field's range, is stored into the field, and the text
// the edit shows afterwards is returned. Text without a number keeps the stored value. Only the edit
// left is read, so a value out of range in one edit never holds up the others.
std::string LeaveEdit(int editId, std::string_view text, const OutputOptRecords& records);
// Brings every field that the page edits into the page's range, in the records themselves: a value that
// came from "config" out of range (even in an edit nobody sees) is shown and used as its nearest bound.
void HoldStoredValues(const OutputOptRecords& records);

// Which edits and buttons are enabled: feeding's two edits by feeding, the rotary block by rotary
// engraving, the hidden repay edits by their switch, and the offset edits by the laser 2 switch unless
// the offset is the pen's (then always).
dialogkit::FormEnabling Enabling(const OutputOptRecords& records, bool penMode);

// The test turn's speed, mm/s: the size of the number typed, at most 1000, cut to one decimal; below
// 0.1 (a controller would not move at all) it is 10.
double EnteredTestSpeed(std::string_view text);
std::string ShowTestSpeed(double speedMmPerS);
inline constexpr double kStartTestSpeedMmPerS = 50.0;

}  // namespace output_opt
