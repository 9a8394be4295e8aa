#include "AxisTestPage.h"

#include "AxisTest.h"
#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "SettingsRecords.h"
#include "WindowMessage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr char kSection[] = "WorkPlatDlg";

QString Text(const char* key) {
    return QString::fromStdString(GetLangText(kSection, key));
}

// The controller's line breaks as the text box shows them.
QString Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

CAxisTestPage::CAxisTestPage(QWidget* parent) : CDockPage(parent) {
    auto* page = new QGridLayout(this);
    group_ = dialogkit::MakeGroup(this, kGroup, {});
    auto* grid = new QGridLayout(group_);
    distanceLabel_ = dialogkit::MakeLabel(group_, kDistanceLabel, {});
    speedLabel_ = dialogkit::MakeLabel(group_, kSpeedLabel, {});
    powerLabel_ = dialogkit::MakeLabel(group_, kPowerLabel, {});
    distance_ = dialogkit::MakeEdit(group_, kDistanceEdit);
    speed_ = dialogkit::MakeEdit(group_, kSpeedEdit);
    power_ = dialogkit::MakeEdit(group_, kPowerEdit);
    grid->addWidget(distanceLabel_, 0, 0);
    grid->addWidget(distance_, 0, 1, 1, 2);
    grid->addWidget(speedLabel_, 1, 0);
    grid->addWidget(speed_, 1, 1, 1, 2);
    grid->addWidget(powerLabel_, 2, 0);
    grid->addWidget(power_, 2, 1, 1, 2);
    fromOrigin_ = dialogkit::MakeCheck(group_, kFromOriginCheck, {});
    laserOn_ = dialogkit::MakeCheck(group_, kLaserOnCheck, {});
    grid->addWidget(fromOrigin_, 3, 0, 1, 2);
    grid->addWidget(laserOn_, 3, 2, 1, 2);

    // X/Y as a cross around its home button; Z as a column with its home button between.
    grid->addWidget(dialogkit::MakeButton(group_, kYPlusButton, QStringLiteral("Y+")), 4, 1);
    grid->addWidget(dialogkit::MakeButton(group_, kXMinusButton, QStringLiteral("X-")), 5, 0);
    xyHome_ = dialogkit::MakeButton(group_, kXYHomeButton, {});
    grid->addWidget(xyHome_, 5, 1);
    grid->addWidget(dialogkit::MakeButton(group_, kXPlusButton, QStringLiteral("X+")), 5, 2);
    grid->addWidget(dialogkit::MakeButton(group_, kYMinusButton, QStringLiteral("Y-")), 6, 1);
    grid->addWidget(dialogkit::MakeButton(group_, kZPlusButton, QStringLiteral("Z+")), 4, 3);
    zHome_ = dialogkit::MakeButton(group_, kZHomeButton, {});
    grid->addWidget(zHome_, 5, 3);
    grid->addWidget(dialogkit::MakeButton(group_, kZMinusButton, QStringLiteral("Z-")), 6, 3);
    page->addWidget(group_, 0, 0, 1, 2);

    position_ = dialogkit::MakeButton(this, kPositionButton, {});
    positionText_ = new QPlainTextEdit(this);
    platform::SetControlId(*positionText_, kPositionText);
    positionText_->setReadOnly(true);
    positionText_->setMaximumHeight(70);
    previousTime_ = dialogkit::MakeButton(this, kPreviousTimeButton, {});
    previousTimeText_ = dialogkit::MakeEdit(this, kPreviousTimeEdit);
    previousTimeText_->setReadOnly(true);
    page->addWidget(position_, 1, 0);
    page->addWidget(positionText_, 1, 1);
    page->addWidget(previousTime_, 2, 0);
    page->addWidget(previousTimeText_, 2, 1);
    page->setRowStretch(3, 1);

    struct JogButton {
        int id;
        std::uint32_t axis;
        int direction;
    };
    for (const JogButton& button : {JogButton{kXPlusButton, kAxisX, +1}, JogButton{kXMinusButton, kAxisX, -1},
                                    JogButton{kYPlusButton, kAxisY, +1}, JogButton{kYMinusButton, kAxisY, -1},
                                    JogButton{kZPlusButton, kAxisZ, +1}, JogButton{kZMinusButton, kAxisZ, -1}}) {
        connect(dialogkit::Find<QPushButton>(*this, button.id), &QPushButton::clicked, this,
                [this, button] { Jog(button.axis, button.direction); });
    }
    connect(xyHome_, &QPushButton::clicked, this, [this] { Home(kAxisXAndY); });
    connect(zHome_, &QPushButton::clicked, this, [this] { Home(kAxisZ); });
    connect(position_, &QPushButton::clicked, this, [this] { OnReadPosition(); });
    connect(previousTime_, &QPushButton::clicked, this, [this] { OnReadPreviousTime(); });
    connect(distance_, &QLineEdit::editingFinished, this, [this] { CommitDistance(); });
    connect(speed_, &QLineEdit::editingFinished, this, [this] { CommitSpeed(); });
    connect(power_, &QLineEdit::editingFinished, this, [this] { CommitPower(); });
    connect(fromOrigin_, &QCheckBox::clicked, this,
            [this](bool checked) { gProcessCtrlSettings.moveFromOrigin = checked ? 1 : 0; });
    connect(laserOn_, &QCheckBox::clicked, this,
            [this](bool checked) { gProcessCtrlSettings.jogWithLight = checked ? 1 : 0; });

    LoadLangText();
    Refresh();
}

