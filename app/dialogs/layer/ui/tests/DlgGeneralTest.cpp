// The general settings page driven offscreen by control ids: what it shows on opening, the two tables
// through their row dialogs, the switches and the origin corner that the mirrors set.
#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include "DlgGeneral.h"
#include "GeneralSettingsRules.h"
#include "LayerDialogFixture.h"
#include "SpeedRowForms.h"

namespace {

using namespace general_settings;
using Rows = std::vector<std::vector<QString>>;

class DlgGeneralTest : public LayerDialogFixture {
  protected:
    void SetUp() override {
        LayerDialogFixture::SetUp();
        gGeneralSettings = GeneralSettings{};
        gGeneralSettings.speedLimits.RemoveAll();
        gGeneralSettings.speedLimitOn = 1;
        gOutputOptions = OutputOptions{};
        gOutputOptions.reverseIntervalOn = 1;
        gProcessCtrlSettings = ProcessCtrlSettings{};
    }
    void TearDown() override {
        gGeneralSettings = GeneralSettings{};
        gOutputOptions = OutputOptions{};
        gProcessCtrlSettings = ProcessCtrlSettings{};
        LayerDialogFixture::TearDown();
    }

    static Rows RowsOf(const QWidget& page, int listId) {
        const QTableWidget& list = Get<QTableWidget>(page, listId);
        Rows rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            rows.emplace_back();
            for (int column = 0; column < list.columnCount(); ++column) {
                rows.back().push_back(list.item(row, column)->text());
            }
        }
        return rows;
    }
    static QStringList Headings(const QWidget& page, int listId) {
        const QTableWidget& list = Get<QTableWidget>(page, listId);
        QStringList headings;
        for (int column = 0; column < list.columnCount(); ++column) {
            headings << list.horizontalHeaderItem(column)->text();
        }
        return headings;
    }

    // The row dialog that the action opens gets the texts typed into its edits, then OK (or Cancel).
    static void AnswerRowDialog(std::vector<std::pair<int, QString>> typed, bool ok,
                                const std::function<void()>& action) {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || answered) {
                return;
            }
            answered = true;
            for (const auto& [id, text] : typed) {
                Get<QLineEdit>(*dialog, id).setText(text);
            }
            Click(*dialog, ok ? dialogkit::kOkButton : dialogkit::kCancelButton);
        });
        poll.start(5);
        action();
        EXPECT_TRUE(answered);
    }
    void AddSpeedLimit(const QString& diameter, const QString& speed, bool ok = true) {
        AnswerRowDialog({{speed_tables::kDiameterEdit, diameter}, {speed_tables::kRowSpeedEdit, speed}}, ok,
                        [&] { Click(*page, kSpeedLimitAddButton); });
    }
    void DoubleClick(int listId, int row) {
        QTableWidget& list = Get<QTableWidget>(*page, listId);
        list.selectRow(row);
        emit list.cellDoubleClicked(row, 0);
    }

    std::unique_ptr<CDlgGeneral> page;
};

TEST_F(DlgGeneralTest, OpeningShowsTheRecordsAndCentresAHeadOutsideTheGrid) {
    gGeneralSettings.laserHeadPosition = 9;
    gGeneralSettings.xMirror = 1;
    gGeneralSettings.yMirror = 0;
    gGeneralSettings.speedLimits.AddTail({2, 100});
    gOutputOptions.reverseIntervals.AddTail({100, 0.25, 0.5});
    gFileParaSettings.velocityUnit = 0;
    manager->originCorner = 0;
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);

    EXPECT_TRUE(Get<QRadioButton>(*page, kFirstHeadRadio + 4).isChecked());
    EXPECT_EQ(gGeneralSettings.laserHeadPosition, 4);
    EXPECT_TRUE(Get<QCheckBox>(*page, kXMirrorCheck).isChecked());
    EXPECT_FALSE(Get<QCheckBox>(*page, kYMirrorCheck).isChecked());
    EXPECT_EQ(manager->originCorner, 2);
    EXPECT_EQ(Headings(*page, kSpeedLimitList), (QStringList{"Diameter(mm)", "Speed(m/min)"}));
    EXPECT_EQ(Headings(*page, kReverseIntervalList),
              (QStringList{"Speed(m/min)", "Reverse interval(mm)", "Offset repay(mm)"}));
    EXPECT_EQ(RowsOf(*page, kSpeedLimitList), (Rows{{"2.000", "6.000"}}));
    EXPECT_EQ(RowsOf(*page, kReverseIntervalList), (Rows{{"6.000", "0.250", "0.500"}}));
    EXPECT_EQ(CDlgGeneral::SelectedRow(Get<QTableWidget>(*page, kSpeedLimitList)), 0);
    for (const int hidden : {kDualHeadCheck, kHeadDistanceLabel, kHeadDistanceEdit}) {
        EXPECT_TRUE(Get<QWidget>(*page, hidden).isHidden()) << hidden;
    }
}

