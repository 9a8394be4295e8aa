// The laser page's enable rules: which controls one or two tubes, the laser type and the enable flags
// leave to change.
#include "VendorPageTables.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace laser_page;

std::map<int, bool> EnabledById(const CVendorPara& record) {
    std::map<int, bool> enabled;
    for (const dialogkit::ControlState& state : UpdateEnables(record)) {
        enabled[state.controlId] = state.enabled;
    }
    return enabled;
}

// Laser 1's and laser 2's enable checks, then per laser: power and frequency (with water protection),
// and pre-ignition.
struct Expected {
    bool checks;
    bool laser1Values;
    bool laser1PreIgnition;
    bool laser2Values;
    bool laser2PreIgnition;
};

TEST(LaserEnablesTest, TubesTypeAndEnablesDecideWhatCanChange) {
    struct Case {
        const char* name;
        std::uint16_t tubes;
        std::int32_t type;
        std::int32_t laser1On;
        std::int32_t laser2On;
        Expected expected;
    };
    const Case cases[] = {
        {"one glass tube", 0, 0, 1, 0, {false, true, false, false, false}},
        {"one tube ignores laser 1's flag", 0, 2, 0, 1, {false, true, true, false, false}},
        {"two tubes, laser 2 off", 1, 0, 1, 0, {true, true, false, false, false}},
        {"two tubes, both on, pre-ignition", 1, 2, 1, 1, {true, true, true, true, true}},
        {"two tubes, RF without pre-ignition", 1, 1, 1, 1, {true, true, false, true, false}},
        {"two tubes, laser 1 off", 1, 2, 0, 1, {true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVendorPara record;
        record.tubeConfig = c.tubes;
        record.laserType = c.type;
        record.laser1On = c.laser1On;
        record.laser2On = c.laser2On;
        std::map<int, bool> enabled = EnabledById(record);
        EXPECT_EQ(enabled.size(), 14u);
        EXPECT_EQ(enabled[kLaser1Check], c.expected.checks);
        EXPECT_EQ(enabled[kLaser2Check], c.expected.checks);
        for (int laser = 0; laser < 2; ++laser) {
            const int offset = laser * kLaser2Offset;
            const bool values = laser == 0 ? c.expected.laser1Values : c.expected.laser2Values;
            const bool preIgnition = laser == 0 ? c.expected.laser1PreIgnition : c.expected.laser2PreIgnition;
            for (int id : {kMinPowerEdit, kMaxPowerEdit, kFrequencyEdit, kWaterProtectCheck}) {
                EXPECT_EQ(enabled[id + offset], values) << "laser " << laser + 1 << " control " << id;
            }
            for (int id : {kPreIgnitionFrequencyEdit, kPreIgnitionPulseEdit}) {
                EXPECT_EQ(enabled[id + offset], preIgnition) << "laser " << laser + 1 << " control " << id;
            }
        }
    }
}

}  // namespace
