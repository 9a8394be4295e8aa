// The real-window test's headless check: the emulated controller's state file holds the X step length
// given as its argument. Exit status 0 when it does, 1 when it does not, 2 when the state cannot be read.
//
// usage: VendorRealWindowCheck STATE_FOLDER STEP_LENGTH_UM
#include "ControllerState.h"
#include "Numbers.h"

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: VendorRealWindowCheck STATE_FOLDER STEP_LENGTH_UM\n", stderr);
        return 2;
    }
    const std::optional<double> wanted = platform::ParseDouble(argv[2]);
    const std::optional<motionlink::emulator::ControllerState> state =
        motionlink::emulator::LoadControllerState(argv[1]);
    if (!wanted || !state) {
        return 2;
    }
    constexpr std::uint16_t kAxisX = 1;
    const double held = motionlink::emulator::ParamDouble(*state, motionlink::link::ParamId::kAxisPrecision, kAxisX);
    if (held != *wanted) {
        std::fprintf(stderr, "the controller holds an X step length of %g um, not %g\n", held, *wanted);
        return 1;
    }
    return 0;
}
