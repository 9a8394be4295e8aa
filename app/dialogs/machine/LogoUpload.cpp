#include "LogoUpload.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "Progress.h"

#include <algorithm>
#include <cmath>

namespace {

// The preview's zoom never falls below this, so a picture far smaller than the area stays drawable.
constexpr double kSmallestPreviewZoom = 0.0001;
constexpr double kLogicalUnitsPerMm = 1000.0;
constexpr short kImported = 2;

void DeleteRecords(CDbList<CFileDraw*>& records) {
    for (CFileDraw* record : records) {
        delete record;
    }
    records.RemoveAll();
}

// The one bitmap record with a picture, or null.
const CFileDib* OnlyPicture(CDbList<CFileDraw*>& records) {
    if (records.GetCount() != 1) {
        return nullptr;
    }
    const CFileDraw* record = *records.begin();
    if (record == nullptr || record->type != CFileDraw::kBitmap) {
        return nullptr;
    }
    const auto* picture = static_cast<const CFileDib*>(record);
    return picture->dib.IsEmpty() ? nullptr : picture;
}

std::unique_ptr<CCadBitmap> ConvertedPicture(const CFileDib& imported, int panelType) {
    auto picture = std::make_unique<CCadBitmap>();
    if (picture->SetDib(&imported.dib) == 0) {
        return nullptr;
    }
    const LogoPanel& panel = kLogoPanels[static_cast<std::size_t>(panelType)];
    picture->CalRect();
    if (picture->Resample(panel.widthPx, panel.heightPx, panel.bitsPerPixel) == 0) {
        return nullptr;
    }
    picture->CalRect();
    return picture;
}

std::uint16_t SendLogo(const CCadBitmap& picture, int panelType) {
    if (panelType == kMonoLogoPanel) {
        const std::array<std::uint8_t, CCadBitmap::kLogoBytes> bytes = MonoLogoBytes(picture);
        return Zint_UpdateLogo(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    const std::span<const std::uint8_t> packed = picture.dib.Bytes();
    return Zint_UpdateColorLogo(packed.data(), static_cast<std::uint32_t>(packed.size()));
}

// How the send's box ended on its worker.
enum class LogoSend { kNoDevice, kStopped, kFailed, kTaken };

// The picture changes the machine: a stop is taken only before it went. From then on the box's words
// say that the stop comes too late, and the send goes to its end.
LogoSend SendOnTheWorker(const CCadBitmap& picture, int panelType, std::stop_token stop) {
    const OpenedController controller(ConnectSetting);
    if (!controller.Opened()) {
        return LogoSend::kNoDevice;
    }
    if (stop.stop_requested()) {
        return LogoSend::kStopped;
    }
    const std::stop_callback tooLate(stop, [] { WaitText.Set(GetLangText("WaitText", "DocTooLate")); });
    return SendLogo(picture, panelType) == 0 ? LogoSend::kTaken : LogoSend::kFailed;
}

StepOutcome StepOf(LogoSend sent) {
    switch (sent) {
        case LogoSend::kTaken:
            return StepOutcome::kDone;
        case LogoSend::kStopped:
            return StepOutcome::kStopped;
        case LogoSend::kNoDevice:
        case LogoSend::kFailed:
            break;
    }
    return StepOutcome::kFailed;
}

bool ValidPanel(int panelType) {
    return panelType >= 0 && panelType < static_cast<int>(kLogoPanels.size());
}

}  // namespace

std::unique_ptr<CCadBitmap> LogoFromImport(short importResult, CDbList<CFileDraw*>& records, int panelType,
                                           platform::MessageSink& messages) {
    std::unique_ptr<CCadBitmap> picture;
    if (importResult == kImported && ValidPanel(panelType)) {
        if (const CFileDib* imported = OnlyPicture(records)) {
            picture = ConvertedPicture(*imported, panelType);
        }
    }
    DeleteRecords(records);
    if (importResult != 0 && !picture) {
        messages.ShowMessageBox(LogoText("4"), "", platform::kOk);
    }
    return picture;
}

std::array<std::uint8_t, CCadBitmap::kLogoBytes> MonoLogoBytes(const CCadBitmap& picture) {
    std::array<std::uint8_t, CCadBitmap::kLogoBytes> bytes{};
    picture.GetLogoBits(bytes.data());
    return bytes;
}

LogoPreviewPlacement FitLogoPreview(const CCadRect& pictureMm, int previewWidthPx, int previewHeightPx) {
    const double widthUnits = std::trunc(std::fabs(pictureMm.x2 - pictureMm.x1) * kLogicalUnitsPerMm);
    const double heightUnits = std::trunc(std::fabs(pictureMm.y2 - pictureMm.y1) * kLogicalUnitsPerMm);
    LogoPreviewPlacement placement;
    if (previewWidthPx <= 0 || previewHeightPx <= 0) {
        return placement;
    }
    placement.zoom = std::max({widthUnits / previewWidthPx, heightUnits / previewHeightPx, kSmallestPreviewZoom});
    placement.widthPx = static_cast<int>(std::lround(widthUnits / placement.zoom));
    placement.heightPx = static_cast<int>(std::lround(heightUnits / placement.zoom));
    placement.leftPx = (previewWidthPx - placement.widthPx) / 2;
    placement.topPx = (previewHeightPx - placement.heightPx) / 2;
    return placement;
}

bool DownloadLogo(const CCadBitmap* picture, int panelType, platform::MessageSink& messages,
                  const VendorPasswordPrompt& passwordPrompt) {
    if (picture == nullptr || picture->dib.IsEmpty() || !ValidPanel(panelType)) {
        messages.ShowMessageBox(MachineMsgText("LogoMissing"), "", platform::kOk);
        return false;
    }
    if (!ConnectsOrShow(messages) || !MachineIdleOrShow(messages) ||
        !VendorPasswordAccepted(passwordPrompt)) {
        return false;
    }
    LogoSend sent = LogoSend::kNoDevice;
    RunControllerStep("LogoSend", "CheckStop", [&](std::stop_token stop) {
        sent = SendOnTheWorker(*picture, panelType, stop);
        return StepOf(sent);
    });
    switch (sent) {
        case LogoSend::kNoDevice:
            messages.ShowMessageBox(MsgInfoText("4"), kProgramCaption, platform::kOk);
            return false;
        case LogoSend::kStopped:
            return false;
        case LogoSend::kFailed:
        case LogoSend::kTaken:
            break;
    }
    const bool taken = sent == LogoSend::kTaken;
    messages.ShowMessageBox(MachineMsgText(taken ? "LogoSent" : "LogoFailed"), "", platform::kOk);
    return taken;
}

std::string LogoText(const char* key) {
    return GetLangText("Logo", key);
}

std::string LogoFileTitle() {
    return MachineMsgText("LogoChoose");
}

std::string LogoFileFilter() {
    return "Supported Files1|*.bmp;*.gif;*.jpg;*.jpeg;*.jpe;*.jfif;*.ico;*.cur;*.png;*.tif;*.tiff;*.wmf;*.emf|"
           "Supported Files2|*.mng;*.tga;*.pcx;*.wbmp;*.jbg;*.j2c;*.pgx;*.ras;*.pnm;*.pgm;*.ppm;*.ska;*.nef;*.crw;"
           "*.cr2;*.mrw;*.raf;*.erf;*.3fr;*.dcr;*.dng;*.pef;*.x3f;*.arw;*.mef;*.sr2;*.orf|"
           "BMP Files (*.bmp)|*.bmp|GIF Files (*.gif)|*.gif|"
           "JPEG Files (*.jpg;*.jpeg;*.jpe;*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|PNG Files (*.png)|*.png|"
           "MNG Files (*.mng)|*.mng|ICON Files (*.ico)|*.ico|CURSOR Files (*.cur)|*.cur|"
           "TIFF Files (*.tif;*.tiff)|*.tif;*.tiff|TGA Files (*.tga)|*.tga|PCX Files (*.pcx)|*.pcx|"
           "WBMP Files (*.wbmp)|*.wbmp|WMF Files (*.wmf)|*.wmf|EMF Files (*.emf)|*.emf|JBG Files (*.jbg)|*.jbg|"
           "JP2 Files (*.j2c;*.jpc)|*.j2c;*.jpc|PGX Files (*.pgx)|*.pgx|RAS Files (*.ras)|*.ras|"
           "PNM Files (*.pnm;*.pgm;*.ppm)|*.pnm;*.pgm;*.ppm|SKA Files (*.ska)|*.ska|"
           "RAW Files (*.raw)|*.nef;*.crw;*.cr2;*.mrw;*.raf;*.erf;*.3fr;*.dcr;*.raw;*.dng;*.pef;*.x3f;*.arw;*.sr2;"
           "*.mef;*.orf|";
}
