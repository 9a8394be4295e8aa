#include "SmoothDlgs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QSlider>

#include "CadCurve.h"
#include "CadMgr.h"
#include "DrawExports.h"
#include "EditDialogParts.h"
#include "PreviewPane.h"
#include "Progress.h"
#include "TextProgressCtrl.h"
#include "WindowMessage.h"

namespace dialogs::edit::ui {
namespace {

constexpr int kPollMs = 100;
constexpr int kProgressSteps = 10000;
constexpr platform::ColorRef kPreviewGround = 0x00FFFFFF;
constexpr platform::ColorRef kCurveColour = 0x00000000;
constexpr platform::ColorRef kSmoothedColour = 0x000000FF;
constexpr double kFitShare = 0.95;
constexpr std::uint16_t kCurveType = 1;

// Whether "Fitting smooth" is ticked, kept from one opening to the next while the program runs.
bool fitSmoothing = false;

QString Smooth(const char* key) {
    return Text("SmoothDlg", key);
}

void DrawSegments(const CDbList<CFileLine>& list, platform::DeviceContext& mapDC, platform::DeviceContext& drawDC) {
    int first = 1;
    for (const CFileLine& segment : list) {
        _draw_memline(&mapDC, &drawDC, segment, first);
        first = 0;
    }
}

}  // namespace

CSmoothTypeDlg::CSmoothTypeDlg(QWidget* parent, std::uint16_t choice) : QDialog(parent) {
    setWindowTitle(Text("SmoothTypeDlg", "1"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, 1167, Text("SmoothTypeDlg", "2")), 0, 0, 1, 2);
    grid->addWidget(dialogkit::MakeLabel(this, 1168, Text("SmoothTypeDlg", "3")), 1, 0);
    list_ = new QComboBox(this);
    platform::SetControlId(*list_, kSmoothChoiceList);
    for (const char* key : {"4", "5", "6", "7"}) list_->addItem(Text("SmoothTypeDlg", key));
    list_->setCurrentIndex(choice <= kCustomSmoothing ? choice : 0);
    grid->addWidget(list_, 1, 1);
    AddOkCancel(*this, *grid, 2);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kOkButton), &QPushButton::clicked, this, &QDialog::accept);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kCancelButton), &QPushButton::clicked, this,
            &QDialog::reject);
}

std::uint16_t CSmoothTypeDlg::Choice() const {
    return static_cast<std::uint16_t>(list_->currentIndex());
}

CSmoothDlg::CSmoothDlg(QWidget* parent, CCadMgr& manager)
    : QDialog(parent),
      manager_(manager),
      run_(std::make_unique<SmoothingRun>(manager)),
      degree_(SmoothDegreeOfSlider(SmoothSliderOfDegree(manager.smoothingValue))) {
    setWindowTitle(Smooth("2"));
    auto* grid = new QGridLayout(this);
    preview_ = new PreviewPane(this, kSmoothPreview, kPreviewGround,
                               [this](platform::DeviceContext& map, platform::DeviceContext& draw) { PaintCurves(map, draw); });
    grid->addWidget(preview_, 0, 0, 1, 4);
    grid->addWidget(dialogkit::MakeLabel(this, 1092, Smooth("1")), 1, 0);
    slider_ = new QSlider(Qt::Horizontal, this);
    platform::SetControlId(*slider_, kSmoothnessSlider);
    slider_->setRange(0, kSmoothSliderMax);
    slider_->setValue(SmoothSliderOfDegree(degree_));
    grid->addWidget(slider_, 1, 1, 1, 2);
    percent_ = dialogkit::MakeLabel(this, kSmoothnessText, QString::asprintf("%d%%", SmoothPercentOfSlider(slider_->value())));
    grid->addWidget(percent_, 1, 3);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        percent_->setText(QString::asprintf("%d%%", SmoothPercentOfSlider(position)));
        degree_ = SmoothDegreeOfSlider(position);
    });
    QCheckBox* fit = dialogkit::MakeCheck(this, kFitSmoothBox, Smooth("5"));
    fit->setChecked(fitSmoothing);
    connect(fit, &QCheckBox::toggled, this, [](bool on) { fitSmoothing = on; });
    grid->addWidget(fit, 2, 0, 1, 2);
    progress_ = new CTextProgressCtrl(this);
    platform::SetControlId(*progress_, kSmoothProgress);
    progress_->SetRange(0, kProgressSteps);
    progress_->SetPos(0);
    progress_->SetBarColors(0x00FF0000, 0x00280000);
    grid->addWidget(progress_, 3, 0, 1, 4);
    QPushButton* apply = dialogkit::MakeButton(this, kSmoothApplyButton, Smooth("3"));
    QPushButton* fullFrame = dialogkit::MakeButton(this, kFullFrameButton, Smooth("4"));
    for (QPushButton* button : {apply, fullFrame}) button->setAutoDefault(false);
    grid->addWidget(apply, 4, 0);
    grid->addWidget(fullFrame, 4, 1);
    AddOkCancel(*this, *grid, 5);
    QPushButton* ok = dialogkit::Find<QPushButton>(*this, dialogkit::kOkButton);
    ok->setEnabled(false);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(fullFrame, &QPushButton::clicked, this, [this] { FitSelection(); });
    connect(ok, &QPushButton::clicked, this, &CSmoothDlg::accept);
    connect(dialogkit::Find<QPushButton>(*this, dialogkit::kCancelButton), &QPushButton::clicked, this,
            &CSmoothDlg::reject);
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    resize(640, 520);
    FitSelection();
}

CSmoothDlg::~CSmoothDlg() = default;

void CSmoothDlg::Apply() {
    if (!run_->Start(degree_, fitSmoothing)) return;
    preview_->SetPaused(true);
    timer_.start();
}

void CSmoothDlg::Poll() {
    progress_->SetPos(static_cast<std::int32_t>(ProgressRatio.load() * kProgressSteps));
    if (run_->IsBusy()) return;
    ProgressRatio = 0.0;
    progress_->SetPos(0);
    timer_.stop();
    dialogkit::Find<QPushButton>(*this, dialogkit::kOkButton)->setEnabled(run_->HasResult());
    preview_->SetPaused(false);
}

void CSmoothDlg::FitSelection() {
    if (IsBusy()) return;
    manager_.CalcSelectionRect();
    preview_->FitTo(manager_.selectionRect, kFitShare);
}

void CSmoothDlg::PaintCurves(platform::DeviceContext& mapDC, platform::DeviceContext& drawDC) {
    if (IsBusy()) return;
    for (const auto& [list, colour] : {std::pair{&CCadCurve::pathList, kCurveColour}, std::pair{&CCadCurve::smoothList, kSmoothedColour}}) {
        const platform::Pen previous = drawDC.SelectObject(platform::Pen::Solid(1, colour));
        for (CCadElement* element : run_->Elements()) {
            if (element->typeCode == kCurveType) DrawSegments(static_cast<CCadCurve*>(element)->*list, mapDC, drawDC);
        }
        drawDC.SelectObject(previous);
    }
}

void CSmoothDlg::accept() {
    if (IsBusy() || !run_->HasResult()) return;
    manager_.smoothingValue = degree_;
    run_->Keep();
    QDialog::accept();
}

void CSmoothDlg::reject() {
    if (!IsBusy()) QDialog::reject();
}

void CSmoothDlg::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace dialogs::edit::ui
