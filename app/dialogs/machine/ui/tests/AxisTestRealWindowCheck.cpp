// The axis test page's real-window test, its halves that need no window of the program:
//   --connect-loopback        writes the fresh program folder's settings with the controller on the
//                             network at 127.0.0.1, before the program first starts;
//   --axis-range AXIS MM      gives the emulated controller that travel on the axis (1 X, 2 Y, 3 Z);
//   --head-at X Y             exit 0 when the controller's head stands there (mm), 1 when it stands
//                             elsewhere (which it prints), 2 when its place cannot be read.
// The controller is asked as the program asks it, over the settings --connect-loopback wrote.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "AxisTest.h"
#include "ConnectSetting.h"
#include "ControllerSteps.h"
#include "Motionlink.h"
#include "Numbers.h"
#include "SettingsFiles.h"

namespace {

// A head this close to the place asked for stands there: positions are whole micrometres.
constexpr double kPlaceToleranceMm = 0.0005;

void LoadSettings() {
    RegisterConnectSettingSerializer();
    LoadAllSettings();
}

int ConnectLoopback() {
    LoadSettings();
    ConnectSetting.kind = CConnectSetting::kKindNetwork;
    ConnectSetting.addressIndex = 0;
    ConnectSetting.defaultAddress = {127, 0, 0, 1};
    SaveAllSettings();
    return 0;
}

int SetAxisRange(const char* axisText, const char* millimetresText) {
    const std::optional<std::int64_t> axis = platform::ParseInt(axisText);
    const std::optional<double> millimetres = platform::ParseDouble(millimetresText);
    if (!axis || *axis < 1 || *axis > 3 || !millimetres) {
        std::fprintf(stderr, "an axis 1 - 3 and a length in mm, not %s %s\n", axisText, millimetresText);
        return 2;
    }
    LoadSettings();
    const OpenedController controller(ConnectSetting);
    if (!controller.Opened() || Zint_SetAxisRange(static_cast<std::uint32_t>(*axis), *millimetres) != 0) {
        std::fprintf(stderr, "the controller did not take the axis range\n");
        return 1;
    }
    return 0;
}

int CheckHeadAt(const char* xText, const char* yText) {
    const std::optional<double> x = platform::ParseDouble(xText);
    const std::optional<double> y = platform::ParseDouble(yText);
    if (!x || !y) {
        std::fprintf(stderr, "a place in mm, not %s %s\n", xText, yText);
        return 2;
    }
    LoadSettings();
    const std::optional<HeadPosition> head = ReadHeadPosition(ConnectSetting);
    if (!head) {
        std::fprintf(stderr, "the controller's head position could not be read\n");
        return 2;
    }
    if (std::fabs(head->xMm - *x) > kPlaceToleranceMm || std::fabs(head->yMm - *y) > kPlaceToleranceMm) {
        std::printf("the head stands at X %.3f Y %.3f mm, not X %.3f Y %.3f\n", head->xMm, head->yMm, *x, *y);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (argc == 2 && mode == "--connect-loopback") {
        return ConnectLoopback();
    }
    if (argc == 4 && mode == "--axis-range") {
        return SetAxisRange(argv[2], argv[3]);
    }
    if (argc == 4 && mode == "--head-at") {
        return CheckHeadAt(argv[2], argv[3]);
    }
    std::fputs(
        "usage: AxisTestRealWindowCheck --connect-loopback | --axis-range AXIS MM | "
        "--head-at X Y\n",
        stderr);
    return 2;
}
