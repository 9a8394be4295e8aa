// The kept layers' real-window test, headless half: the document saved from the drawing a killed program
// kept holds the drawing of its last change (the two imported elements, copied and pasted twice: six)
// and the speed typed into the layer dialog of the layer that was the work page's second row, the other
// layer at another speed. A drawing back on the layers of the next start has both at the same speed.
//
// usage: KeptDrawingLayersRealWindowCheck DOCUMENT.lcx   (exit 0 when it holds both)
#include <cstdio>
#include <vector>

#include "CadLayer.h"
#include "CadMgr.h"
#include "SavedDocument.h"

namespace {

constexpr double kTypedSpeedMmPerS = 25.0;
constexpr std::size_t kElements = 6;

bool Check(const CCadMgr& manager) {
    std::vector<double> speeds;
    for (const CCadLayer* layer : manager.layerList) {
        speeds.push_back(layer->commonParams.COM_Speed);
        std::printf("layer 0x%06x: speed %.3f mm/s, %d elements\n", layer->commonParams.COM_Color,
                    layer->commonParams.COM_Speed, layer->elements.GetCount());
    }
    const std::size_t elements = manager.elementList.GetCount();
    std::printf("%zu elements; %zu expected\n", elements, kElements);
    return elements == kElements && speeds.size() == 2 && speeds[0] != kTypedSpeedMmPerS &&
           speeds[1] == kTypedSpeedMmPerS;
}

}  // namespace

int main(int argc, char** argv) {
    return CheckSavedDocument(argc, argv, "KeptDrawingLayersRealWindowCheck", Check);
}
