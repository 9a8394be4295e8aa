// The three pages of the vendor parameter dialog as tables: each edit's control, the field of the
// global vendor record it edits and its typing rule; the drop-down lists with their fields; and which
// laser controls the laser configuration leaves enabled. The pages edit the record in place.
#pragma once

#include "FormProblem.h"
#include "MachineParaRecords.h"
#include "TypedEntry.h"

#include <array>
#include <cstdint>

namespace axis_page {

// Control ids of the axis page.
inline constexpr int kStepLengthEdit = 1201;
inline constexpr int kBreadthEdit = 1202;
inline constexpr int kHomeOffsetEdit = 1203;
inline constexpr int kJumpOffSpeedEdit = 1204;
inline constexpr int kMaxSpeedEdit = 1205;
inline constexpr int kMaxAccEdit = 1206;
inline constexpr int kEstopAccEdit = 1207;
inline constexpr int kKeyJumpOffSpeedEdit = 1208;
inline constexpr int kKeyAccEdit = 1209;

using AxisDoubles = double (CVendorPara::*)[CVendorPara::kAxisCount];
using AxisInts = std::int32_t (CVendorPara::*)[CVendorPara::kAxisCount];

struct Edit {
    int controlId;
    const char* labelKey;  // section "AxisParaDlg"
    AxisDoubles field;
    TypedRule rule;
};
// In the order the page shows them.
extern const std::array<Edit, 9> kEdits;

}  // namespace axis_page

namespace laser_page {

inline constexpr int kAttenuationEdit = 1301;
inline constexpr int kLaser1Check = 1302;
inline constexpr int kLaser2Check = 1303;
// Per laser: the control of laser 1, laser 2's is kLaser2Offset above it.
inline constexpr int kMinPowerEdit = 1310;
inline constexpr int kMaxPowerEdit = 1311;
inline constexpr int kFrequencyEdit = 1312;
inline constexpr int kPreIgnitionFrequencyEdit = 1313;
inline constexpr int kPreIgnitionPulseEdit = 1314;
inline constexpr int kWaterProtectCheck = 1315;
inline constexpr int kLaser2Offset = 10;

struct Edit {
    int controlId;
    double CVendorPara::*field;
    TypedRule rule;  // its decimals are those after an edit; a refresh shows one decimal throughout
};
inline constexpr int kRefreshDecimals = 1;
// The attenuation, then per laser the row of each value, laser 1 before laser 2.
extern const std::array<Edit, 11> kEdits;

// Which laser controls may be changed for the record's tube configuration, laser type and enables:
// the two enable checks and every per-laser control. Values of disabled controls stay as they are.
dialogkit::FormEnabling UpdateEnables(const CVendorPara& record);

}  // namespace laser_page

namespace other_page {

inline constexpr int kPowerOffDelayEdit = 1401;
extern const TypedRule kPowerOffDelayRule;

}  // namespace other_page
