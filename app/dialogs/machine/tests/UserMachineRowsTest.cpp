// The user machine page's rows without a window: the groups the list shows, how values are written and
// taken back, and the cut mode presets.
#include "LanguageTexts.h"
#include "SettingsGlobals.h"
#include "UserMachineRows.h"

#include <gtest/gtest.h>

namespace {

class UserMachineRowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
    }
    static const UserRow& Row(int number) { return UserMachineRows()[static_cast<std::size_t>(number)]; }
    CUserPara record;
};

TEST_F(UserMachineRowsTest, ListedRowsStandInFiveGroups) {
    struct Group {
        std::int32_t group;
        int rows;  // with its header
    };
    std::vector<Group> groups;
    for (int number = 0; number < kListedUserRows; ++number) {
        if (Row(number).kind == UserRowKind::kHeader) {
            groups.push_back({Row(number).group, 0});
        }
        ASSERT_FALSE(groups.empty());
        EXPECT_EQ(Row(number).group, groups.back().group) << number;
        ++groups.back().rows;
    }
    const std::vector<std::pair<std::int32_t, int>> expected = {{0, 11}, {1, 8}, {3, 6}, {4, 3}, {5, 8}};
    ASSERT_EQ(groups.size(), expected.size());
    for (std::size_t at = 0; at < groups.size(); ++at) {
        EXPECT_EQ(groups[at].group, expected[at].first);
        EXPECT_EQ(groups[at].rows, expected[at].second);
    }
    EXPECT_EQ(UserRowName(Row(kKeySettingRow)), "Key setting");
    EXPECT_EQ(UserRowName(Row(37)), "Progressive feeding repay(mm)");
}

TEST_F(UserMachineRowsTest, TypedTextsAreTakenBackWithinTheirLimits) {
    struct Case {
        int row;
        const char* typed;
        const char* shownAfterRefill;
    };
    const Case cases[] = {
        {7, "2", "2"},       {7, "250", "200"},      {7, "-5", "0"},        {7, "abc", "0"},
        {34, "-3", "0.000"}, {35, "1.5", "1.000"},   {1, "123.4567", "123.457"},
        {32, "12.9", "12"},  {18, "1e999", "80.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CUserPara edited;
        TakeUserRowText(Row(c.row), c.typed, edited);
        EXPECT_EQ(UserRowValueText(Row(c.row), edited), c.shownAfterRefill);
    }
}

// The spot size and the speeds stay within what the settings files accept, so that a typed value never
// makes the next start refuse "upara".
TEST_F(UserMachineRowsTest, TypedValueOutsideTheRecordsRangeIsClampedInto) {
    CUserPara edited;
    TakeUserRowText(Row(18), "5", edited);
    TakeUserRowText(Row(1), "-20", edited);
    EXPECT_TRUE(edited.InRange());
}

TEST_F(UserMachineRowsTest, ChoicesShowAndTakeBackTheirTexts) {
    record.frameMode = 7;
    EXPECT_EQ(UserRowValueText(Row(26), record), "Close laser");
    TakeUserRowText(Row(26), "Corner Dot", record);
    EXPECT_EQ(record.frameMode, 2);
    record.homeAtPowerOn[0] = 5;
    EXPECT_EQ(UserRowValueText(Row(21), record), "Yes");
    record.scanMode = 5;
    EXPECT_EQ(UserRowValueText(Row(17), record), "Common Mode");
    TakeUserRowText(Row(30), "Not return", record);
    EXPECT_EQ(record.returnPosition, 2);
    TakeUserRowText(Row(30), "nonsense", record);
    EXPECT_EQ(record.returnPosition, 0);
    EXPECT_EQ(UserRowOptions(Row(26)), "Close laser|Open laser|Corner Dot|");
}

TEST_F(UserMachineRowsTest, ChoiceInAnotherLanguageIsTakenBack) {
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    TakeUserRowText(Row(29), GetLangText("DlgMachine", "1Y"), record);
    EXPECT_EQ(record.arrayMode, 1);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

TEST_F(UserMachineRowsTest, PresetsSetTheNineCuttingValuesOnly) {
    CUserPara before;
    before.scanAccXMmPerS2 = 1234.0;
    CUserPara edited = before;
    ApplyCutPreset(4, edited);
    EXPECT_EQ(UserRowValueText(Row(1), edited), "350.000");
    EXPECT_EQ(UserRowValueText(Row(7), edited), "100");
    EXPECT_EQ(edited.speedFactorPercent, 100);
    EXPECT_EQ(edited.scanAccXMmPerS2, 1234.0);
    struct Case {
        int index;
        double idleAcc;
    };
    for (const Case& c : {Case{0, 1500.0}, Case{-3, 1500.0}, Case{9, 2500.0}, Case{1, 2000.0}}) {
        ApplyCutPreset(c.index, edited);
        EXPECT_EQ(edited.idleAccMmPerS2, c.idleAcc) << c.index;
    }
}

}  // namespace
