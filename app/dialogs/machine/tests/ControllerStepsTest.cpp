// The busy check that every controller command of the machine pages makes before it acts.
#include "ControllerSteps.h"

#include <gtest/gtest.h>

namespace {

// Firmware, logo and home used to stop only for a first status byte of 1: a controller in any other
// non-idle state was sent the firmware, the logo or the home move in the middle of what it was doing.
TEST(ControllerStepsTest, EveryNonZeroFirstStatusByteIsBusyNotOnlyOne) {
    struct Case {
        std::uint8_t firstStatusByte;
        MachineState state;
    };
    const Case cases[] = {
        {0, MachineState::kIdle},
        {1, MachineState::kBusy},
        {2, MachineState::kBusy},
        {0x80, MachineState::kBusy},
        {0xFF, MachineState::kBusy},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MachineStateOf(c.firstStatusByte), c.state) << int{c.firstStatusByte};
    }
}

}  // namespace
