#include "DlgGeneral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CadMgr.h"
#include "DialogControls.h"
#include "GeneralSettingsRules.h"
#include "LayerPage.h"
#include "ReverseIntervalDlg.h"
#include "SettingsRecords.h"
#include "SmallCircleDlg.h"
#include "SpeedTables.h"
#include "WindowMessage.h"

namespace {

using namespace general_settings;
namespace tables = speed_tables;

QTableWidget* MakeTable(QWidget* parent, int id, int columns) {
    auto* table = new QTableWidget(0, columns, parent);
    platform::SetControlId(*table, id);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(true);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsMovable(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

void FillTable(QTableWidget& table, const std::vector<std::vector<double>>& rows, int selectedRow) {
    table.clearContents();
    table.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        const std::vector<double>& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            table.setItem(row, column,
                          new QTableWidgetItem(QString::fromStdString(
                              tables::CellText(cells[static_cast<std::size_t>(column)]))));
        }
    }
    if (tables::IsRow(selectedRow, table.rowCount())) {
        table.selectRow(selectedRow);
    } else {
        table.clearSelection();
    }
}

// A double click edits the selected row; without one it selects the first row and edits nothing.
std::optional<int> RowToEdit(QTableWidget& table) {
    const int selected = CDlgGeneral::SelectedRow(table);
    if (tables::IsRow(selected, table.rowCount())) {
        return selected;
    }
    if (table.rowCount() > 0) {
        table.selectRow(0);
    }
    return std::nullopt;
}

// Rows as the dialogs show them, in the speed unit of the windows, and back.
tables::SpeedLimitEntry ToEntry(const SpeedLimitRow& row, std::uint16_t unit) {
    return {row.diameterMm, tables::ShownSpeed(row.speedMmPerS, unit)};
}
SpeedLimitRow ToRow(const tables::SpeedLimitEntry& entry, std::uint16_t unit) {
    return {entry.diameterMm, tables::StoredSpeedMmPerS(entry.shownSpeed, unit)};
}
tables::ReverseIntervalEntry ToEntry(const ReverseIntervalRow& row, std::uint16_t unit) {
    return {tables::ShownSpeed(row.speedMmPerS, unit), row.reverseIntervalMm, row.offsetRepayMm};
}
ReverseIntervalRow ToRow(const tables::ReverseIntervalEntry& entry, std::uint16_t unit) {
    return {tables::StoredSpeedMmPerS(entry.shownSpeed, unit), entry.reverseIntervalMm, entry.offsetRepayMm};
}

// Runs a row dialog from the entry; its OK hands the typed row to the table edit, and a table that took it
// is shown again with the row the edit selects.
template <typename Dialog, typename Row, typename Entry, typename TableEdit>
void RunRowDialog(QWidget* parent, const Entry& start, CDbList<Row>& rows, TableEdit edit,
                  const std::function<void(int)>& show) {
    const std::uint16_t unit = gFileParaSettings.velocityUnit;
    Dialog dialog(parent, start, unit, [&](auto& form) {
        if (const std::optional<int> selected = edit(rows, ToRow(form.Edited(), unit))) {
            show(*selected);
        }
    });
    dialog.exec();
}

// Wide enough that every heading shows whole, the columns still sharing the width equally.
void FitHeadings(QTableWidget& table) {
    int widest = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        widest = std::max(widest, table.horizontalHeader()->sectionSizeHint(column));
    }
    table.setMinimumWidth(widest * table.columnCount() + table.verticalScrollBar()->sizeHint().width() +
                          2 * table.frameWidth());
}

QString SpeedHeading(std::string_view section, std::string_view key) {
    return QString::fromStdString(
        tables::WithSpeedUnit(LangText(section, key).toStdString(), gFileParaSettings.velocityUnit));
}

}  // namespace

CDlgGeneral::CDlgGeneral(QWidget* parent, CCadMgr& drawing) : DialogPage(parent), drawing_(drawing) {
    MakeControls();
    ConnectControls();
    // The focus that the page is given lands on its first control, as the keyboard expects.
    setFocusProxy(xMirror_);
    Refresh();
}

