// The work page's real-window test, headless half: the document saved from the real window holds the two
// layers of the imported drawing the other way round from the order their elements came in (Down on
// row 0), and the layer that was row 1 has the speed typed into its layer dialog.
//
// usage: WorkLayerRealWindowCheck DOCUMENT.lcx   (exit 0 when the document matches)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "AtomicFile.h"
#include "CadLayer.h"
#include "CadMgr.h"
#include "CutrixDoc.h"

namespace {

constexpr double kTypedSpeedMmPerS = 25.0;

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

bool Check(const CCadMgr& manager) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: WorkLayerRealWindowCheck DOCUMENT.lcx\n");
        return 2;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(argv[1]);
    auto manager = std::make_unique<CCadMgr>();  // large: not on the stack
    CCutrixDoc doc(*manager);
    if (!bytes || doc.LoadDocument(*bytes) != CCutrixDoc::LoadResult::kOpened) {
        std::printf("the document %s did not open\n", argv[1]);
        return 1;
    }
    return Check(*manager) ? 0 : 1;
}
