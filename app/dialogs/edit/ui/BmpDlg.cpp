#include "BmpDlg.h"

#include <cmath>

#include <QCloseEvent>
#include <QRadioButton>
#include <QSlider>

#include "Archive.h"
#include "CadBitmap.h"
#include "CadMgr.h"
#include "DialogChooser.h"
#include "DialogMessages.h"
#include "EditDialogParts.h"
#include "PreviewPane.h"
#include "Progress.h"
#include "TextProgressCtrl.h"
#include "WindowMessage.h"

namespace dialogs::edit::ui {
namespace {

constexpr int kPollMs = 100;
constexpr int kProgressSteps = 10000;
constexpr platform::ColorRef kPreviewGround = 0x00B97B4F;  // red 79, green 123, blue 185
constexpr platform::ColorRef kTracedColour = 0x000000FF;
constexpr double kFitShare = 0.98;

// What the dialog remembers from one opening to the next while the program runs.
struct BitmapDialogMemory {
    int frequencyLpi = 0;
    bool setOutputResolution = false;
};
BitmapDialogMemory memory;

QString Bmp(const char* key) {
    return Text("BmpDlg", key);
}

QString Percent(double value) {
    return QString::asprintf("%.1lf%%", value);
}

QLineEdit* ReadOnlyEdit(QWidget* parent, int id) {
    QLineEdit* edit = dialogkit::MakeEdit(parent, id);
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

CBmpDlg::CBmpDlg(QWidget* parent, CCadMgr& manager, CCadBitmap& source, int brightness, int contrast,
                 DialogChooser& chooser)
    : QDialog(parent),
      manager_(manager),
      chooser_(chooser),
      workshop_(std::make_unique<BitmapWorkshop>(source)),
      brightness_(std::clamp(brightness, -kToneLimit, kToneLimit)),
      contrast_(std::clamp(contrast, -kToneLimit, kToneLimit)) {
    setWindowTitle(Bmp("1"));
    BuildControls();
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    if (IsReady()) {
        ShowPictureValues();
        resize(900, 600);
        FitPicture();
    }
}

CBmpDlg::~CBmpDlg() = default;

void CBmpDlg::BuildControls() {
    auto* grid = new QGridLayout(this);
    preview_ = new PreviewPane(this, kBitmapPreview, kPreviewGround,
                               [this](platform::DeviceContext& map, platform::DeviceContext& draw) { PaintPicture(map, draw); });
    grid->addWidget(preview_, 0, 0, 24, 1);
    grid->setColumnStretch(0, 1);
    int row = 0;
    const auto pair = [&](int labelId, const char* labelKey, QWidget* field, int unitId, const char* unitKey) {
        grid->addWidget(dialogkit::MakeLabel(this, labelId, Bmp(labelKey)), row, 1);
        grid->addWidget(field, row, 2);
        grid->addWidget(dialogkit::MakeLabel(this, unitId, Bmp(unitKey)), row++, 3);
    };
    pair(1017, "E", ReadOnlyEdit(this, kWidthEdit), 1024, "I");
    pair(1018, "F", ReadOnlyEdit(this, kHeightEdit), 1025, "J");
    pair(1019, "G", ReadOnlyEdit(this, kHorizontalDpiEdit), 1026, "K");
    pair(1020, "H", ReadOnlyEdit(this, kVerticalDpiEdit), 1028, "L");
    grid->addWidget(dialogkit::MakeCheck(this, kInvertBox, Bmp("2")), row++, 1, 1, 3);

    const auto tone = [&](int labelId, const char* labelKey, int textId, const char* textKey, int sliderId,
                          int zeroId, QSlider*& slider, QLabel*& text, int& member) {
        grid->addWidget(dialogkit::MakeLabel(this, labelId, Bmp(labelKey)), row, 1);
        text = dialogkit::MakeLabel(this, textId, Bmp(textKey));
        grid->addWidget(text, row, 2);
        grid->addWidget(dialogkit::MakeButton(this, zeroId, Bmp("M")), row++, 3);
        slider = new QSlider(Qt::Horizontal, this);
        platform::SetControlId(*slider, sliderId);
        slider->setRange(0, kToneSliderMax);
        grid->addWidget(slider, row++, 1, 1, 3);
        connect(slider, &QSlider::valueChanged, this, [this, slider, text, &member] { TakeSlider(*slider, *text, member); });
        connect(dialogkit::Find<QPushButton>(*this, zeroId), &QPushButton::clicked, this, [this, slider, text, &member] {
            if (!IsBusy()) SetTone(*slider, *text, member, 0);
        });
    };
    tone(1005, "3", kBrightnessText, "4", kBrightnessSlider, kBrightnessZeroButton, brightnessSlider_, brightnessText_,
         brightness_);
    tone(1006, "5", kContrastText, "6", kContrastSlider, kContrastZeroButton, contrastSlider_, contrastText_, contrast_);

    QCheckBox* outputResolution = dialogkit::MakeCheck(this, kOutputResolutionBox, Bmp("N"));
    grid->addWidget(outputResolution, row++, 1, 1, 3);
    grid->addWidget(dialogkit::MakeLabel(this, 1027, Bmp("U")), row, 1, 1, 2);
    QLineEdit* resolution = dialogkit::MakeEdit(this, kResolutionEdit);
    grid->addWidget(resolution, row++, 3);
    outputResolution->setChecked(memory.setOutputResolution);
    connect(outputResolution, &QCheckBox::toggled, this, [resolution](bool on) {
        memory.setOutputResolution = on;
        resolution->setEnabled(on);
    });

    QCheckBox* dither = dialogkit::MakeCheck(this, kDitherBox, Bmp("7"));
    grid->addWidget(dither, row++, 1, 1, 3);
    connect(dither, &QCheckBox::toggled, this, [this] { EnableDither(); });
    const char* radioKeys[] = {"8", "9", "C", "O", "D"};
    for (std::size_t index = 0; index < std::size(kDitherRadios); ++index) {
        grid->addWidget(dialogkit::MakeRadio(this, kDitherRadios[index], Bmp(radioKeys[index])), row++, 1, 1, 3);
    }
    grid->addWidget(dialogkit::MakeLabel(this, 1002, Bmp("B")), row, 1, 1, 2);
    grid->addWidget(dialogkit::MakeEdit(this, kFrequencyEdit), row++, 3);

    const auto button = [&](int id, const char* key, auto action) {
        QPushButton* made = dialogkit::MakeButton(this, id, Bmp(key));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    grid->addWidget(button(kApplyToViewButton, "P", [this] { StartProcessing(false); }), row, 1);
    grid->addWidget(button(kApplyToSourceButton, "Q", [this] { StartProcessing(true); }), row, 2);
    grid->addWidget(button(kOutlineButton, "R", [this] { StartOutline(); }), row++, 3);
    grid->addWidget(button(kSaveAsButton, "S", [this] { SaveAs(); }), row, 1);
    grid->addWidget(button(kFullScreenButton, "T", [this] {
                        if (!IsBusy()) FitPicture();
                    }),
                    row++, 2);
    progress_ = new CTextProgressCtrl(this);
    platform::SetControlId(*progress_, kBitmapProgress);
    progress_->SetRange(0, kProgressSteps);
    progress_->SetPos(0);
    progress_->SetBarColors(0x00FF0000, 0x00280000);
    grid->addWidget(progress_, row++, 1, 1, 3);
    // Under the controls: the picture's column would stretch OK to the picture's width.
    constexpr int kOkColumn = 2;
    AddOkCancel(*this, *grid, row, kOkColumn);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kOkButton), &QPushButton::clicked, this, &CBmpDlg::accept);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kCancelButton), &QPushButton::clicked, this,
            &CBmpDlg::reject);
}

