// CLaserParaDlg: the vendor page of the laser source: one or two tubes, the laser type, the attenuation
// and per tube the power limits, frequencies, pre-ignition and water protection. Every change goes into
// the global vendor record at once; the enable rules follow the tubes, the type and the enables.
#pragma once

#include "DialogPage.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CLaserParaDlg : public dialogkit::DialogPage {
  public:
    static constexpr int kOneTubeRadio = 1340;
    static constexpr int kTwoTubesRadio = 1341;
    static constexpr int kLaserTypeList = 1342;

    explicit CLaserParaDlg(QWidget* parent);

    void LoadLangText();
    // Every control from the record; the enables stay as they were.
    void Refresh();
    // The tube radios from the record again, then the enable rules.
    void UpdateEnables();

  private:
    void CommitEdit(std::size_t row);
    void SetTubes(std::uint16_t tubeConfig);

    QRadioButton* oneTube_;
    QRadioButton* twoTubes_;
    QComboBox* laserType_;
    QCheckBox* laser1_;
    QCheckBox* laser2_;
    std::array<QCheckBox*, 2> waterProtect_{};
    std::array<QLineEdit*, 11> edits_{};
    std::array<QLabel*, 8> labels_{};
};
