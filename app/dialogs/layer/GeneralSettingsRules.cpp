// The general page's rules; see the header.
#include "GeneralSettingsRules.h"

#include "CadMgr.h"
#include "PageResize.h"
#include "SettingsRecords.h"

namespace general_settings {

void OpenGeneralPage(GeneralSettings& general, CCadMgr& drawing) {
    general.laserHeadPosition = ClampLaserHeadPosition(general.laserHeadPosition);
    MoveOriginKeepingPlace(drawing, OriginCornerOf(general));
}

void ToggleMirror(Axis axis, GeneralSettings& general, CCadMgr& drawing) {
    std::uint32_t& flag = axis == Axis::kX ? general.xMirror : general.yMirror;
    flag = flag != 0 ? 0 : 1;
    MoveOriginKeepingPlace(drawing, OriginCornerOf(general));
}

dialogkit::FormEnabling Enabling(const GeneralSettings& general, const OutputOptions& output) {
    const bool speedLimits = general.speedLimitOn != 0;
    const bool reverseIntervals = output.reverseIntervalOn != 0;
    return {
        {kSpeedLimitList, speedLimits},
        {kSpeedLimitAddButton, speedLimits},
        {kSpeedLimitDeleteButton, speedLimits},
        {kReverseIntervalList, reverseIntervals},
        {kReverseIntervalAddButton, reverseIntervals},
        {kReverseIntervalDeleteButton, reverseIntervals},
    };
}

}  // namespace general_settings