// Sizes, resolutions, sliders and what the picture's format allows, from the working copy.
void CBmpDlg::ShowPictureValues() {
    CCadBitmap& picture = *workshop_->WorkingCopy();
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const int horizontalDpi = PixelsPerInch(width, picture.rect.x2 - picture.rect.x1);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kWidthEdit), width, 0);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kHeightEdit), height, 0);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kHorizontalDpiEdit), horizontalDpi, 0);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kVerticalDpiEdit),
                          PixelsPerInch(height, picture.rect.y2 - picture.rect.y1), 0);
    SetTone(*brightnessSlider_, *brightnessText_, brightness_, brightness_);
    SetTone(*contrastSlider_, *contrastText_, contrast_, contrast_);
    dialogkit::Find<QRadioButton>(*this, kDitherRadios[static_cast<int>(DitherMode::kGrey)])->setChecked(true);
    const bool resample = memory.setOutputResolution;
    dialogkit::Find<QCheckBox>(*this, kOutputResolutionBox)->setChecked(resample);
    QLineEdit& resolution = *dialogkit::Find<QLineEdit>(*this, kResolutionEdit);
    resolution.setEnabled(resample);
    dialogkit::ShowNumber(resolution, std::clamp(horizontalDpi, kMinResolutionDpi, kMaxResolutionDpi), 0);
    dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kFrequencyEdit),
                          std::clamp(memory.frequencyLpi, kMinFrequencyLpi, kMaxFrequencyLpi), 0);
    EnableByPixelFormat();
}

