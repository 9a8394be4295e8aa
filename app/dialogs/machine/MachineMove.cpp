#include "MachineMove.h"

#include "ControllerSteps.h"
#include "LanguageTexts.h"
#include "Motionlink.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace {

// How often the machine is asked whether the move has ended: often enough that the box goes soon after
// the head stopped, seldom enough that a slow link is not kept busy with questions.
constexpr std::chrono::milliseconds kLookInterval{200};

// Waits the interval unless a stop comes first; true when it did.
bool StoppedWithin(std::stop_token stop, std::chrono::milliseconds interval) {
    std::mutex waitLock;
    std::condition_variable_any wake;
    std::unique_lock guard(waitLock);
    wake.wait_for(guard, stop, interval, [] { return false; });
    return stop.stop_requested();
}

MoveRun StopTheMove() {
    MoveRun run;
    if (Zint_StopProcess() != 0) {
        run.ended = MoveEnd::kStopRefused;
        return run;
    }
    run.ended = MoveEnd::kStopTaken;
    run.headAfterStop = motionlink::ReadHeadPlace();
    return run;
}

std::string Millimetres(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

MoveRun SendMoveAndWait(const motionlink::AxisStep& move, const std::function<bool()>& prepare,
                        std::stop_token stop) {
    if (stop.stop_requested()) {
        return {MoveEnd::kNotSent, std::nullopt};
    }
    if (!prepare()) {
        return {MoveEnd::kRefused, std::nullopt};
    }
    // Speed and power change nothing that moves: a stop up to here still holds the move back.
    if (stop.stop_requested()) {
        return {MoveEnd::kNotSent, std::nullopt};
    }
    if (Zint_AxisMove(move.axis, move.distanceMm, 0, 0, move.mode) != 0) {
        return {MoveEnd::kRefused, std::nullopt};
    }
    // The machine runs the move from here on: a stop now is sent to it, whatever it answered meanwhile.
    for (;;) {
        if (stop.stop_requested()) {
            return StopTheMove();
        }
        std::uint8_t status[5] = {};
        if (Zint_GetMachineStauts(status) != 0 && Zint_GetMachineStauts(status) != 0) {
            return stop.stop_requested() ? StopTheMove() : MoveRun{MoveEnd::kNoAnswer, std::nullopt};
        }
        if (MachineStateOf(status[0]) == MachineState::kIdle) {
            return stop.stop_requested() ? StopTheMove() : MoveRun{MoveEnd::kMoved, std::nullopt};
        }
        StoppedWithin(stop, kLookInterval);
    }
}

std::optional<std::string> StoppedMoveText(const MoveRun& run) {
    switch (run.ended) {
        case MoveEnd::kNotSent:
            return MachineMsgText("MoveNotSent");
        case MoveEnd::kStopRefused:
            return MachineMsgText("MoveStopRefused");
        case MoveEnd::kStopTaken: {
            const auto at = [&run](double motionlink::HeadPlace::*axis) {
                return run.headAfterStop ? Millimetres((*run.headAfterStop).*axis) : std::string("?");
            };
            return FillMarks(MachineMsgText("MoveStopped"),
                             {at(&motionlink::HeadPlace::xMm), at(&motionlink::HeadPlace::yMm),
                              at(&motionlink::HeadPlace::zMm)});
        }
        case MoveEnd::kMoved:
        case MoveEnd::kRefused:
        case MoveEnd::kNoAnswer:
            break;
    }
    return std::nullopt;
}
