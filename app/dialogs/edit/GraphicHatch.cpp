#include "GraphicHatch.h"

#include <memory>
#include <vector>

#include "CadBitmap.h"
#include "CadGroup.h"
#include "CadMgr.h"
#include "CadText.h"
#include "HatchRules.h"
#include "LanguageTexts.h"
#include "PlaceOnPage.h"
#include "Rasterkit.h"

namespace dialogs::edit {
namespace {

constexpr std::uint16_t kCurveType = 1;
constexpr std::uint16_t kGroupType = 4;
constexpr std::uint16_t kTextType = 5;
constexpr int kHatchBitsPerPixel = 8;
constexpr double kMmPerInch = 25.4;

void Show(platform::MessageSink& messages, const std::string& text) {
    messages.ShowMessageBox(text, "", platform::kOk);
}

// Curves themselves, every curve below a group at any depth, the glyphs of texts; nothing of others.
std::vector<CCadCurve*> CollectSelectedCurves(CCadMgr& manager) {
    CDbList<CCadElement*> collected;
    for (CCadElement* element : manager.SelectedElements()) {
        if (element->typeCode == kCurveType) {
            collected.AddTail(element);
        } else if (element->typeCode == kTextType) {
            static_cast<CCadText*>(element)->CollectCurves(collected);
        } else if (element->typeCode == kGroupType) {
            static_cast<CCadGroup*>(element)->CollectLeaves(collected);
        }
    }
    std::vector<CCadCurve*> curves;
    for (CCadElement* curve : collected) {
        curves.push_back(static_cast<CCadCurve*>(curve));
    }
    return curves;
}

std::vector<CCadCurve*> ClosedOnly(const std::vector<CCadCurve*>& curves) {
    std::vector<CCadCurve*> closed;
    for (CCadCurve* curve : curves) {
        if (curve->closed != 0) closed.push_back(curve);
    }
    return closed;
}

CCadRect UnitedBox(const std::vector<CCadCurve*>& curves) {
    CCadRect box = curves.front()->rect;
    box.Normalize();
    for (CCadCurve* curve : curves) {
        CCadRect next = curve->rect;
        next.Normalize();
        box.Unite(next);
    }
    return box;
}

std::unique_ptr<CCadBitmap> FilledBitmap(const std::vector<CCadCurve*>& curves, const CCadRect& box,
                                         std::uint32_t dpi, std::uint32_t colour) {
    const std::optional<HatchBitmapSize> size = HatchBitmapSizeOf(box.x2 - box.x1, box.y2 - box.y1, dpi);
    if (!size) {
        return nullptr;  // wider than any bitmap: refused as a bitmap that cannot be made
    }
    auto bitmap = std::make_unique<CCadBitmap>();
    const auto pixelsPerMetre = static_cast<int>(size->pixelsPerMetre);
    if (bitmap->CreateDib(static_cast<int>(size->widthPixels), static_cast<int>(size->heightPixels),
                          kHatchBitsPerPixel, pixelsPerMetre, pixelsPerMetre) == 0) {
        return nullptr;
    }
    bitmap->color = colour;
    bitmap->rect = box;
    bitmap->centre = {(box.x1 + box.x2) / 2.0, (box.y1 + box.y2) / 2.0};
    const double pixelSizeMm = kMmPerInch / dpi;
    for (CCadCurve* curve : curves) {
        _dib_fill(&bitmap->dib, &curve->pathList, pixelSizeMm, box.x1, box.y1, box.x2, box.y2);
    }
    return bitmap;
}

}  // namespace

HatchOutcome GraphicHatch(CCadMgr& manager, std::uint32_t& lastDpi, const HatchDpiQuestion& askDpi,
                          platform::MessageSink& messages) {
    if (manager.selectionList.IsEmpty() != 0) return HatchOutcome::kNothingSelected;
    const std::vector<CCadCurve*> curves = CollectSelectedCurves(manager);
    if (curves.empty()) {
        Show(messages, GetLangText("Prompt", "NoHatchCurves"));
        return HatchOutcome::kNoCurves;
    }
    const std::vector<CCadCurve*> closed = ClosedOnly(curves);
    if (closed.empty()) {
        Show(messages, GetLangText("Prompt", "NoClosedCurve"));
        return HatchOutcome::kNoClosedCurve;
    }
    const std::optional<std::uint32_t> dpi = askDpi(lastDpi);
    if (!dpi) return HatchOutcome::kCancelled;
    lastDpi = HatchResolution(*dpi);
    std::unique_ptr<CCadBitmap> bitmap = FilledBitmap(closed, UnitedBox(closed), lastDpi, manager.drawColor);
    if (bitmap == nullptr) {
        Show(messages, CreateBitmapFailedText());
        return HatchOutcome::kBitmapFailed;
    }
    manager.pendingElement = std::move(bitmap);
    manager.FinishNewElement();
    return HatchOutcome::kDone;
}

}  // namespace dialogs::edit