void CAxisTestPage::LoadLangText() {
    group_->setTitle(Text("G"));
    distanceLabel_->setText(Text("H"));
    speedLabel_->setText(Text("I"));
    powerLabel_->setText(Text("M"));
    fromOrigin_->setText(Text("N"));
    laserOn_->setText(Text("O"));
    position_->setText(Text("F"));
    xyHome_->setText(Text("V"));
    zHome_->setText(Text("V"));
    previousTime_->setText(Text("P"));
    previousTimeText_->setText(QString::fromStdString(UnreadPreviousWorkTimeText()));
    update();
}

void CAxisTestPage::Refresh() {
    const ProcessCtrlSettings& jog = gProcessCtrlSettings;
    distance_->setText(QString::fromStdString(JogDistanceText(jog.jogOffsetMm)));
    speed_->setText(QString::fromStdString(JogSpeedOrPowerText(jog.jogSpeedMmPerS)));
    power_->setText(QString::fromStdString(JogSpeedOrPowerText(jog.jogPowerPercent)));
    fromOrigin_->setChecked(jog.moveFromOrigin != 0);
    laserOn_->setChecked(jog.jogWithLight != 0);
    ShowPosition(kUnknownPositionText);
}

// No axis is chosen while the distance is typed: the longest axis bounds it here, and the jog holds it
// to the travel of the axis it moves.
bool CAxisTestPage::CommitDistance() {
    const std::optional<double> typed = TypedJogDistanceMm(distance_->text().toStdString());
    const std::optional<dialogkit::FormProblem> problem =
        JogDistanceProblem(typed, KnownMachineTravel().LongestMm());
    if (!problem) {
        gProcessCtrlSettings.jogOffsetMm = *typed;
    }
    distance_->setText(QString::fromStdString(JogDistanceText(gProcessCtrlSettings.jogOffsetMm)));
    if (problem) {
        dialogkit::ShowProblem(*distance_, *problem);
    }
    return !problem;
}

void CAxisTestPage::CommitSpeed() {
    if (const std::optional<double> typed = TypedJogSpeedMmPerS(speed_->text().toStdString())) {
        gProcessCtrlSettings.jogSpeedMmPerS = *typed;
    }
    speed_->setText(QString::fromStdString(JogSpeedOrPowerText(gProcessCtrlSettings.jogSpeedMmPerS)));
}

void CAxisTestPage::CommitPower() {
    if (const std::optional<double> typed = TypedJogPowerPercent(power_->text().toStdString())) {
        gProcessCtrlSettings.jogPowerPercent = *typed;
    }
    power_->setText(QString::fromStdString(JogSpeedOrPowerText(gProcessCtrlSettings.jogPowerPercent)));
}

void CAxisTestPage::Jog(std::uint32_t axis, int direction) {
    if (distance_->isModified() && !CommitDistance()) {
        return;
    }
    const std::optional<dialogkit::FormProblem> problem =
        JogDistanceProblem(gProcessCtrlSettings.jogOffsetMm, KnownMachineTravel().RangeMm(axis));
    if (problem) {
        dialogkit::ShowProblem(*distance_, *problem);
        return;
    }
    dialogkit::DialogMessageSink messages(this);
    JogAxis(axis, direction, messages);
}

void CAxisTestPage::Home(std::uint32_t axis) {
    dialogkit::DialogMessageSink messages(this);
    HomeAxis(axis, messages);
}

// Both reads only ask the controller: each waits behind a box with Stop, and a stop ends it without a
// word, the text shown before kept.
void CAxisTestPage::OnReadPosition() {
    const BoxedRead<HeadPosition> position =
        ReadBehindBox<HeadPosition>("Head", [](std::stop_token) { return ReadHeadPosition(ConnectSetting); });
    if (position.stopped) {
        return;
    }
    if (!position.value) {
        dialogkit::ShowDialogMessage(this, PositionReadFailureText());
        return;
    }
    ShowPosition(HeadPositionText(*position.value));
}

void CAxisTestPage::OnReadPreviousTime() {
    const BoxedRead<std::uint32_t> milliseconds = ReadBehindBox<std::uint32_t>(
        "PreviousTime", [](std::stop_token) { return ReadPreviousWorkTimeMs(ConnectSetting); });
    if (milliseconds.stopped) {
        return;
    }
    if (!milliseconds.value) {
        dialogkit::ShowDialogMessage(this, PreviousWorkTimeFailureText());
        return;
    }
    previousTimeText_->setText(QString::fromStdString(PreviousWorkTimeText(*milliseconds.value)));
}

void CAxisTestPage::ShowPosition(const std::string& text) {
    positionText_->setPlainText(Shown(text));
}
