// The real-window test's headless check: the emulated controller's state file holds the X step length
// given as its argument and, when a second one is given, that idle speed of the user motion settings.
// Exit status 0 when it does, 1 when it does not, 2 when the state cannot be read.
//
// usage: VendorRealWindowCheck STATE_FOLDER STEP_LENGTH_UM [IDLE_SPEED_MM_PER_S]
#include "ControllerState.h"
#include "Numbers.h"

#include <cstdio>
#include <optional>

namespace {

using motionlink::emulator::ControllerState;
using motionlink::link::ParamId;

bool Holds(const ControllerState& state, ParamId id, std::uint16_t index, double wanted, const char* what) {
    const double held = motionlink::emulator::ParamDouble(state, id, index);
    if (held != wanted) {
        std::fprintf(stderr, "the controller holds %s %g, not %g\n", what, held, wanted);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: VendorRealWindowCheck STATE_FOLDER STEP_LENGTH_UM [IDLE_SPEED_MM_PER_S]\n", stderr);
        return 2;
    }
    const std::optional<double> step = platform::ParseDouble(argv[2]);
    const std::optional<double> idleSpeed = argc == 4 ? platform::ParseDouble(argv[3]) : std::optional(0.0);
    const std::optional<ControllerState> state = motionlink::emulator::LoadControllerState(argv[1]);
    if (!step || !idleSpeed || !state) {
        return 2;
    }
    constexpr std::uint16_t kAxisX = 1;
    bool holds = Holds(*state, ParamId::kAxisPrecision, kAxisX, *step, "an X step length (um) of");
    if (argc == 4) {
        holds = Holds(*state, ParamId::kG0Vel, 0, *idleSpeed, "an idle speed (mm/s) of") && holds;
    }
    return holds ? 0 : 1;
}
