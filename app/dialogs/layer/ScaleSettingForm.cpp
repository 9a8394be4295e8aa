#include "ScaleSettingForm.h"

#include <algorithm>

#include "SettingsRecords.h"

namespace dialogs::layer {
namespace {

double ClampPercent(double percent) {
    return std::clamp(percent, 0.0, 100.0);
}

double ClampBlank(double blankMm) {
    return std::max(blankMm, 0.0);
}

}  // namespace

FrameRunRecord ScaleSettingForm::RecordOf(const ProcessCtrlSettings& settings) {
    return FrameRunRecord{settings.cutFrameSpeedMmPerS, ClampPercent(settings.cutFrameMinPowerPercent),
                          ClampPercent(settings.cutFrameMaxPowerPercent), ClampBlank(settings.cutFrameBlankMm)};
}

dialogkit::FormEnabling ScaleSettingForm::Enabled() const {
    const bool powers = withLaser_ != 0;
    return {{kFrameMinPowerLabel, powers},
            {kFrameMinPowerEdit, powers},
            {kFrameMaxPowerLabel, powers},
            {kFrameMaxPowerEdit, powers}};
}

void ScaleSettingForm::Apply(ProcessCtrlSettings& settings) const {
    settings.cutFrameSpeedMmPerS = copy_.speedMmPerS;
    settings.cutFrameBlankMm = ClampBlank(copy_.blankMm);
    if (withLaser_ != 0) {
        settings.cutFrameMinPowerPercent = ClampPercent(copy_.minPowerPercent);
        settings.cutFrameMaxPowerPercent = ClampPercent(copy_.maxPowerPercent);
    }
}

}  // namespace dialogs::layer
