// The headless half of the general settings page: what opening it mends in the records, what a mirror
// switch changes besides its flag, and which table controls are enabled. Like every settings page it
// writes into the records at once; the two tables' edits are in SpeedTables.h.
#pragma once

#include <cstdint>

#include "FormProblem.h"

class CCadMgr;
struct GeneralSettings;
struct OutputOptions;

namespace general_settings {

inline constexpr int kSpeedLimitList = 1002;
inline constexpr int kSpeedLimitAddButton = 1000;
inline constexpr int kSpeedLimitDeleteButton = 1001;
inline constexpr int kReverseIntervalList = 1079;
inline constexpr int kReverseIntervalAddButton = 1080;
inline constexpr int kReverseIntervalDeleteButton = 1081;
inline constexpr int kXMirrorCheck = 1126;
inline constexpr int kYMirrorCheck = 1127;
inline constexpr int kFirstHeadRadio = 1117;  // 1117..1125: the laser-head positions 0..8
inline constexpr int kAbsoluteCheck = 1032;
inline constexpr int kDualHeadCheck = 1031;
inline constexpr int kHeadDistanceLabel = 1170;
inline constexpr int kHeadDistanceEdit = 1171;
inline constexpr int kSpeedLimitCheck = 1166;
inline constexpr int kReverseIntervalCheck = 1149;

enum class Axis { kX, kY };

// Opening: a laser-head position outside the grid becomes the centre, and the drawing's origin corner
// follows the mirror switches.
void OpenGeneralPage(GeneralSettings& general, CCadMgr& drawing);
// A mirror switch turns its flag over; the origin corner follows, and the drawing moves as a whole to
// read the same X and Y from the origin at its new corner, as a document drawn for another corner does
// when it opens (MoveOriginKeepingPlace). Nothing is reported: System Setting reports the change once,
// as it closes.
void ToggleMirror(Axis axis, GeneralSettings& general, CCadMgr& drawing);
// Each table's list and buttons by its switch.
dialogkit::FormEnabling Enabling(const GeneralSettings& general, const OutputOptions& output);

}  // namespace general_settings
