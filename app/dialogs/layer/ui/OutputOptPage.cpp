#include "OutputOptPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "LayerPage.h"
#include "OutputOptRules.h"
#include "PulseHelpDlg.h"
#include "RotaryTestTurn.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

namespace {

using namespace output_opt;

struct ControlText {
    int id;
    const char* section;
    const char* key;
};

// The labels and boxes whose texts come from the language tables.
constexpr ControlText kControlTexts[] = {
    {kFeedingCheck, "DlgLaserOpt", "J"}, {1082, "DlgLaserOpt", "A"},
    {1083, "DlgLaserOpt", "B"},          {kRotaryCheck, "DlgLaserOpt", "F"},
    {1003, "DlgLaserOpt", "G"},          {1004, "DlgLaserOpt", "H"},
    {1016, "WorkPlatDlg", "I"},          {kTestButton, "DlgLaserOpt", "I"},
    {kBacklashCheck, "OptimDlg", "7"},   {kLaser2OffsetCheck, "DlgLaserOpt", "N"},
    {kRepayCheck, "DlgGeneral", "E"},    {1010, "DlgGeneral", "F"},
    {1011, "DlgGeneral", "G"},           {1012, "DlgGeneral", "H"},
    {1013, "DlgGeneral", "I"},
};

OutputOptRecords Records() {
    return {gOutputOptions, gGeneralSettings, gOptimSettings};
}

bool PenMode() {
    return PenModeFlag == 1;
}

void SetControlText(QWidget& page, int id, const QString& text) {
    if (auto* label = dialogkit::Find<QLabel>(page, id)) {
        label->setText(text);
    } else if (auto* button = dialogkit::Find<QAbstractButton>(page, id)) {
        button->setText(text);
    }
}

}  // namespace

COutputOptPage::COutputOptPage(QWidget* parent) : CDockPage(parent), testSpeedMmPerS_(kStartTestSpeedMmPerS) {
    auto* column = new QVBoxLayout(this);
    MakeRotaryGroup();
    MakeFeedingGroup();
    MakeOffsetGroups();
    MakeRepayBlock();
    column->addWidget(rotaryGroup_);
    column->addWidget(feedingGroup_);
    column->addWidget(backlashGroup_);
    column->addWidget(offsetGroup_);
    column->addStretch();
    ConnectChecks();
    LoadLangText();
    LoadFromSettings();
}

QLineEdit* COutputOptPage::AddEdit(QWidget* parent, int id) {
    QLineEdit* edit = dialogkit::MakeEdit(parent, id);
    connect(edit, &QLineEdit::editingFinished, this, [edit, id] {
        edit->setText(QString::fromStdString(LeaveEdit(id, edit->text().toStdString(), Records())));
    });
    return edit;
}

void COutputOptPage::MakeRotaryGroup() {
    rotaryGroup_ = dialogkit::MakeGroup(this, 0, {});
    auto* grid = new QGridLayout(rotaryGroup_);
    rotary_ = dialogkit::MakeCheck(rotaryGroup_, kRotaryCheck, {});
    grid->addWidget(rotary_, 0, 0, 1, 3);
    grid->addWidget(dialogkit::MakeLabel(rotaryGroup_, 1004, {}), 1, 0);
    grid->addWidget(AddEdit(rotaryGroup_, kCirclePulseEdit), 1, 1);
    help_ = dialogkit::MakeButton(rotaryGroup_, kHelpButton, {});
    grid->addWidget(help_, 1, 2);
    grid->addWidget(dialogkit::MakeLabel(rotaryGroup_, 1003, {}), 2, 0);
    grid->addWidget(AddEdit(rotaryGroup_, kRotaryDiameterEdit), 2, 1);
    auto* separator = new QFrame(rotaryGroup_);
    separator->setFrameShape(QFrame::HLine);
    grid->addWidget(separator, 3, 0, 1, 3);
    grid->addWidget(dialogkit::MakeLabel(rotaryGroup_, 1016, {}), 4, 0);
    testSpeed_ = dialogkit::MakeEdit(rotaryGroup_, kTestSpeedEdit);
    grid->addWidget(testSpeed_, 4, 1);
    test_ = dialogkit::MakeButton(rotaryGroup_, kTestButton, {});
    grid->addWidget(test_, 4, 2);
    connect(testSpeed_, &QLineEdit::editingFinished, this, &COutputOptPage::TakeTestSpeed);
    connect(test_, &QPushButton::clicked, this, &COutputOptPage::RunTestTurn);
    connect(help_, &QPushButton::clicked, this, [this] {
        CPulseHelpDlg help(this);
        help.exec();
    });
}

void COutputOptPage::MakeFeedingGroup() {
    feedingGroup_ = dialogkit::MakeGroup(this, 0, {});
    auto* grid = new QGridLayout(feedingGroup_);
    feeding_ = dialogkit::MakeCheck(feedingGroup_, kFeedingCheck, {});
    grid->addWidget(feeding_, 0, 0, 1, 2);
    grid->addWidget(dialogkit::MakeLabel(feedingGroup_, 1082, {}), 1, 0);
    grid->addWidget(AddEdit(feedingGroup_, kFeedingCountEdit), 1, 1);
    grid->addWidget(dialogkit::MakeLabel(feedingGroup_, 1083, {}), 2, 0);
    grid->addWidget(AddEdit(feedingGroup_, kFeedDistanceEdit), 2, 1);
}