int CDlgGeneral::SelectedRow(const QTableWidget& list) {
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void CDlgGeneral::MakeControls() {
    auto* grid = new QGridLayout(this);
    mirrorGroup_ = dialogkit::MakeGroup(this, 1101, {});
    auto* mirrors = new QVBoxLayout(mirrorGroup_);
    xMirror_ = dialogkit::MakeCheck(mirrorGroup_, kXMirrorCheck, {});
    yMirror_ = dialogkit::MakeCheck(mirrorGroup_, kYMirrorCheck, {});
    mirrors->addWidget(xMirror_);
    mirrors->addWidget(yMirror_);
    grid->addWidget(mirrorGroup_, 0, 0);

    headGroup_ = dialogkit::MakeGroup(this, 1099, {});
    auto* heads = new QGridLayout(headGroup_);
    auto* exclusive = new QButtonGroup(headGroup_);
    for (int position = 0; position < static_cast<int>(headPositions_.size()); ++position) {
        QRadioButton* radio = dialogkit::MakeRadio(headGroup_, kFirstHeadRadio + position, {});
        headPositions_[static_cast<std::size_t>(position)] = radio;
        exclusive->addButton(radio, position);
        heads->addWidget(radio, position / 3, position % 3);
    }
    grid->addWidget(headGroup_, 0, 1);

    auto* placement = dialogkit::MakeGroup(this, 0, {});
    auto* placementRows = new QGridLayout(placement);
    dualHead_ = dialogkit::MakeCheck(placement, kDualHeadCheck, {});
    absolute_ = dialogkit::MakeCheck(placement, kAbsoluteCheck, {});
    headDistanceLabel_ = dialogkit::MakeLabel(placement, kHeadDistanceLabel, {});
    headDistance_ = dialogkit::MakeEdit(placement, kHeadDistanceEdit);
    placementRows->addWidget(dualHead_, 0, 0, 1, 2);
    placementRows->addWidget(absolute_, 1, 0, 1, 2);
    placementRows->addWidget(headDistanceLabel_, 2, 0);
    placementRows->addWidget(headDistance_, 2, 1);
    grid->addWidget(placement, 0, 2);
    // Two heads laid out side by side are a machine this program does not drive; the values are kept.
    for (QWidget* hidden : std::initializer_list<QWidget*>{dualHead_, headDistanceLabel_, headDistance_}) {
        hidden->hide();
    }
    MakeTableGroups();
}

void CDlgGeneral::MakeTableGroups() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* limits = dialogkit::MakeGroup(this, 0, {});
    auto* limitRows = new QGridLayout(limits);
    speedLimitOn_ = dialogkit::MakeCheck(limits, kSpeedLimitCheck, {});
    speedLimits_ = MakeTable(limits, kSpeedLimitList, 2);
    speedLimitAdd_ = dialogkit::MakeButton(limits, kSpeedLimitAddButton, {});
    speedLimitDelete_ = dialogkit::MakeButton(limits, kSpeedLimitDeleteButton, {});
    limitRows->addWidget(speedLimitOn_, 0, 0, 1, 2);
    limitRows->addWidget(speedLimits_, 1, 0, 1, 2);
    limitRows->addWidget(speedLimitAdd_, 2, 0);
    limitRows->addWidget(speedLimitDelete_, 2, 1);
    grid->addWidget(limits, 1, 0, 1, 1);

    auto* intervals = dialogkit::MakeGroup(this, 0, {});
    auto* intervalRows = new QGridLayout(intervals);
    reverseIntervalOn_ = dialogkit::MakeCheck(intervals, kReverseIntervalCheck, {});
    reverseIntervals_ = MakeTable(intervals, kReverseIntervalList, 3);
    reverseIntervalAdd_ = dialogkit::MakeButton(intervals, kReverseIntervalAddButton, {});
    reverseIntervalDelete_ = dialogkit::MakeButton(intervals, kReverseIntervalDeleteButton, {});
    intervalRows->addWidget(reverseIntervalOn_, 0, 0, 1, 2);
    intervalRows->addWidget(reverseIntervals_, 1, 0, 1, 2);
    intervalRows->addWidget(reverseIntervalAdd_, 2, 0);
    intervalRows->addWidget(reverseIntervalDelete_, 2, 1);
    grid->addWidget(intervals, 1, 1, 1, 2);
}

