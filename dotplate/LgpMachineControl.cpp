#include "LgpMachineControl.h"

#include <array>

#include "DirectMoves.h"
#include "LgpDesigner.h"
#include "LgpJobFrame.h"
#include "LgpLink.h"
#include "MachineTravel.h"
#include "Motionlink.h"

namespace dotplate {

namespace {

// Closes the controller when it goes.
struct OpenController {
    ~OpenController() { Zint_Close(); }
};

void AddMove(std::vector<LgpAxisMove>& moves, std::uint32_t axis, double distance, std::uint32_t mode) {
    if (distance != 0.0) {
        moves.push_back({axis, distance, mode});
    }
}

// X then Y, from one point to the next.
void AddStep(std::vector<LgpAxisMove>& moves, SDPoint from, SDPoint to, std::uint32_t mode) {
    AddMove(moves, kAxisX, to.x - from.x, mode);
    AddMove(moves, kAxisY, to.y - from.y, mode);
}

}  // namespace

LgpControlResult PauseOrResume(CLgpLink& link, bool paused, platform::CommitGate& gate) {
    if (link.Open() != 0) {
        return LgpControlResult::kCommunicationError;
    }
    OpenController controller;
    if (!gate.Commit()) {
        return LgpControlResult::kNotSent;
    }
    const std::uint16_t status = paused ? Zint_RestoreProcess() : Zint_PauseProcess();
    return status == 0 ? LgpControlResult::kDone : LgpControlResult::kFailed;
}

LgpControlResult StopProcessing(CLgpLink& link, platform::CommitGate& gate) {
    if (link.Open() != 0) {
        return LgpControlResult::kCommunicationError;
    }
    OpenController controller;
    if (!gate.Commit()) {
        return LgpControlResult::kNotSent;
    }
    return Zint_StopProcess() == 0 ? LgpControlResult::kDone : LgpControlResult::kFailed;
}

std::vector<LgpAxisMove> FrameMoves(const LgpBox& plate, double blankMm, std::uint16_t originCorner,
                                    std::uint16_t headPosition, bool cut) {
    const LgpBox frame{plate.left - blankMm, plate.bottom - blankMm, plate.right + blankMm,
                       plate.top + blankMm};
    const LgpJobBox box = LgpJobFrame::For(frame, originCorner, headPosition).JobBox();
    const std::array<SDPoint, 5> corners{SDPoint{box.left, box.top}, SDPoint{box.right, box.top},
                                         SDPoint{box.right, box.bottom}, SDPoint{box.left, box.bottom},
                                         SDPoint{box.left, box.top}};
    std::vector<LgpAxisMove> moves;
    AddStep(moves, {0.0, 0.0}, corners[0], kMoveLaserOff);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        AddStep(moves, corners[i - 1], corners[i], cut ? kMoveLaserOn : kMoveLaserOff);
    }
    AddStep(moves, corners[0], {0.0, 0.0}, kMoveLaserOff);
    return moves;
}

LgpControlResult RunFrame(CLgpLink& link, const LgpBox& plate, const LgpFrameSettings& settings,
                          std::uint16_t originCorner, std::uint16_t headPosition, bool cut,
                          std::stop_token stop) {
    if (link.Open() != 0) {
        return LgpControlResult::kCommunicationError;
    }
    OpenController controller;
    // A stop is looked at before each question and setting: none goes after it, and nothing moved.
    if (stop.stop_requested()) {
        return LgpControlResult::kNotSent;
    }
    // The controller must know where the head is and how far the axes reach before it moves them: an
    // axis whose range it cannot tell has no travel here, so no move along it is made.
    const std::optional<motionlink::HeadPlace> head = motionlink::ReadHeadPlace();
    if (!head) {
        return LgpControlResult::kFailed;
    }
    if (stop.stop_requested()) {
        return LgpControlResult::kNotSent;
    }
    const motionlink::MachineTravel travel = motionlink::MachineTravel::Read(motionlink::MachineTravel({0.0, 0.0, 0.0}));
    if (stop.stop_requested()) {
        return LgpControlResult::kNotSent;
    }
    const std::vector<LgpAxisMove> moves = FrameMoves(plate, settings.blank, originCorner, headPosition, cut);
    std::vector<motionlink::AxisStep> steps;
    for (const LgpAxisMove& move : moves) {
        steps.push_back({move.axis, move.distanceMm, move.mode});
    }
    if (!travel.Holds(*head, steps)) {
        return LgpControlResult::kOffMachine;
    }
    if (Zint_SetEngVel(settings.speed) != 0 || stop.stop_requested() ||
        Zint_ExSetMinPower(settings.minPower, settings.minPower, 0) != 0 || stop.stop_requested() ||
        Zint_ExSetMaxPower(settings.maxPower, settings.maxPower, 0) != 0) {
        return stop.stop_requested() ? LgpControlResult::kNotSent : LgpControlResult::kFailed;
    }
    const motionlink::DirectMovesRun run = motionlink::RunDirectMoves(steps, stop);
    switch (run.stopRequest) {
        case motionlink::DirectMovesRun::StopRequest::kTaken:
            return run.ended == motionlink::DirectMovesRun::Ended::kStopped
                       ? LgpControlResult::kStoppedPartWay
                       : LgpControlResult::kFailed;
        case motionlink::DirectMovesRun::StopRequest::kFailed:
            return LgpControlResult::kStopFailed;
        case motionlink::DirectMovesRun::StopRequest::kNone:
            break;
    }
    switch (run.ended) {
        case motionlink::DirectMovesRun::Ended::kDone:
            return LgpControlResult::kDone;
        case motionlink::DirectMovesRun::Ended::kStopped:
            return LgpControlResult::kNotSent;
        case motionlink::DirectMovesRun::Ended::kRefused:
        case motionlink::DirectMovesRun::Ended::kNoAnswer:
            break;
    }
    return LgpControlResult::kFailed;
}

}  // namespace dotplate