void COutputOptPage::MakeOffsetGroups() {
    backlashGroup_ = dialogkit::MakeGroup(this, 0, {});
    auto* backlashColumn = new QVBoxLayout(backlashGroup_);
    backlash_ = dialogkit::MakeCheck(backlashGroup_, kBacklashCheck, {});
    backlashColumn->addWidget(backlash_);

    offsetGroup_ = dialogkit::MakeGroup(this, kOffsetGroup, {});
    auto* grid = new QGridLayout(offsetGroup_);
    laser2Offset_ = dialogkit::MakeCheck(offsetGroup_, kLaser2OffsetCheck, {});
    grid->addWidget(laser2Offset_, 0, 0, 1, 4);
    grid->addWidget(dialogkit::MakeLabel(offsetGroup_, 1100, "X:"), 1, 0);
    grid->addWidget(AddEdit(offsetGroup_, kOffsetXEdit), 1, 1);
    grid->addWidget(dialogkit::MakeLabel(offsetGroup_, 1102, "Y:"), 1, 2);
    grid->addWidget(AddEdit(offsetGroup_, kOffsetYEdit), 1, 3);
}

// The laser on/off repay is kept in the settings and job output reads it, but the page offers no way to
// change it: its controls exist, hidden, so that their values and rules stay as the records hold them.
void COutputOptPage::MakeRepayBlock() {
    auto* block = new QWidget(this);
    auto* grid = new QGridLayout(block);
    repay_ = dialogkit::MakeCheck(block, kRepayCheck, {});
    grid->addWidget(repay_, 0, 0, 1, 2);
    grid->addWidget(dialogkit::MakeLabel(block, 1010, {}), 1, 0);
    grid->addWidget(dialogkit::MakeLabel(block, 1012, {}), 2, 0);
    grid->addWidget(AddEdit(block, kLaserOnRepayEdit), 2, 1);
    grid->addWidget(dialogkit::MakeLabel(block, 1011, {}), 3, 0);
    grid->addWidget(AddEdit(block, kLaserOffRepayEdit), 3, 1);
    grid->addWidget(dialogkit::MakeLabel(block, 1013, {}), 4, 0);
    grid->addWidget(AddEdit(block, kStartEnergyEdit), 4, 1);
    block->hide();
}

void COutputOptPage::ConnectChecks() {
    const auto onClick = [this](QCheckBox* box, auto store) {
        connect(box, &QCheckBox::clicked, this, [this, store](bool checked) {
            store(checked ? 1u : 0u);
            ShowEnabling();
        });
    };
    onClick(feeding_, [](std::uint32_t on) { gOutputOptions.feedingOn = on; });
    onClick(rotary_, [](std::uint32_t on) { gOutputOptions.rotateEngraveOn = on; });
    onClick(repay_, [](std::uint32_t on) { gGeneralSettings.onOffRepayOn = on; });
    onClick(backlash_, [](std::uint32_t on) { gOptimSettings.backlashRepayOptimise = on; });
    onClick(laser2Offset_, [](std::uint32_t on) { gOutputOptions.laser2OffsetOn = on; });
}

void COutputOptPage::LoadLangText() {
    for (const ControlText& text : kControlTexts) {
        SetControlText(*this, text.id, LangText(text.section, text.key));
    }
    help_->setText(LangText("LayerMsg", "Help"));
    offsetGroup_->setTitle(PenMode() ? LangText("DlgLaserOpt", "K") : QString());
    update();
}

void COutputOptPage::LoadFromSettings() {
    const OutputOptRecords records = Records();
    HoldStoredValues(records);
    feeding_->setChecked(gOutputOptions.feedingOn != 0);
    rotary_->setChecked(gOutputOptions.rotateEngraveOn != 0);
    repay_->setChecked(gGeneralSettings.onOffRepayOn != 0);
    backlash_->setChecked(gOptimSettings.backlashRepayOptimise != 0);
    laser2Offset_->setChecked(gOutputOptions.laser2OffsetOn != 0);
    laser2Offset_->setVisible(!PenMode());
    for (const int id : SettingsEdits()) {
        dialogkit::Find<QLineEdit>(*this, id)->setText(QString::fromStdString(ShowEdit(id, records)));
    }
    testSpeed_->setText(QString::fromStdString(ShowTestSpeed(testSpeedMmPerS_)));
    ShowEnabling();
}

void COutputOptPage::ShowEnabling() {
    for (const dialogkit::ControlState& state : Enabling(Records(), PenMode())) {
        dialogkit::Find<QWidget>(*this, state.controlId)->setEnabled(state.enabled);
    }
}

void COutputOptPage::TakeTestSpeed() {
    testSpeedMmPerS_ = EnteredTestSpeed(testSpeed_->text().toStdString());
    testSpeed_->setText(QString::fromStdString(ShowTestSpeed(testSpeedMmPerS_)));
}

void COutputOptPage::RunTestTurn() {
    if (testTurnRunning_) {
        return;
    }
    // What is typed counts even where its edit still has the focus.
    for (const int id : SettingsEdits()) {
        auto* edit = dialogkit::Find<QLineEdit>(*this, id);
        edit->setText(QString::fromStdString(LeaveEdit(id, edit->text().toStdString(), Records())));
    }
    TakeTestSpeed();
    testTurnRunning_ = true;
    MoveRun move;
    const TestTurnResult result = RunRotaryTestTurn(gOutputOptions.circlePulse, testSpeedMmPerS_, &move);
    testTurnRunning_ = false;
    if (const std::optional<std::string> message = TestTurnMessage(result, move)) {
        dialogkit::ShowDialogMessage(this, *message);
    }
}
