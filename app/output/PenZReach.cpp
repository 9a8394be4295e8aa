#include "PenZReach.h"

#include <cstdio>
#include <optional>

#include "CadLayer.h"
#include "JobHeader.h"
#include "LanguageTexts.h"
#include "MotionlinkLink.h"

namespace {

// The position of the layer's first pen move that the range does not hold.
std::optional<double> PositionOffTravel(const LayerCommonParams& common, const ParaRange& range) {
    if (common.COM_EnZ == 0) {
        return std::nullopt;
    }
    if (common.COM_EnZDown != 0 && !range.Contains(common.COM_ZDownPos)) {
        return common.COM_ZDownPos;
    }
    if (common.COM_EnZUp != 0 && !range.Contains(common.COM_ZUpPos)) {
        return common.COM_ZUpPos;
    }
    return std::nullopt;
}

}  // namespace

ParaRange PenZRangeMm(const motionlink::MachineTravel& travel) {
    return ParaRange{0.0, travel.RangeMm(kAxisZ), false};
}

const CCadLayer* FirstLayerPenZOffTravel(const CDbList<CCadLayer*>& layers,
                                         const motionlink::MachineTravel& travel) {
    const ParaRange range = PenZRangeMm(travel);
    for (auto* node = layers.head->next; node != layers.head; node = node->next) {
        const LayerCommonParams& common = node->value->commonParams;
        if (common.COM_Output != 0 && PositionOffTravel(common, range)) {
            return node->value;
        }
    }
    return nullptr;
}

std::string PenZOffTravelText(const CCadLayer& layer, const motionlink::MachineTravel& travel) {
    const double position = PositionOffTravel(layer.commonParams, PenZRangeMm(travel)).value_or(0.0);
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ", %g, 0 - %g", position, travel.RangeMm(kAxisZ));
    return GetLangText("OutputMsg", "PenZOffTravel") + " " + LayerColourText(layer) + numbers;
}
