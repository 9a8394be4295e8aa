// CBmpDlg: prepares the one selected bitmap for engraving in a preview (invert, tone, halftone and
// conversions, output resolution, outline tracing) on a worker, its source untouched until "Apply to
// source" or OK. Cancel, Escape and the close box are refused while a worker runs.
#pragma once

#include <memory>

#include <QDialog>
#include <QTimer>

#include "BitmapWorkshop.h"
#include "DeviceContext.h"

class CCadMgr;
class CTextProgressCtrl;
class DialogChooser;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace dialogs::edit::ui {

class PreviewPane;

// Control ids of the dialog.
inline constexpr int kInvertBox = 1001;
inline constexpr int kDitherBox = 1000;
inline constexpr int kBrightnessSlider = 1103;
inline constexpr int kContrastSlider = 1104;
inline constexpr int kBrightnessText = 1008;
inline constexpr int kContrastText = 1007;
inline constexpr int kOutputResolutionBox = 1014;
inline constexpr int kResolutionEdit = 1013;
inline constexpr int kFrequencyEdit = 1051;
inline constexpr int kApplyToViewButton = 1016;
inline constexpr int kApplyToSourceButton = 1015;
inline constexpr int kOutlineButton = 1035;
inline constexpr int kSaveAsButton = 1031;
inline constexpr int kFullScreenButton = 1030;
inline constexpr int kBrightnessZeroButton = 1032;
inline constexpr int kContrastZeroButton = 1033;
inline constexpr int kBitmapPreview = 1009;
inline constexpr int kBitmapProgress = 1011;
inline constexpr int kWidthEdit = 1021;
inline constexpr int kHeightEdit = 1022;
inline constexpr int kHorizontalDpiEdit = 1023;
inline constexpr int kVerticalDpiEdit = 1029;
// The dither radio buttons in the order of DitherMode.
inline constexpr int kDitherRadios[] = {1003, 1004, 1010, 1012, 1034};

class CBmpDlg : public QDialog {
  public:
    // Works on the manager's one selected bitmap, which the caller has made sure of; brightness and
    // contrast are the values the last OK left.
    CBmpDlg(QWidget* parent, CCadMgr& manager, CCadBitmap& source, int brightness, int contrast,
            DialogChooser& chooser);
    ~CBmpDlg() override;

    // False when the working copy could not be made: the dialog is not to be shown.
    bool IsReady() const { return workshop_->HasWorkingCopy(); }
    int Brightness() const { return brightness_; }
    int Contrast() const { return contrast_; }
    bool IsBusy() const { return workshop_->IsBusy(); }
    // True once the source changed, by OK or by "Apply to source".
    bool SourceChanged() const { return workshop_->SourceChanged() || handedOver_; }
    BitmapWorkshop& Workshop() { return *workshop_; }
    // The timer's poll: the progress, and once the worker has ended, its result shown.
    void Poll();

    void accept() override;
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void ShowPictureValues();
    void EnableByPixelFormat();
    void EnableDither();
    void SetTone(QSlider& slider, QLabel& text, int& member, int value);
    void TakeSlider(QSlider& slider, QLabel& text, int& member);
    std::optional<BitmapProcessing> ReadProcessing() const;
    void StartProcessing(bool applyToSource);
    void StartOutline();
    void SaveAs();
    void FitPicture();
    void PaintPicture(platform::DeviceContext& mapDC, platform::DeviceContext& drawDC);
    void AfterWorker();

    CCadMgr& manager_;
    DialogChooser& chooser_;
    std::unique_ptr<BitmapWorkshop> workshop_;
    int brightness_ = 0;
    int contrast_ = 0;
    bool handedOver_ = false;
    QTimer timer_;
    PreviewPane* preview_ = nullptr;
    CTextProgressCtrl* progress_ = nullptr;
    QSlider* brightnessSlider_ = nullptr;
    QSlider* contrastSlider_ = nullptr;
    QLabel* brightnessText_ = nullptr;
    QLabel* contrastText_ = nullptr;
};

}  // namespace dialogs::edit::ui