// A 1- or 4-bit picture can only be inverted, resampled, saved and traced.
void CBmpDlg::EnableByPixelFormat() {
    const int bits = workshop_->WorkingCopy()->GetBitCount();
    const bool toned = bits == 8 || bits == 24;
    for (int id : {1005, kBrightnessText, kBrightnessSlider, 1006, kContrastText, kContrastSlider, kDitherBox}) {
        dialogkit::Find<QWidget>(*this, id)->setEnabled(toned);
    }
    if (!toned) dialogkit::Find<QCheckBox>(*this, kDitherBox)->setChecked(false);
    EnableDither();
}

void CBmpDlg::EnableDither() {
    const QCheckBox& dither = *dialogkit::Find<QCheckBox>(*this, kDitherBox);
    const bool on = dither.isEnabled() && dither.isChecked();
    for (int id : kDitherRadios) dialogkit::Find<QWidget>(*this, id)->setEnabled(on);
    dialogkit::Find<QWidget>(*this, kFrequencyEdit)->setEnabled(on);
    dialogkit::Find<QWidget>(*this, 1002)->setEnabled(on);
}

void CBmpDlg::SetTone(QSlider& slider, QLabel& text, int& member, int value) {
    member = std::clamp(value, -kToneLimit, kToneLimit);
    const QSignalBlocker quiet(slider);
    slider.setValue(SliderFromTone(member));
    text.setText(Percent(TonePercent(member)));
}

void CBmpDlg::TakeSlider(QSlider& slider, QLabel& text, int& member) {
    member = ToneFromSlider(slider.value());
    text.setText(Percent(TonePercentFromSlider(slider.value())));
}

std::optional<BitmapProcessing> CBmpDlg::ReadProcessing() const {
    const std::optional<std::int64_t> frequency = dialogkit::ReadWholeNumber(*dialogkit::Find<QLineEdit>(*this, kFrequencyEdit));
    const std::optional<std::int64_t> resolution =
        dialogkit::ReadWholeNumber(*dialogkit::Find<QLineEdit>(*this, kResolutionEdit));
    if (!frequency || !resolution) return std::nullopt;
    BitmapProcessing processing;
    processing.brightness = brightness_;
    processing.contrast = contrast_;
    processing.invert = dialogkit::Find<QCheckBox>(*this, kInvertBox)->isChecked();
    processing.dither = dialogkit::Find<QCheckBox>(*this, kDitherBox)->isChecked();
    for (std::size_t index = 0; index < std::size(kDitherRadios); ++index) {
        if (dialogkit::Find<QRadioButton>(*this, kDitherRadios[index])->isChecked()) {
            processing.mode = static_cast<DitherMode>(index);
        }
    }
    processing.frequencyLpi = static_cast<std::int32_t>(std::clamp<std::int64_t>(*frequency, -1, kMaxFrequencyLpi + 1));
    processing.resolutionDpi = static_cast<std::int32_t>(std::clamp<std::int64_t>(*resolution, -1, kMaxResolutionDpi + 1));
    processing.setOutputResolution = memory.setOutputResolution;
    if (!IsStartable(processing)) return std::nullopt;
    return processing;
}

