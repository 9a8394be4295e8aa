#include "ControllerWorkArea.h"

#include "MachineAnswers.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "OpenController.h"

namespace {

constexpr std::size_t kTubeConfigByte = 7;

}  // namespace

ControllerWorkArea ReadWorkArea(std::stop_token stop) {
    ControllerWorkArea read;
    OpenController controller;
    read.opened = controller.Opened();
    if (!read.opened) {
        return read;
    }
    MachineAnswers answers;
    AskOpenMachine(answers, kAskStatus, {});
    read.status = answers.status;
    // Z's range only makes the travel; the work size is X and Y's.
    for (const std::uint32_t axis : {kAxisX, kAxisY, kAxisZ}) {
        double rangeMm = 0.0;
        if (stop.stop_requested() || Zint_GetAxisRange(axis, &rangeMm) != 0) {
            break;
        }
        read.rangesMm[axis - 1] = rangeMm;
    }
    TakeMachineTravel(read.rangesMm);
    if (!read.rangesMm[0] || !read.rangesMm[1]) {
        return read;
    }
    for (const std::uint32_t axis : {kAxisX, kAxisY}) {
        double precision = 0.0;
        if (stop.stop_requested() || Zint_GetAxisPrecision(axis, &precision) != 0) {
            return read;
        }
        read.precisions[axis - 1] = precision;
    }
    std::uint8_t mode[8] = {};
    if (!stop.stop_requested() && Zint_GetSystemCtrlMode(mode) == 0) {
        read.tubeByte = mode[kTubeConfigByte];
    }
    return read;
}
