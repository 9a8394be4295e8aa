// The layer dialog's real-window refusals, headless half: the document saved after "abc" and 99999 were
// refused as speeds and the dialog cancelled holds both layers at the speed the import gave them, the
// same for both, neither the floor that no number once made nor the speed typed.
//
// usage: LayerEntryRealWindowCheck DOCUMENT.lcx   (exit 0 when the document is as expected)
#include <cstdio>
#include <memory>
#include <vector>

#include "CadLayer.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

constexpr double kNoNumberFloorMmPerS = 0.01;
constexpr double kRefusedMmPerS = 99999.0;

bool SpeedsUntouched(const CCadMgr& manager) {
    std::vector<double> speeds;
    for (const CCadLayer* layer : manager.layerList) {
        speeds.push_back(layer->commonParams.COM_Speed);
        std::printf("layer 0x%06x: speed %.3f mm/s\n", layer->commonParams.COM_Color,
                    layer->commonParams.COM_Speed);
    }
    if (speeds.size() != 2) {
        std::printf("expected two layers\n");
        return false;
    }
    for (const double speed : speeds) {
        if (speed == kNoNumberFloorMmPerS || speed == kRefusedMmPerS || speed != speeds.front()) {
            std::printf("a refused entry reached a layer\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: LayerEntryRealWindowCheck DOCUMENT.lcx\n");
        return 2;
    }
    const std::unique_ptr<CCadMgr> manager = LoadSavedDocument(argv[1]);
    if (manager == nullptr) {
        std::printf("the document %s did not open\n", argv[1]);
        return 1;
    }
    return SpeedsUntouched(*manager) ? 0 : 1;
}
