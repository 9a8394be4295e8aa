// The work page's real-window test, headless half: the document saved from the real window holds the two
// layers of the imported drawing the other way round from the order their elements came in (Down on
// row 0), the layer that was row 1 has the speed typed into its layer dialog, and every element stands
// 10 mm further along X than in the document saved before the transform panel's move.
//
// usage: WorkLayerRealWindowCheck BEFORE_MOVE.lcx DOCUMENT.lcx   (exit 0 when the documents match)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "CadLayer.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

constexpr double kTypedSpeedMmPerS = 25.0;
constexpr double kMoveXMm = 10.0;
constexpr double kToleranceMm = 1e-6;

// The layers' colours in the order their first elements stand in the element list.
std::vector<std::uint32_t> ColoursInElementOrder(const CCadMgr& manager) {
    std::vector<std::uint32_t> colours;
    for (const CCadElement* element : manager.elementList) {
        if (element->layer != nullptr && std::find(colours.begin(), colours.end(),
                                                   element->layer->commonParams.COM_Color) == colours.end()) {
            colours.push_back(element->layer->commonParams.COM_Color);
        }
    }
    return colours;
}

// Each element's box against its box before the move, in element order.
bool MovedAlongX(const CCadMgr& before, const CCadMgr& after) {
    if (before.elementList.GetCount() != after.elementList.GetCount() || after.elementList.IsEmpty()) {
        std::printf("expected the same elements before and after the move\n");
        return false;
    }
    auto moved = after.elementList.begin();
    for (const CCadElement* element : before.elementList) {
        const CCadRect& from = element->rect;
        const CCadRect& to = (*moved++)->rect;
        std::printf("element x %.3f..%.3f -> %.3f..%.3f, y %.3f..%.3f -> %.3f..%.3f\n", from.x1, from.x2, to.x1,
                    to.x2, from.y1, from.y2, to.y1, to.y2);
        const bool shifted = std::fabs(to.x1 - from.x1 - kMoveXMm) < kToleranceMm &&
                             std::fabs(to.x2 - from.x2 - kMoveXMm) < kToleranceMm &&
                             std::fabs(to.y1 - from.y1) < kToleranceMm && std::fabs(to.y2 - from.y2) < kToleranceMm;
        if (!shifted) {
            std::printf("the element did not move %.1f mm along X\n", kMoveXMm);
            return false;
        }
    }
    return true;
}

bool CheckLayers(const CCadMgr& manager) {
    std::vector<const CCadLayer*> layers;
    for (const CCadLayer* layer : manager.layerList) {
        layers.push_back(layer);
        std::printf("layer 0x%06x: speed %.3f mm/s, %d elements\n", layer->commonParams.COM_Color,
                    layer->commonParams.COM_Speed, layer->elements.GetCount());
    }
    const std::vector<std::uint32_t> imported = ColoursInElementOrder(manager);
    if (layers.size() != 2 || imported.size() != 2) {
        std::printf("expected two layers\n");
        return false;
    }
    const bool swapped =
        layers[0]->commonParams.COM_Color == imported[1] && layers[1]->commonParams.COM_Color == imported[0];
    std::printf("layers %s\n", swapped ? "swapped" : "in import order");
    return swapped && layers[0]->commonParams.COM_Speed == kTypedSpeedMmPerS &&
           layers[1]->commonParams.COM_Speed != kTypedSpeedMmPerS;
}

std::unique_ptr<CCadMgr> Load(const char* path) {
    std::unique_ptr<CCadMgr> manager = LoadSavedDocument(path);
    if (manager == nullptr) {
        std::printf("the document %s did not open\n", path);
    }
    return manager;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: WorkLayerRealWindowCheck BEFORE_MOVE.lcx DOCUMENT.lcx\n");
        return 2;
    }
    const std::unique_ptr<CCadMgr> before = Load(argv[1]);
    const std::unique_ptr<CCadMgr> after = Load(argv[2]);
    if (!before || !after) {
        return 1;
    }
    const bool layersRight = CheckLayers(*after);
    const bool moved = MovedAlongX(*before, *after);
    return layersRight && moved ? 0 : 1;
}