TEST_F(DlgGeneralTest, TheSameDiameterTwiceLeavesOneRowWithTheLaterSpeed) {
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    AddSpeedLimit("5", "20");
    AddSpeedLimit("5", "30");
    AddSpeedLimit("-1", "40");
    AddSpeedLimit("9", "50", false);
    EXPECT_EQ(RowsOf(*page, kSpeedLimitList), (Rows{{"5.000", "30.000"}}));
    ASSERT_EQ(gGeneralSettings.speedLimits.GetCount(), 1);
    EXPECT_DOUBLE_EQ(gGeneralSettings.speedLimits.head->next->value.speedMmPerS, 30);
}

TEST_F(DlgGeneralTest, EditingARowsDiameterLeavesOneRow) {
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    AddSpeedLimit("2", "10");
    AddSpeedLimit("5", "20");
    AnswerRowDialog({{speed_tables::kDiameterEdit, "6"}}, true, [&] { DoubleClick(kSpeedLimitList, 1); });
    EXPECT_EQ(RowsOf(*page, kSpeedLimitList), (Rows{{"2.000", "10.000"}, {"6.000", "20.000"}}));
    EXPECT_EQ(CDlgGeneral::SelectedRow(Get<QTableWidget>(*page, kSpeedLimitList)), 1);
}

TEST_F(DlgGeneralTest, SpeedsAreEnteredInMetresPerMinute) {
    gFileParaSettings.velocityUnit = 0;
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    AddSpeedLimit("5", "6");
    EXPECT_EQ(RowsOf(*page, kSpeedLimitList), (Rows{{"5.000", "6.000"}}));
    EXPECT_DOUBLE_EQ(gGeneralSettings.speedLimits.head->next->value.speedMmPerS, 100.0);

    AnswerRowDialog({{speed_tables::kRowSpeedEdit, "12"},
                     {speed_tables::kReverseIntervalEdit, "0.3"},
                     {speed_tables::kOffsetRepayEdit, "0.1"}},
                    true, [&] { Click(*page, kReverseIntervalAddButton); });
    EXPECT_EQ(RowsOf(*page, kReverseIntervalList), (Rows{{"12.000", "0.300", "0.100"}}));
    EXPECT_DOUBLE_EQ(gOutputOptions.reverseIntervals.head->next->value.speedMmPerS, 200.0);
}

TEST_F(DlgGeneralTest, DeletingTheLastOfThreeSelectsTheNewLastRow) {
    for (const double speed : {100.0, 200.0, 300.0}) {
        gOutputOptions.reverseIntervals.AddTail({speed, 0.1, 0.0});
    }
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    QTableWidget& list = Get<QTableWidget>(*page, kReverseIntervalList);
    list.selectRow(2);
    Click(*page, kReverseIntervalDeleteButton);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(CDlgGeneral::SelectedRow(list), 1);
    EXPECT_EQ(gOutputOptions.reverseIntervals.GetCount(), 2);
}

TEST_F(DlgGeneralTest, ClearingASwitchGreysItsTableAndKeepsTheRows) {
    gGeneralSettings.speedLimits.AddTail({2, 100});
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    Get<QCheckBox>(*page, kSpeedLimitCheck).click();
    EXPECT_EQ(gGeneralSettings.speedLimitOn, 0u);
    for (const int id : {kSpeedLimitList, kSpeedLimitAddButton, kSpeedLimitDeleteButton}) {
        EXPECT_FALSE(Get<QWidget>(*page, id).isEnabled()) << id;
    }
    EXPECT_TRUE(Get<QWidget>(*page, kReverseIntervalList).isEnabled());
    EXPECT_EQ(gGeneralSettings.speedLimits.GetCount(), 1);
}

TEST_F(DlgGeneralTest, ClicksWriteIntoTheRecordsAtOnce) {
    gGeneralSettings.xMirror = 0;
    gGeneralSettings.yMirror = 0;
    page = std::make_unique<CDlgGeneral>(nullptr, *manager);
    EXPECT_EQ(manager->originCorner, 3);
    Get<QCheckBox>(*page, kXMirrorCheck).click();
    EXPECT_EQ(gGeneralSettings.xMirror, 1u);
    EXPECT_EQ(manager->originCorner, 2);
    Get<QRadioButton>(*page, kFirstHeadRadio + 7).click();
    EXPECT_EQ(gGeneralSettings.laserHeadPosition, 7);
    Get<QCheckBox>(*page, kAbsoluteCheck).click();
    EXPECT_EQ(gProcessCtrlSettings.absoluteCoordinate, 1u);
}

}  // namespace