void CDlgGeneral::ConnectControls() {
    connect(xMirror_, &QCheckBox::clicked, this, [this] {
        ToggleMirror(Axis::kX, gGeneralSettings, drawing_);
        xMirror_->setChecked(gGeneralSettings.xMirror != 0);
    });
    connect(yMirror_, &QCheckBox::clicked, this, [this] {
        ToggleMirror(Axis::kY, gGeneralSettings, drawing_);
        yMirror_->setChecked(gGeneralSettings.yMirror != 0);
    });
    for (int position = 0; position < static_cast<int>(headPositions_.size()); ++position) {
        connect(headPositions_[static_cast<std::size_t>(position)], &QRadioButton::clicked, this,
                [position] { gGeneralSettings.laserHeadPosition = static_cast<std::uint16_t>(position); });
    }
    connect(absolute_, &QCheckBox::clicked, this,
            [](bool checked) { gProcessCtrlSettings.absoluteCoordinate = checked ? 1 : 0; });
    connect(speedLimitOn_, &QCheckBox::clicked, this, [this](bool checked) {
        gGeneralSettings.speedLimitOn = checked ? 1 : 0;
        ShowEnabling();
    });
    connect(reverseIntervalOn_, &QCheckBox::clicked, this, [this](bool checked) {
        gOutputOptions.reverseIntervalOn = checked ? 1 : 0;
        ShowEnabling();
    });
    connect(speedLimitAdd_, &QPushButton::clicked, this, &CDlgGeneral::AddSpeedLimit);
    connect(speedLimitDelete_, &QPushButton::clicked, this, &CDlgGeneral::DeleteSpeedLimit);
    connect(speedLimits_, &QTableWidget::cellDoubleClicked, this, &CDlgGeneral::EditSpeedLimit);
    connect(reverseIntervalAdd_, &QPushButton::clicked, this, &CDlgGeneral::AddReverseInterval);
    connect(reverseIntervalDelete_, &QPushButton::clicked, this, &CDlgGeneral::DeleteReverseInterval);
    connect(reverseIntervals_, &QTableWidget::cellDoubleClicked, this, &CDlgGeneral::EditReverseInterval);
}

void CDlgGeneral::Refresh() {
    SetTexts();
    ShowRecords();
}

void CDlgGeneral::SetTexts() {
    mirrorGroup_->setTitle(LangText("DlgGeneral", "1"));
    xMirror_->setText(LangText("DlgGeneral", "2"));
    yMirror_->setText(LangText("DlgGeneral", "3"));
    headGroup_->setTitle(LangText("DlgGeneral", "4"));
    absolute_->setText(LangText("WorkPlatDlg", "Q"));
    dualHead_->setText(LangText("WorkPlatDlg", "L"));
    headDistanceLabel_->setText(LangText("WorkPlatDlg", "1C"));
    speedLimitOn_->setText(LangText("DlgGeneral", "9"));
    speedLimits_->setHorizontalHeaderLabels({LangText("DlgGeneral", "C"), SpeedHeading("DlgGeneral", "D")});
    speedLimitAdd_->setText(LangText("DlgGeneral", "A"));
    speedLimitDelete_->setText(LangText("DlgGeneral", "B"));
    reverseIntervalOn_->setText(LangText("DlgLaserOpt", "5"));
    reverseIntervals_->setHorizontalHeaderLabels(
        {SpeedHeading("DlgLaserOpt", "8"), LangText("DlgLaserOpt", "9"), LangText("DlgLaserOpt", "O")});
    FitHeadings(*speedLimits_);
    FitHeadings(*reverseIntervals_);
    reverseIntervalAdd_->setText(LangText("DlgLaserOpt", "6"));
    reverseIntervalDelete_->setText(LangText("DlgLaserOpt", "7"));
}

