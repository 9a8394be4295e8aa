#include "PlaceImportedData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

#include "CadBitmap.h"
#include "CadCurve.h"
#include "CadPoint.h"
#include "LanguageTexts.h"
#include "ListNodes.h"
#include "Rasterkit.h"
#include "SettingsGlobals.h"

namespace {

constexpr double kMmPerMetre = 1000.0;
constexpr double kMaxPelsPerMetre = 2147483647.0;

double UsableScale(double mmPerPixel) {
    return std::isfinite(mmPerPixel) && mmPerPixel > 0.0 ? mmPerPixel : CFileDib::kDefaultScaleMm;
}

int PelsPerMetre(double mmPerPixel) {
    return static_cast<int>(std::clamp(std::floor(kMmPerMetre / mmPerPixel + 0.5), 1.0, kMaxPelsPerMetre));
}

// The worker measures every curve once it has cleaned it; without the worker the box is measured here.
// Either way each curve's box is computed once.
enum class CurveBox { kMeasureNow, kWorkerMeasures };

std::unique_ptr<CCadElement> CurveFrom(CFileCurve& record, CurveBox box) {
    if (record.segments.IsEmpty() != 0) {
        return nullptr;
    }
    auto curve = std::make_unique<CCadCurve>();
    curve->color = static_cast<std::uint32_t>(record.extra);
    curve->pathList = std::move(record.segments);
    if (box == CurveBox::kMeasureNow) {
        curve->CalRect();
    }
    return curve;
}

std::unique_ptr<CCadElement> BitmapFrom(const CFileDib& record, std::uint32_t colour) {
    if (!std::isfinite(record.dx) || !std::isfinite(record.dy)) {
        return nullptr;
    }
    auto bitmap = std::make_unique<CCadBitmap>();
    if (bitmap->SetDib(&record.dib) == 0) {
        return nullptr;
    }
    const double xScale = UsableScale(record.m11), yScale = UsableScale(record.m22);
    CCadRect rect;
    rect.x1 = record.dx;
    rect.x2 = record.dx + bitmap->GetWidth() * xScale;
    rect.y1 = record.dy - bitmap->GetHeight() * yScale;
    rect.y2 = record.dy;
    rect.Normalize();
    bitmap->rect = rect;
    bitmap->centre = {(rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2};
    _dib_setprecision(&bitmap->dib, PelsPerMetre(xScale), PelsPerMetre(yScale));
    bitmap->color = colour;
    return bitmap;
}

std::unique_ptr<CCadElement> PointFrom(const CFilePoint& record) {
    auto point = std::make_unique<CCadPoint>();
    point->color = static_cast<std::uint32_t>(record.value);
    point->x = record.x;
    point->y = record.y;
    point->CalRect();
    return point;
}

std::unique_ptr<CCadElement> ElementFrom(CFileDraw& record, std::uint32_t bitmapColour, CurveBox box) {
    switch (record.type) {
        case CFileDraw::kCurve:
            return CurveFrom(static_cast<CFileCurve&>(record), box);
        case CFileDraw::kBitmap:
            return BitmapFrom(static_cast<const CFileDib&>(record), bitmapColour);
        case CFileDraw::kPoint:
            return PointFrom(static_cast<const CFilePoint&>(record));
        default:
            return nullptr;
    }
}

void StageRecords(CDbList<CFileDraw*>& records, CImportStaging& staging, std::uint32_t bitmapColour,
                  CurveBox box) {
    while (records.IsEmpty() == 0) {
        std::unique_ptr<CFileDraw> record(records.head->next->value);
        UnlinkNode(records, records.head->next);
        if (record == nullptr) {
            continue;
        }
        if (std::unique_ptr<CCadElement> element = ElementFrom(*record, bitmapColour, box)) {
            staging.elements.AddTail(element.release());
        }
    }
}

// A worker that could not start leaves the curves as they came, and unmeasured: they are measured here.
void RunWorker(ImportPlacement& placement) {
    ImportWorkerJob job{&placement.staging, &placement.settings, placement.manager.drawColor};
    if (placement.runWorker) {
        placement.runWorker(job);
    } else if (!RunImportWorkerAndWait(job)) {
        placement.messages.ShowMessageBox(ImportWorkerStartFailedText(), "",
                                          platform::kOk | platform::kIconError);
    }
    if (job.done) {
        return;
    }
    CDbList<CCadElement*>& staging = placement.staging.elements;
    for (auto* node = staging.head->next; node != staging.head; node = node->next) {
        if (node->value->typeCode == kCurveElement) {
            node->value->CalRect();
        }
    }
}

}  // namespace

const char* NoImportDataText() {
    return LanguageIndex == kLanguageSimplifiedChinese ? "无导入数据!" : "No data!";
}

std::string NoCurveFoundText() {
    return GetLangText("Prompt", "NoCurve");
}

std::string LoadFailureText() {
    return GetLangText("Prompt", "3");
}

std::string ImportRefusedText(std::string_view prompt, std::string_view reason) {
    std::string text(prompt);
    if (!reason.empty()) {
        text.append("\n").append(reason);
    }
    return text;
}

std::string LeftOutText(std::string_view leftOut) {
    return leftOut.empty() ? std::string() : ImportRefusedText(GetLangText("Prompt", "LeftOut"), leftOut);
}

namespace {

std::string Millimetres(double mm) {
    constexpr double kLongestPlain = 1e9;
    char text[64];
    std::snprintf(text, sizeof text, std::fabs(mm) < kLongestPlain ? "%.3f" : "%.4e", mm);
    return text;
}

}  // namespace

namespace {

// The text with each mark ("%1") replaced by its value, wherever it stands.
std::string FillMarks(std::string text, std::span<const std::pair<std::string_view, std::string>> values) {
    for (const auto& [mark, value] : values) {
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

std::string SizeText(double widthMm, double heightMm) {
    return Millimetres(widthMm) + " x " + Millimetres(heightMm);
}

// The unit the "DXF Unit:" setting imports in, in words.
std::string ImportUnitName(const FileParaSettings& settings) {
    enum : std::uint16_t { kMillimetre = 0, kCentimetre = 1, kInch = 2 };
    // The names of the file units of the same size: 4 millimetres, 5 centimetres, 1 inches.
    switch (settings.dxfUnit) {
        case kMillimetre:
            return GetLangText("DxfUnit", "4");
        case kCentimetre:
            return GetLangText("DxfUnit", "5");
        case kInch:
            return GetLangText("DxfUnit", "1");
        default:
            break;
    }
    std::string custom = GetLangText("Prompt", "CustomUnit");
    if (const std::size_t at = custom.find("%1"); at != std::string::npos) {
        char factor[64];
        std::snprintf(factor, sizeof factor, "%g", settings.dxfScale);
        custom.replace(at, 2, factor);
    }
    return custom;
}

}  // namespace

std::string FileUnitText(const FileUnitSizes& sizes, const FileParaSettings& settings) {
    constexpr int kLastUnitCode = 20;
    if (sizes.unitCode < 1 || sizes.unitCode > kLastUnitCode) {
        return {};
    }
    const std::pair<std::string_view, std::string> values[] = {
        {"%1", GetLangText("DxfUnit", std::to_string(sizes.unitCode))},
        {"%2", ImportUnitName(settings)},
        {"%3", GetLangText("FileParaDlg", "G")},
        {"%4", GetLangText("Menu", "MU42")},
        {"%5", SizeText(sizes.importedWidthMm, sizes.importedHeightMm)},
        {"%6", SizeText(sizes.widthMm, sizes.heightMm)},
    };
    return FillMarks(GetLangText("Prompt", "FileUnit"), values);
}

namespace {

std::string Megapixels(double pixels) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", pixels / 1e6);
    return text;
}

// The largest picture of the same proportions that has no more than `limitPixels`: how far to shrink.
std::pair<std::int64_t, std::int64_t> LargestWithin(std::int64_t width, std::int64_t height,
                                                    std::int64_t limitPixels) {
    const double scale = std::sqrt(static_cast<double>(limitPixels) / (static_cast<double>(width) * height));
    std::int64_t shrunkWidth = std::max<std::int64_t>(1, static_cast<std::int64_t>(width * scale));
    std::int64_t shrunkHeight = std::max<std::int64_t>(1, static_cast<std::int64_t>(height * scale));
    while (shrunkWidth * shrunkHeight > limitPixels && shrunkHeight > 1) {
        --shrunkHeight;
    }
    return {shrunkWidth, shrunkHeight};
}

std::string BeyondLimitText(const PictureRefusalSizes& refusal, std::string_view fileName) {
    const auto [width, height] = LargestWithin(refusal.width, refusal.height, refusal.limitPixels);
    const std::pair<std::string_view, std::string> values[] = {
        {"%1", std::string(fileName)},
        {"%2", std::to_string(refusal.width)},
        {"%3", std::to_string(refusal.height)},
        {"%4", Megapixels(static_cast<double>(refusal.width) * refusal.height)},
        {"%5", Megapixels(static_cast<double>(refusal.limitPixels))},
        {"%6", std::to_string(width)},
        {"%7", std::to_string(height)},
    };
    return ImportRefusedText(GetLangText("Prompt", "PictureLimitHead"),
                             FillMarks(GetLangText("Prompt", "PictureLimit"), values));
}

std::string BeyondMemoryText(const PictureRefusalSizes& refusal, std::string_view fileName) {
    constexpr std::uint64_t kMegabyte = 1 << 20;
    const std::pair<std::string_view, std::string> values[] = {
        {"%1", std::string(fileName)},
        {"%2", std::to_string(refusal.width)},
        {"%3", std::to_string(refusal.height)},
        {"%4", std::to_string((refusal.neededBytes + kMegabyte - 1) / kMegabyte)},
    };
    return ImportRefusedText(GetLangText("Prompt", "PictureMemoryHead"),
                             FillMarks(GetLangText("Prompt", "PictureMemory"), values));
}

}  // namespace

std::string PictureRefusalText(const PictureRefusalSizes& refusal, std::string_view fileName) {
    enum : short { kBeyondLimit = 1, kBeyondMemory = 2 };
    const bool sized = refusal.width > 0 && refusal.height > 0;
    if (refusal.kind == kBeyondLimit && sized && refusal.limitPixels > 0) {
        return BeyondLimitText(refusal, fileName);
    }
    if (refusal.kind == kBeyondMemory && sized) {
        return BeyondMemoryText(refusal, fileName);
    }
    return {};
}

const char* ImportWorkerStartFailedText() {
    return LanguageIndex == kLanguageSimplifiedChinese ? "创建导入进程失败!"
                                                       : "Creat import progress failure!";
}

int PlaceImportedData(CDbList<CFileDraw*>& records, int runWorker, ImportPlacement& placement) {
    StageRecords(records, placement.staging, placement.bitmapColour,
                 runWorker != 0 ? CurveBox::kWorkerMeasures : CurveBox::kMeasureNow);
    CDbList<CCadElement*>& staging = placement.staging.elements;
    if (staging.IsEmpty() != 0) {
        placement.messages.ShowMessageBox(NoImportDataText(), "", platform::kOk | platform::kIconWarning);
        return 0;
    }
    if (runWorker != 0) {
        RunWorker(placement);
    }
    if (staging.IsEmpty() != 0) {
        // Every curve was only points on one spot: nothing was imported, and the user hears why.
        placement.messages.ShowMessageBox(NoCurveFoundText(), "", platform::kOk | platform::kIconWarning);
        return 0;
    }
    CCadMgr& manager = placement.manager;
    manager.ClearSelection();
    for (CCadElement* refused : manager.AddAndSelectElements(staging)) {
        delete refused;
    }
    manager.RenumberElements();
    return 1;
}
