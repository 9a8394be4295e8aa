// The general page's two tables; see the header.
#include "SpeedTables.h"

#include "FieldText.h"
#include "LayerEntryRules.h"

namespace speed_tables {

namespace {

constexpr int kCellDecimals = 3;

double Key(const SpeedLimitRow& row) {
    return row.diameterMm;
}
double Key(const ReverseIntervalRow& row) {
    return row.speedMmPerS;
}

// A row with the entered key takes the entered values; otherwise the row is added and the table sorted.
void Enter(CDbList<SpeedLimitRow>& rows, const SpeedLimitRow& entered) {
    AddSpeedLimitRow(rows, entered);
}
void Enter(CDbList<ReverseIntervalRow>& rows, const ReverseIntervalRow& entered) {
    for (ReverseIntervalRow& row : rows) {
        if (row.speedMmPerS == entered.speedMmPerS) {
            row = entered;
            return;
        }
    }
    rows.AddTail(entered);
    SortAscending(rows);
}

template <typename Row>
int IndexOfKey(const CDbList<Row>& rows, double key) {
    int index = 0;
    for (const Row& row : rows) {
        if (Key(row) == key) {
            return index;
        }
        ++index;
    }
    return -1;
}

// Leaves the cursor on the row at the index; the index names a row.
template <typename Row>
void MoveTo(CDbList<Row>& rows, int index) {
    rows.MoveFirst();
    for (int step = 0; step < index; ++step) {
        rows.MoveNext();
    }
}

template <typename Row>
void RemoveRow(CDbList<Row>& rows, int index) {
    MoveTo(rows, index);
    rows.RemoveCurrent();
}

template <typename Row>
std::optional<int> AddRow(CDbList<Row>& rows, const Row& entered) {
    Enter(rows, entered);
    return IndexOfKey(rows, Key(entered));
}

template <typename Row>
std::optional<int> EditRow(CDbList<Row>& rows, int editedRow, const Row& entered) {
    if (!IsRow(editedRow, rows.GetCount())) {
        return std::nullopt;
    }
    RemoveRow(rows, editedRow);
    return AddRow(rows, entered);
}

template <typename Row>
int DeleteRow(CDbList<Row>& rows, int row) {
    const int count = rows.GetCount();
    if (!IsRow(row, count)) {
        return count > 0 ? 0 : -1;
    }
    RemoveRow(rows, row);
    return row < count - 1 ? row : count - 2;
}

bool Accepted(const SpeedLimitRow& row) {
    return row.diameterMm > 0.0 && row.speedMmPerS > 0.0;
}
bool Accepted(const ReverseIntervalRow& row) {
    return row.speedMmPerS > 0.0;
}

}  // namespace

double ShownSpeed(double speedMmPerS, std::uint16_t velocityUnit) {
    return velocityUnit == 0 ? speedMmPerS * layer_entry::kMPerMinPerMmPerS : speedMmPerS;
}

double StoredSpeedMmPerS(double shownSpeed, std::uint16_t velocityUnit) {
    return velocityUnit == 0 ? shownSpeed * layer_entry::kMmPerSPerMPerMin : shownSpeed;
}

std::string WithSpeedUnit(const std::string& heading, std::uint16_t velocityUnit) {
    return heading + (velocityUnit == 0 ? "(m/min)" : "(mm/s)");
}

std::string CellText(double value) {
    return dialogkit::ShowFieldNumber(value, kCellDecimals);
}

std::optional<int> AddSpeedLimit(CDbList<SpeedLimitRow>& rows, const SpeedLimitRow& entered) {
    return Accepted(entered) ? AddRow(rows, entered) : std::nullopt;
}

std::optional<int> EditSpeedLimit(CDbList<SpeedLimitRow>& rows, int editedRow, const SpeedLimitRow& entered) {
    return Accepted(entered) ? EditRow(rows, editedRow, entered) : std::nullopt;
}

std::optional<int> AddReverseInterval(CDbList<ReverseIntervalRow>& rows, const ReverseIntervalRow& entered) {
    return Accepted(entered) ? AddRow(rows, entered) : std::nullopt;
}

std::optional<int> EditReverseInterval(CDbList<ReverseIntervalRow>& rows, int editedRow,
                                       const ReverseIntervalRow& entered) {
    return Accepted(entered) ? EditRow(rows, editedRow, entered) : std::nullopt;
}

int DeleteSpeedLimit(CDbList<SpeedLimitRow>& rows, int row) {
    return DeleteRow(rows, row);
}

int DeleteReverseInterval(CDbList<ReverseIntervalRow>& rows, int row) {
    return DeleteRow(rows, row);
}

}  // namespace speed_tables
