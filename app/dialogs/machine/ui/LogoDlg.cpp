#include "LogoDlg.h"

#include "CadMgr.h"
#include "DialogControls.h"
#include "DialogMessages.h"
#include "ImportDialog.h"
#include "ImportFileTask.h"
#include "SettingsGlobals.h"
#include "WindowMessage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The file library's fixed import parameters for a picture.
constexpr double kImportPrecision = 1000.0;
constexpr double kImportUnitScale = 1.0;
// The size of a bitmap file's own header, which the packed picture lacks.
constexpr std::uint32_t kBmpFileHeaderBytes = 14;

// The packed picture as Qt reads it: a bitmap file header in front of it.
QImage ImageOf(const platform::DibBlock& dib) {
    const std::span<const std::uint8_t> packed = dib.Bytes();
    const std::uint32_t fileBytes = kBmpFileHeaderBytes + static_cast<std::uint32_t>(packed.size());
    const std::uint32_t pixelOffset =
        kBmpFileHeaderBytes + static_cast<std::uint32_t>(packed.size() - dib.Pixels().size());
    QByteArray file;
    file.reserve(static_cast<qsizetype>(fileBytes));
    file.append("BM", 2);
    for (std::uint32_t value : {fileBytes, 0u, pixelOffset}) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.append(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    file.append(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(packed.size()));
    return QImage::fromData(file, "BMP");
}

// The preview area: white without a picture, else the picture fitted and centred.
class LogoPreview final : public QWidget {
  public:
    LogoPreview(QWidget* parent, const CLogoDlg& page) : QWidget(parent), page_(page) {
        setMinimumSize(320, 200);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const CCadBitmap* picture = page_.Picture();
        if (picture == nullptr || picture->dib.IsEmpty()) {
            return;
        }
        const LogoPreviewPlacement placement = FitLogoPreview(picture->rect, width(), height());
        painter.drawImage(QRect(placement.leftPx, placement.topPx, placement.widthPx, placement.heightPx),
                          ImageOf(picture->dib));
    }

  private:
    const CLogoDlg& page_;
};

}  // namespace

CLogoDlg::CLogoDlg(QWidget* parent, VendorPasswordPrompt passwordPrompt)
    : dialogkit::DialogPage(parent), passwordPrompt_(std::move(passwordPrompt)) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(dialogkit::MakeLabel(this, kPanelTypeLabel, {}), 0, 0);
    panelType_ = new QComboBox(this);
    platform::SetControlId(*panelType_, kPanelTypeCombo);
    for (const LogoPanel& panel : kLogoPanels) {
        panelType_->addItem(QString::fromLatin1(panel.itemText));
    }
    grid->addWidget(panelType_, 0, 1, 1, 2);
    preview_ = new LogoPreview(this, *this);
    platform::SetControlId(*preview_, kPreviewArea);
    grid->addWidget(preview_, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    import_ = dialogkit::MakeButton(this, kImportButton, {});
    download_ = dialogkit::MakeButton(this, kDownloadButton, {});
    grid->addWidget(import_, 2, 1);
    grid->addWidget(download_, 2, 2);

    panelType_->setCurrentIndex(0);
    connect(panelType_, &QComboBox::currentIndexChanged, this, [this] { OnPanelTypeChanged(); });
    connect(import_, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(download_, &QPushButton::clicked, this, [this] { OnUpdateLogo(); });
    LoadLangText();
}

CLogoDlg::~CLogoDlg() = default;

void CLogoDlg::LoadLangText() {
    dialogkit::Find<QLabel>(*this, kPanelTypeLabel)->setText(QString::fromStdString(LogoText("3")));
    import_->setText(QString::fromStdString(LogoText("1")));
    download_->setText(QString::fromStdString(LogoText("2")));
}

void CLogoDlg::OnImport() {
    // The chooser only chooses: the file is read behind the reading box, off the window's thread, as a
    // camera's raw photo takes its decoder seconds.
    std::string chosen;
    short result = _file_Import(LogoFileFilter().c_str(), LogoFileTitle().c_str(), LanguageIndex, 0, &chosen,
                                nullptr, 0, 0.0, 0.0, 0, 0, nullptr);
    CDbList<CFileDraw*> records;
    if (result == kImportChosen) {
        ImportFileTask reading(chosen, ImportArgumentsOf(theCadMgr, kImportPrecision, kImportUnitScale));
        const bool read = reading.Read();
        if (reading.Stopped()) {
            return;  // the operator changed their mind: the picture shown stays
        }
        reading.MoveRecordsInto(records);
        result = read ? kImportChosen : kImportFailed;
    }
    dialogkit::DialogMessageSink messages(this);
    picture_ = LogoFromImport(result, records, panelType_->currentIndex(), messages);
    preview_->update();
}

void CLogoDlg::OnUpdateLogo() {
    dialogkit::DialogMessageSink messages(this);
    DownloadLogo(picture_.get(), panelType_->currentIndex(), messages, passwordPrompt_);
}

void CLogoDlg::OnPanelTypeChanged() {
    // A picture is converted for one panel type: another type needs it imported again.
    picture_.reset();
    preview_->update();
}
