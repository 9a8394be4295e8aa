#include "ScaleSettingForm.h"

#include <algorithm>

#include "MachineParaRecords.h"
#include "SettingsRecords.h"

namespace dialogs::layer {
namespace {

double ClampPercent(double percent) {
    return std::clamp(percent, 0.0, 100.0);
}

double ClampBlank(double blankMm) {
    return std::clamp(blankMm, 0.0, typed_range::kLargestLengthMm);
}

}  // namespace

FrameRunRecord ScaleSettingForm::RecordOf(const ProcessCtrlSettings& settings) {
    return FrameRunRecord{settings.cutFrameSpeedMmPerS, ClampPercent(settings.cutFrameMinPowerPercent),
                          ClampPercent(settings.cutFrameMaxPowerPercent),
                          ClampBlank(settings.cutFrameBlankMm)};
}

dialogkit::FormEnabling ScaleSettingForm::Enabled() const {
    const bool powers = withLaser_ != 0;
    return {{kFrameMinPowerLabel, powers},
            {kFrameMinPowerEdit, powers},
            {kFrameMaxPowerLabel, powers},
            {kFrameMaxPowerEdit, powers}};
}

std::optional<dialogkit::FormProblem> ScaleSettingForm::Check() const {
    const double limit = typed_range::MachineSpeedLimitMmPerS(gVendorPara);
    if (copy_.speedMmPerS <= limit) {
        return std::nullopt;
    }
    const FieldInfo speedField{
        "FrameSpeed", "mm/s", {kLeastFrameSpeedMmPerS, limit, false}, 3, kFrameSpeedEdit};
    return dialogkit::FormProblem{kFrameSpeedEdit, dialogkit::kOutOfRangeMessage,
                                  dialogkit::ShowRange(speedField)};
}

void ScaleSettingForm::Apply(ProcessCtrlSettings& settings) const {
    settings.cutFrameSpeedMmPerS = copy_.speedMmPerS;
    settings.cutFrameBlankMm = copy_.blankMm;
    if (withLaser_ != 0) {
        settings.cutFrameMinPowerPercent = copy_.minPowerPercent;
        settings.cutFrameMaxPowerPercent = copy_.maxPowerPercent;
    }
}

}  // namespace dialogs::layer
