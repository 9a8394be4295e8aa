#include "ScaleSettingForm.h"

#include <algorithm>

#include "FieldText.h"
#include "MachineParaRecords.h"
#include "MachineTravel.h"
#include "SettingsRecords.h"

namespace dialogs::layer {
namespace {

// The edited value, or the stored one where the edit still holds what the dialog showed.
double Kept(double edited, double shown, double stored) {
    return edited == shown ? stored : edited;
}

}  // namespace

FrameLimits FrameLimits::OfMachine(const motionlink::MachineTravel& travel, const CVendorPara& vendor) {
    const double shorterTravelMm = std::min(travel.RangeMm(kAxisX), travel.RangeMm(kAxisY));
    return FrameLimits{typed_range::MachineSpeedLimitMmPerS(vendor), shorterTravelMm * 0.5};
}

FrameRunRecord ScaleSettingForm::RecordOf(const ProcessCtrlSettings& settings, const FrameLimits& limits) {
    return FrameRunRecord{settings.cutFrameSpeedMmPerS, settings.cutFrameMinPowerPercent,
                          settings.cutFrameMaxPowerPercent, settings.cutFrameBlankMm, limits};
}

void ScaleSettingForm::Load(const FrameRunRecord& original) {
    original_ = original;
    copy_ = original;
    shown_ = original;
    VisitFields(shown_, [](const FieldInfo& field, double& value) {
        value = dialogkit::ReadFieldNumber(dialogkit::ShowFieldNumber(value, field.decimals)).value_or(value);
    });
}

dialogkit::FormEnabling ScaleSettingForm::Enabled() const {
    const bool powers = withLaser_ != 0;
    return {{kFrameMinPowerLabel, powers},
            {kFrameMinPowerEdit, powers},
            {kFrameMaxPowerLabel, powers},
            {kFrameMaxPowerEdit, powers}};
}

void ScaleSettingForm::Apply(ProcessCtrlSettings& settings) const {
    settings.cutFrameSpeedMmPerS = Kept(copy_.speedMmPerS, shown_.speedMmPerS, original_.speedMmPerS);
    settings.cutFrameBlankMm = Kept(copy_.blankMm, shown_.blankMm, original_.blankMm);
    if (withLaser_ != 0) {
        settings.cutFrameMinPowerPercent =
            Kept(copy_.minPowerPercent, shown_.minPowerPercent, original_.minPowerPercent);
        settings.cutFrameMaxPowerPercent =
            Kept(copy_.maxPowerPercent, shown_.maxPowerPercent, original_.maxPowerPercent);
    }
}

}  // namespace dialogs::layer