void CBmpDlg::StartProcessing(bool applyToSource) {
    const std::optional<BitmapProcessing> processing = ReadProcessing();
    if (!processing || !workshop_->StartProcessing(*processing, applyToSource)) return;
    preview_->SetPaused(true);
    timer_.start();
}

void CBmpDlg::StartOutline() {
    if (!workshop_->StartOutline(manager_.drawColor)) return;
    preview_->SetPaused(true);
    timer_.start();
}

void CBmpDlg::Poll() {
    progress_->SetPos(static_cast<std::int32_t>(ProgressRatio.load() * kProgressSteps));
    if (workshop_->IsBusy()) return;
    ProgressRatio = 0.0;
    progress_->SetPos(0);
    timer_.stop();
    AfterWorker();
    preview_->SetPaused(false);
    update();
}

void CBmpDlg::AfterWorker() {
    switch (workshop_->Collect()) {
        case BitmapWorkshop::Finished::kApplyFailed: dialogkit::ShowDialogMessage(this, Bmp("Y").toStdString()); break;
        case BitmapWorkshop::Finished::kApplied:
            // The source now holds these values: the next opening starts from neutral.
            manager_.bitmapLastBrightness = 0;
            manager_.bitmapLastContrast = 0;
            memory.setOutputResolution = false;
            ShowPictureValues();
            break;
        case BitmapWorkshop::Finished::kViewed: {
            CCadBitmap& picture = *workshop_->WorkingCopy();
            dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kWidthEdit), picture.GetWidth(), 0);
            dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kHeightEdit), picture.GetHeight(), 0);
            dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kHorizontalDpiEdit),
                                  PixelsPerInch(picture.GetWidth(), picture.rect.x2 - picture.rect.x1), 0);
            dialogkit::ShowNumber(*dialogkit::Find<QLineEdit>(*this, kVerticalDpiEdit),
                                  PixelsPerInch(picture.GetHeight(), picture.rect.y2 - picture.rect.y1), 0);
            break;
        }
        case BitmapWorkshop::Finished::kTraced:
        case BitmapWorkshop::Finished::kNothing: break;
    }
}

// The BMP goes to a file beside the target first and replaces it only when whole.
void CBmpDlg::SaveAs() {
    if (IsBusy() || workshop_->WorkingCopy() == nullptr) return;
    const std::optional<QString> path = chooser_.ChooseSaveFile(this, Bmp("S"), QStringLiteral("Bmp files(*.bmp)"),
                                                                QStringLiteral("bmp"));
    if (!path) return;
    platform::Archive file = platform::Archive::ForStoring();
    const bool saved = workshop_->WorkingCopy()->WriteDib(&file) != 0 &&
                       file.SaveToFile(std::filesystem::path(path->toStdString()));
    dialogkit::ShowDialogMessage(this, Bmp(saved ? "W" : "V").toStdString());
}

void CBmpDlg::FitPicture() {
    if (workshop_->WorkingCopy() != nullptr) preview_->FitTo(workshop_->WorkingCopy()->rect, kFitShare);
}

void CBmpDlg::PaintPicture(platform::DeviceContext& mapDC, platform::DeviceContext& drawDC) {
    if (IsBusy()) return;
    if (CCadBitmap* picture = workshop_->WorkingCopy()) picture->DrawDib(&mapDC, &drawDC);
    for (CCadElement* curve : workshop_->TracedCurves()) {
        static_cast<CCadCurve*>(curve)->DrawNodes(&mapDC, &drawDC, kTracedColour);
    }
}

void CBmpDlg::accept() {
    if (IsBusy()) return;
    const std::optional<std::int64_t> frequency =
        dialogkit::ReadWholeNumber(*dialogkit::Find<QLineEdit>(*this, kFrequencyEdit));
    if (!frequency || *frequency < kMinFrequencyLpi || *frequency > kMaxFrequencyLpi) return;
    memory.frequencyLpi = static_cast<int>(*frequency);
    workshop_->HandOver(manager_);
    handedOver_ = true;
    QDialog::accept();
}

void CBmpDlg::reject() {
    if (!IsBusy()) QDialog::reject();
}

void CBmpDlg::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace dialogs::edit::ui
