// CSmoothTypeDlg: whether and how strongly to smooth the selected curves (low, middle, high, custom).
// CSmoothDlg: the custom smoothing, computed on a worker and shown in a preview, the curves in black and
// their smoothed form in red; OK keeps it, Cancel leaves the curves alone. Apply, OK, Cancel, Escape and
// the close box are refused while the worker runs.
#pragma once

#include <cstdint>
#include <memory>

#include <QDialog>
#include <QTimer>

#include "CurveSmoothing.h"
#include "DeviceContext.h"

class CCadMgr;
class CTextProgressCtrl;
class QComboBox;
class QLabel;
class QSlider;

namespace dialogs::edit::ui {

class PreviewPane;

inline constexpr int kSmoothChoiceList = 1169;
inline constexpr int kSmoothnessSlider = 1091;
inline constexpr int kSmoothnessText = 1000;
inline constexpr int kFitSmoothBox = 1075;
inline constexpr int kSmoothProgress = 1001;
inline constexpr int kSmoothPreview = 1009;
inline constexpr int kSmoothApplyButton = 3;
inline constexpr int kFullFrameButton = 4;

class CSmoothTypeDlg : public QDialog {
  public:
    CSmoothTypeDlg(QWidget* parent, std::uint16_t choice);
    // The choice the list shows; OK hands it to the caller.
    std::uint16_t Choice() const;

  private:
    QComboBox* list_;
};

class CSmoothDlg : public QDialog {
  public:
    // Over the manager's selection as it stands; the degree starts at the one kept in the manager.
    CSmoothDlg(QWidget* parent, CCadMgr& manager);
    ~CSmoothDlg() override;

    bool IsBusy() const { return run_->IsBusy(); }
    double Degree() const { return degree_; }
    // The timer's poll: the progress, and once the worker has ended, OK and the preview.
    void Poll();

    void accept() override;
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Apply();
    void FitSelection();
    void PaintCurves(platform::DeviceContext& mapDC, platform::DeviceContext& drawDC);

    CCadMgr& manager_;
    std::unique_ptr<SmoothingRun> run_;
    double degree_;
    QTimer timer_;
    QSlider* slider_ = nullptr;
    QLabel* percent_ = nullptr;
    PreviewPane* preview_ = nullptr;
    CTextProgressCtrl* progress_ = nullptr;
};

}  // namespace dialogs::edit::ui
