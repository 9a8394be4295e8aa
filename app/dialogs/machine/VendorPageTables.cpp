// The vendor pages' tables and the laser page's enable rules.
#include "VendorPageTables.h"

#include "MachineParaRanges.h"

namespace axis_page {

using namespace para_range;

constexpr double kMicrons = 100000;  // step lengths round to 0.00001 µm
constexpr double kThousandths = 1000;

const std::array<Edit, 9> kEdits{{
    {kStepLengthEdit, "7", &CVendorPara::stepLengthUm, {kTypedStepLengthUm, kMicrons, 5}},
    {kBreadthEdit, "A", &CVendorPara::breadthMm, {kBreadthMm, kThousandths, 3}},
    {kHomeOffsetEdit, "5", &CVendorPara::homeOffsetMm, {kHomeOffsetMm, kThousandths, 3}},
    {kJumpOffSpeedEdit, "3", &CVendorPara::jumpOffSpeedMmPerS, {kJumpOffSpeedMmPerS, kThousandths, 3}},
    {kMaxSpeedEdit, "4", &CVendorPara::maxSpeedMmPerS, {kMaxSpeedMmPerS, kThousandths, 3}},
    {kMaxAccEdit, "8", &CVendorPara::maxAccMmPerS2, {kMaxAccMmPerS2, kThousandths, 3}},
    {kEstopAccEdit, "9", &CVendorPara::estopAccMmPerS2, {kEstopAccMmPerS2, kThousandths, 3}},
    {kKeyJumpOffSpeedEdit, "L", &CVendorPara::keyJumpOffSpeedMmPerS, {kKeyJumpOffSpeedMmPerS, kThousandths, 3}},
    {kKeyAccEdit, "M", &CVendorPara::keyAccMmPerS2, {kKeyAccMmPerS2, kThousandths, 3}},
}};

}  // namespace axis_page

namespace laser_page {

using namespace para_range;

constexpr TypedRule kTenths{kPercent, 10, 1};
constexpr TypedRule kFrequency{kTypedFrequency, 100, 2};

const std::array<Edit, 11> kEdits{{
    {kAttenuationEdit, &CVendorPara::attenuationPercent, {kAttenuationPercent, 10, 1}},
    {kMinPowerEdit, &CVendorPara::minPower1Percent, kTenths},
    {kMinPowerEdit + kLaser2Offset, &CVendorPara::minPower2Percent, kTenths},
    {kMaxPowerEdit, &CVendorPara::maxPower1Percent, kTenths},
    {kMaxPowerEdit + kLaser2Offset, &CVendorPara::maxPower2Percent, kTenths},
    {kFrequencyEdit, &CVendorPara::pwmFrequency1, kFrequency},
    {kFrequencyEdit + kLaser2Offset, &CVendorPara::pwmFrequency2, kFrequency},
    {kPreIgnitionFrequencyEdit, &CVendorPara::preIgnitionFrequency1, kFrequency},
    {kPreIgnitionFrequencyEdit + kLaser2Offset, &CVendorPara::preIgnitionFrequency2, kFrequency},
    {kPreIgnitionPulseEdit, &CVendorPara::preIgnitionPulse1Percent, kTenths},
    {kPreIgnitionPulseEdit + kLaser2Offset, &CVendorPara::preIgnitionPulse2Percent, kTenths},
}};

namespace {

constexpr int kRfWithPreIgnition = 2;

// The controls of one laser: power, frequency and water protection by one rule, pre-ignition by another.
void AddLaser(dialogkit::FormEnabling& enabling, int offset, bool values, bool preIgnition) {
    for (int id : {kMinPowerEdit, kMaxPowerEdit, kFrequencyEdit, kWaterProtectCheck}) {
        enabling.push_back({id + offset, values});
    }
    for (int id : {kPreIgnitionFrequencyEdit, kPreIgnitionPulseEdit}) {
        enabling.push_back({id + offset, preIgnition});
    }
}

}  // namespace

dialogkit::FormEnabling UpdateEnables(const CVendorPara& record) {
    const bool twoTubes = record.tubeConfig != 0;
    const bool preIgnition = record.laserType == kRfWithPreIgnition;
    dialogkit::FormEnabling enabling{{kLaser1Check, twoTubes}, {kLaser2Check, twoTubes}};
    if (twoTubes) {
        AddLaser(enabling, 0, record.laser1On != 0, record.laser1On != 0 && preIgnition);
        AddLaser(enabling, kLaser2Offset, record.laser2On != 0, record.laser2On != 0 && preIgnition);
    } else {
        // One tube is laser 1, whatever its enable flag says.
        AddLaser(enabling, 0, true, preIgnition);
        AddLaser(enabling, kLaser2Offset, false, false);
    }
    return enabling;
}

}  // namespace laser_page

namespace other_page {

const TypedRule kPowerOffDelayRule{para_range::kPowerOffDelayMs, 10, 1};

}  // namespace other_page
