// The general page's two tables as Add, Edit and Delete leave them: sorted, one row per key, an edited
// row replaced rather than kept beside its new self, and the row selected afterwards.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "SpeedTables.h"

namespace {

using namespace speed_tables;
using Pairs = std::vector<std::pair<double, double>>;

CDbList<SpeedLimitRow> SpeedLimits(std::initializer_list<SpeedLimitRow> rows) {
    CDbList<SpeedLimitRow> table;
    for (const SpeedLimitRow& row : rows) {
        table.AddTail(row);
    }
    return table;
}

Pairs RowsOf(const CDbList<SpeedLimitRow>& table) {
    Pairs rows;
    for (const SpeedLimitRow& row : table) {
        rows.emplace_back(row.diameterMm, row.speedMmPerS);
    }
    return rows;
}

std::vector<double> SpeedsOf(const CDbList<ReverseIntervalRow>& table) {
    std::vector<double> speeds;
    for (const ReverseIntervalRow& row : table) {
        speeds.push_back(row.speedMmPerS);
    }
    return speeds;
}

struct AddCase {
    const char* name;
    std::vector<SpeedLimitRow> entries;
    Pairs rows;
    std::optional<int> lastSelected;
};

TEST(SpeedTablesTest, AddingSpeedLimitsKeepsOneSortedRowPerDiameter) {
    const AddCase cases[] = {
        {"same diameter twice keeps the later speed", {{5, 20}, {5, 30}}, {{5, 30}}, 0},
        {"smaller diameter goes first", {{8, 40}, {2, 10}}, {{2, 10}, {8, 40}}, 0},
        {"diameter -1 is ignored", {{4, 10}, {-1, 50}}, {{4, 10}}, std::nullopt},
        {"diameter 0 is ignored", {{0, 50}}, {}, std::nullopt},
        {"speed 0 is ignored", {{3, 0}}, {}, std::nullopt},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDbList<SpeedLimitRow> table;
        std::optional<int> selected;
        for (const SpeedLimitRow& entry : c.entries) {
            selected = AddSpeedLimit(table, entry);
        }
        EXPECT_EQ(RowsOf(table), c.rows);
        EXPECT_EQ(selected, c.lastSelected);
    }
}

// Changing a row's diameter once left both the old and the new row in the table.
TEST(SpeedTablesTest, EditingADiameterReplacesTheRowInsteadOfAddingOne) {
    CDbList<SpeedLimitRow> table = SpeedLimits({{2, 10}, {5, 20}, {9, 30}});
    EXPECT_EQ(EditSpeedLimit(table, 1, {6, 25}), 1);
    EXPECT_EQ(RowsOf(table), (Pairs{{2, 10}, {6, 25}, {9, 30}}));

    // Onto a diameter that another row holds: that row takes the speed, the edited one goes.
    EXPECT_EQ(EditSpeedLimit(table, 0, {9, 12}), 1);
    EXPECT_EQ(RowsOf(table), (Pairs{{6, 25}, {9, 12}}));

    // Past the largest diameter: the row moves to the end.
    EXPECT_EQ(EditSpeedLimit(table, 0, {20, 25}), 1);
    EXPECT_EQ(RowsOf(table), (Pairs{{9, 12}, {20, 25}}));
}

TEST(SpeedTablesTest, AnIgnoredEditLeavesTheTableAlone) {
    CDbList<SpeedLimitRow> table = SpeedLimits({{5, 20}});
    for (const SpeedLimitRow entry : {SpeedLimitRow{5, 0}, SpeedLimitRow{5, -3}, SpeedLimitRow{-1, 20}}) {
        EXPECT_EQ(EditSpeedLimit(table, 0, entry), std::nullopt);
    }
    EXPECT_EQ(EditSpeedLimit(table, 3, {6, 20}), std::nullopt);
    EXPECT_EQ(RowsOf(table), (Pairs{{5, 20}}));
}

TEST(SpeedTablesTest, DeletingSelectsTheSamePositionOrTheNewLastRow) {
    struct Case {
        const char* name;
        int rowCount;
        int deleted;
        int selected;
        int rowsLeft;
    };
    const Case cases[] = {
        {"last of three", 3, 2, 1, 2}, {"middle of three", 3, 1, 1, 2}, {"first of three", 3, 0, 0, 2},
        {"the only row", 1, 0, -1, 0}, {"no row chosen", 3, -1, 0, 3},  {"past the end", 3, 3, 0, 3},
        {"empty table", 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDbList<SpeedLimitRow> table;
        for (int row = 0; row < c.rowCount; ++row) {
            table.AddTail({row + 1.0, 10.0});
        }
        EXPECT_EQ(DeleteSpeedLimit(table, c.deleted), c.selected);
        EXPECT_EQ(table.GetCount(), c.rowsLeft);
        EXPECT_EQ(table.count, c.rowsLeft);
    }
}

TEST(SpeedTablesTest, ReverseIntervalsAreKeyedBySpeed) {
    CDbList<ReverseIntervalRow> table;
    EXPECT_EQ(AddReverseInterval(table, {200, 0.5, 0.1}), 0);
    EXPECT_EQ(AddReverseInterval(table, {100, 0.3, 0.2}), 0);
    EXPECT_EQ(AddReverseInterval(table, {200, 0.7, 0.4}), 1);
    EXPECT_EQ(AddReverseInterval(table, {0, 1, 1}), std::nullopt);
    EXPECT_EQ(SpeedsOf(table), (std::vector<double>{100, 200}));
    EXPECT_DOUBLE_EQ(table.head->prev->value.reverseIntervalMm, 0.7);
    EXPECT_DOUBLE_EQ(table.head->prev->value.offsetRepayMm, 0.4);

    EXPECT_EQ(EditReverseInterval(table, 0, {300, 0.9, 0.0}), 1);
    EXPECT_EQ(SpeedsOf(table), (std::vector<double>{200, 300}));
    EXPECT_EQ(EditReverseInterval(table, 0, {-5, 0.9, 0.0}), std::nullopt);
    EXPECT_EQ(DeleteReverseInterval(table, 1), 0);
    EXPECT_EQ(SpeedsOf(table), (std::vector<double>{200}));
}

TEST(SpeedTablesTest, SpeedsShowAndEnterInTheChosenUnit) {
    constexpr std::uint16_t kMetresPerMinute = 0;
    constexpr std::uint16_t kMillimetresPerSecond = 1;
    EXPECT_EQ(CellText(ShownSpeed(100, kMetresPerMinute)), "6.000");
    EXPECT_DOUBLE_EQ(StoredSpeedMmPerS(6, kMetresPerMinute), 100.0);
    EXPECT_EQ(CellText(ShownSpeed(100, kMillimetresPerSecond)), "100.000");
    EXPECT_DOUBLE_EQ(StoredSpeedMmPerS(6, kMillimetresPerSecond), 6.0);
    EXPECT_EQ(WithSpeedUnit("Speed", kMetresPerMinute), "Speed(m/min)");
    EXPECT_EQ(WithSpeedUnit("Speed", kMillimetresPerSecond), "Speed(mm/s)");

    // An entry in m/min lands on the row shown with it.
    CDbList<SpeedLimitRow> table;
    ASSERT_EQ(AddSpeedLimit(table, {5, StoredSpeedMmPerS(6, kMetresPerMinute)}), 0);
    EXPECT_EQ(CellText(ShownSpeed(table.head->next->value.speedMmPerS, kMetresPerMinute)), "6.000");
}

}  // namespace
