#include "MachineMove.h"

#include "ControllerSteps.h"
#include "DirectMoves.h"
#include "LanguageTexts.h"

#include <cstdio>

namespace {

// A move that the operator's stop ended: held back, or sent and then stopped on the machine, which took
// the stop request (and says where the head stands now) or not.
MoveRun StoppedAfter(const motionlink::DirectMovesRun& run) {
    switch (run.stopRequest) {
        case motionlink::DirectMovesRun::StopRequest::kNone:
            return {MoveEnd::kNotSent, std::nullopt};
        case motionlink::DirectMovesRun::StopRequest::kTaken:
            return {MoveEnd::kStopTaken, motionlink::ReadHeadPlace()};
        case motionlink::DirectMovesRun::StopRequest::kFailed:
            break;
    }
    return {MoveEnd::kStopRefused, std::nullopt};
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
    // Speed and power change nothing that moves: a stop up to the move still holds it back.
    const motionlink::DirectMovesRun run = motionlink::RunDirectMoves({&move, 1}, stop);
    switch (run.ended) {
        case motionlink::DirectMovesRun::Ended::kDone:
            return {MoveEnd::kMoved, std::nullopt};
        case motionlink::DirectMovesRun::Ended::kRefused:
            return {MoveEnd::kRefused, std::nullopt};
        case motionlink::DirectMovesRun::Ended::kNoAnswer:
            return {MoveEnd::kNoAnswer, std::nullopt};
        case motionlink::DirectMovesRun::Ended::kStopped:
            break;
    }
    return StoppedAfter(run);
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
