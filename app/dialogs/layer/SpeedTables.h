// The two tables of the general settings page, as its Add, Edit and Delete buttons change them: the
// small-circle speed limits (keyed by diameter) and the scanning reverse intervals (keyed by speed).
// Each table stays ascending by its key with no key twice; speeds are entered in the unit the windows
// show and stored in mm/s.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "DbList.h"
#include "SettingsRows.h"

namespace speed_tables {

// The speed as shown for the speed-unit flag (0 m/min, any other value mm/s), and back.
double ShownSpeed(double speedMmPerS, std::uint16_t velocityUnit);
double StoredSpeedMmPerS(double shownSpeed, std::uint16_t velocityUnit);
// A heading followed by the unit: "Speed(m/min)" or "Speed(mm/s)".
std::string WithSpeedUnit(const std::string& heading, std::uint16_t velocityUnit);
// A cell of either table.
std::string CellText(double value);

// Whether the index names a row of a table of that many rows.
inline bool IsRow(int index, int rowCount) {
    return index >= 0 && index < rowCount;
}

// Add and Edit give the row to select afterwards (the one holding the entered key), or nothing when the
// entry was ignored and the table left as it was. Edit replaces the edited row: a changed key does not
// leave the old row behind. A key that another row already holds takes the entered values into that row.
//
// Speed limits: a diameter or a speed of 0 or less is ignored.
std::optional<int> AddSpeedLimit(CDbList<SpeedLimitRow>& rows, const SpeedLimitRow& entered);
std::optional<int> EditSpeedLimit(CDbList<SpeedLimitRow>& rows, int editedRow, const SpeedLimitRow& entered);
// Reverse intervals: a speed of 0 or less is ignored.
std::optional<int> AddReverseInterval(CDbList<ReverseIntervalRow>& rows, const ReverseIntervalRow& entered);
std::optional<int> EditReverseInterval(CDbList<ReverseIntervalRow>& rows, int editedRow,
                                       const ReverseIntervalRow& entered);

// Deletes the row and gives the row to select afterwards: the same position, the new last row when the
// last was deleted, none (-1) when the table is empty. An index that names no row deletes nothing and
// selects the first row, where there is one.
int DeleteSpeedLimit(CDbList<SpeedLimitRow>& rows, int row);
int DeleteReverseInterval(CDbList<ReverseIntervalRow>& rows, int row);

}  // namespace speed_tables
