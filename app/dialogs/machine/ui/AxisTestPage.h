// CAxisTestPage: the docking panel's "Test" page: jogs single axes by the jog settings of
// gProcessCtrlSettings, sends X/Y or Z home, and reads the head position and the previous job's time.
#pragma once

#include "DockPage.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CAxisTestPage : public CDockPage {
  public:
    static constexpr std::uint32_t kTemplate = 114;
    // Control ids.
    static constexpr int kGroup = 1600;
    static constexpr int kDistanceLabel = 1601;
    static constexpr int kDistanceEdit = 1602;
    static constexpr int kSpeedLabel = 1603;
    static constexpr int kSpeedEdit = 1604;
    static constexpr int kPowerLabel = 1605;
    static constexpr int kPowerEdit = 1606;
    static constexpr int kFromOriginCheck = 1607;
    static constexpr int kLaserOnCheck = 1608;
    static constexpr int kXMinusButton = 1610;
    static constexpr int kXPlusButton = 1611;
    static constexpr int kYPlusButton = 1612;
    static constexpr int kYMinusButton = 1613;
    static constexpr int kZPlusButton = 1614;
    static constexpr int kZMinusButton = 1615;
    static constexpr int kXYHomeButton = 1616;
    static constexpr int kZHomeButton = 1617;
    static constexpr int kPositionButton = 1618;
    static constexpr int kPositionText = 1619;
    static constexpr int kPreviousTimeButton = 1620;
    static constexpr int kPreviousTimeEdit = 1621;

    explicit CAxisTestPage(QWidget* parent);

    void Refresh() override;
    void UpdateLanguage() override { LoadLangText(); }
    void LoadLangText();

    // The distance, as typed or stored, is first held to the travel of the axis it moves, and refused at
    // its field with that range.
    void Jog(std::uint32_t axis, int direction);
    void Home(std::uint32_t axis);
    void OnReadPosition();
    void OnReadPreviousTime();

  private:
    // False after the field refused what was typed.
    bool CommitDistance();
    void CommitSpeed();
    void CommitPower();
    void ShowPosition(const std::string& text);
    QPushButton* AddButton(int id, const QString& text);

    QGroupBox* group_;
    QLabel* distanceLabel_;
    QLabel* speedLabel_;
    QLabel* powerLabel_;
    QLineEdit* distance_;
    QLineEdit* speed_;
    QLineEdit* power_;
    QCheckBox* fromOrigin_;
    QCheckBox* laserOn_;
    QPushButton* xyHome_;
    QPushButton* zHome_;
    QPushButton* position_;
    QPlainTextEdit* positionText_;
    QPushButton* previousTime_;
    QLineEdit* previousTimeText_;
};