void CDlgGeneral::ShowRecords() {
    OpenGeneralPage(gGeneralSettings, drawing_);
    xMirror_->setChecked(gGeneralSettings.xMirror != 0);
    yMirror_->setChecked(gGeneralSettings.yMirror != 0);
    headPositions_[gGeneralSettings.laserHeadPosition]->setChecked(true);
    dualHead_->setChecked(gProcessCtrlSettings.dualHeadAutoLayout != 0);
    absolute_->setChecked(gProcessCtrlSettings.absoluteCoordinate != 0);
    headDistance_->setText(QString::fromStdString(tables::CellText(gProcessCtrlSettings.headDistanceMm)));
    FillSpeedLimits(0);
    FillReverseIntervals(0);
    speedLimitOn_->setChecked(gGeneralSettings.speedLimitOn != 0);
    reverseIntervalOn_->setChecked(gOutputOptions.reverseIntervalOn != 0);
    ShowEnabling();
}

void CDlgGeneral::ShowEnabling() {
    for (const dialogkit::ControlState& state : Enabling(gGeneralSettings, gOutputOptions)) {
        if (QWidget* control = dialogkit::Find<QWidget>(*this, state.controlId)) {
            control->setEnabled(state.enabled);
        }
    }
    const bool dualHead = gProcessCtrlSettings.dualHeadAutoLayout != 0;
    headDistanceLabel_->setEnabled(dualHead);
    headDistance_->setEnabled(dualHead);
}

void CDlgGeneral::FillSpeedLimits(int selectedRow) {
    std::vector<std::vector<double>> rows;
    for (const SpeedLimitRow& row : gGeneralSettings.speedLimits) {
        rows.push_back({row.diameterMm, tables::ShownSpeed(row.speedMmPerS, gFileParaSettings.velocityUnit)});
    }
    FillTable(*speedLimits_, rows, selectedRow);
}

void CDlgGeneral::FillReverseIntervals(int selectedRow) {
    std::vector<std::vector<double>> rows;
    for (const ReverseIntervalRow& row : gOutputOptions.reverseIntervals) {
        rows.push_back({tables::ShownSpeed(row.speedMmPerS, gFileParaSettings.velocityUnit),
                        row.reverseIntervalMm, row.offsetRepayMm});
    }
    FillTable(*reverseIntervals_, rows, selectedRow);
}

void CDlgGeneral::AddSpeedLimit() {
    RunRowDialog<CSmallCircleDlg>(this, tables::SpeedLimitEntry{}, gGeneralSettings.speedLimits,
                                  tables::AddSpeedLimit, [this](int row) { FillSpeedLimits(row); });
}

void CDlgGeneral::EditSpeedLimit() {
    const std::optional<int> edited = RowToEdit(*speedLimits_);
    if (!edited) {
        return;
    }
    const SpeedLimitRow& stored = *std::next(gGeneralSettings.speedLimits.begin(), *edited);
    RunRowDialog<CSmallCircleDlg>(
        this, ToEntry(stored, gFileParaSettings.velocityUnit), gGeneralSettings.speedLimits,
        [edited](auto& rows, const auto& row) { return tables::EditSpeedLimit(rows, *edited, row); },
        [this](int row) { FillSpeedLimits(row); });
}

void CDlgGeneral::DeleteSpeedLimit() {
    FillSpeedLimits(tables::DeleteSpeedLimit(gGeneralSettings.speedLimits, SelectedRow(*speedLimits_)));
}

void CDlgGeneral::AddReverseInterval() {
    RunRowDialog<CReverseIntervalDlg>(this, tables::ReverseIntervalEntry{}, gOutputOptions.reverseIntervals,
                                      tables::AddReverseInterval,
                                      [this](int row) { FillReverseIntervals(row); });
}

void CDlgGeneral::EditReverseInterval() {
    const std::optional<int> edited = RowToEdit(*reverseIntervals_);
    if (!edited) {
        return;
    }
    const ReverseIntervalRow& stored = *std::next(gOutputOptions.reverseIntervals.begin(), *edited);
    RunRowDialog<CReverseIntervalDlg>(
        this, ToEntry(stored, gFileParaSettings.velocityUnit), gOutputOptions.reverseIntervals,
        [edited](auto& rows, const auto& row) { return tables::EditReverseInterval(rows, *edited, row); },
        [this](int row) { FillReverseIntervals(row); });
}

void CDlgGeneral::DeleteReverseInterval() {
    FillReverseIntervals(
        tables::DeleteReverseInterval(gOutputOptions.reverseIntervals, SelectedRow(*reverseIntervals_)));
}
