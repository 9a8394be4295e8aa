// The panel's frame run on the box's worker, and the words of how it ended.
#include "PanelFrame.h"

#include "ConnectSetting.h"
#include "ControllerStepDlg.h"
#include "DirectMoves.h"
#include "FramePath.h"
#include "JobBuilder.h"
#include "JobHeader.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "OpenController.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"

#include <vector>

namespace {

// How a frame run went on its worker.
struct FrameRun {
    enum class Ended { kDone, kNoAnswer, kOffMachine, kStopped };
    Ended ended = Ended::kNoAnswer;
    motionlink::DirectMovesRun moves;  // once the moves began
};

FrameRun::Ended EndedOf(motionlink::DirectMovesRun::Ended ended) {
    switch (ended) {
        case motionlink::DirectMovesRun::Ended::kDone:
            return FrameRun::Ended::kDone;
        case motionlink::DirectMovesRun::Ended::kStopped:
            return FrameRun::Ended::kStopped;
        case motionlink::DirectMovesRun::Ended::kRefused:
        case motionlink::DirectMovesRun::Ended::kNoAnswer:
            break;
    }
    return FrameRun::Ended::kNoAnswer;
}

// Holds the frame's moves to the travel from where the head stands, then sets the speed and powers and
// runs the moves, each once the machine has ended the one before. `path` is in job coordinates; with
// absolute coordinates it lies where the drawing is on the machine, and the moves go from the head.
FrameRun MoveAroundFrame(std::vector<SDPoint> path, std::uint32_t withLaser, MachineAnswers& answers,
                         std::stop_token stop) {
    FrameRun run;
    const AskOutcome asked = AskOpenMachine(answers, kAskHead | kAskTravel, stop);
    if (asked != AskOutcome::kAnswered) {
        run.ended = asked == AskOutcome::kStopped ? FrameRun::Ended::kStopped : FrameRun::Ended::kNoAnswer;
        return run;
    }
    const motionlink::HeadPlace head = *answers.head;
    if (gProcessCtrlSettings.absoluteCoordinate != 0) {
        for (SDPoint& point : path) {
            point.x -= head.xMm;
            point.y -= head.yMm;
        }
    }
    const std::vector<motionlink::AxisStep> steps = FrameAxisSteps(FrameRunMoves(path, withLaser));
    // Only X and Y move: the pen's height plays no part.
    if (!answers.TravelOrKnown().Holds({head.xMm, head.yMm, 0.0}, steps)) {
        run.ended = FrameRun::Ended::kOffMachine;
        return run;
    }
    const double speed = gProcessCtrlSettings.cutFrameSpeedMmPerS;
    const double minPower = gProcessCtrlSettings.cutFrameMinPowerPercent;
    const double maxPower = gProcessCtrlSettings.cutFrameMaxPowerPercent;
    constexpr std::int32_t kBothLasers = 1;
    if (Zint_SetEngVel(speed) != 0 || Zint_ExSetMinPower(minPower, minPower, kBothLasers) != 0 ||
        Zint_ExSetMaxPower(maxPower, maxPower, kBothLasers) != 0) {
        return run;
    }
    run.moves = motionlink::RunDirectMoves(steps, stop);
    run.ended = EndedOf(run.moves.ended);
    return run;
}

std::string OutputText(const char* key) {
    return GetLangText("OutputMsg", key);
}

// The words of a run that the operator stopped, or that lost the controller.
PanelFrameOutcome OutcomeOfEndedEarly(const FrameRun& run) {
    using StopRequest = motionlink::DirectMovesRun::StopRequest;
    const StopRequest stopRequest = run.moves.stopRequest;
    if (run.ended == FrameRun::Ended::kStopped) {
        switch (stopRequest) {
            case StopRequest::kNone:
                return {OutputText("FrameStopped")};
            case StopRequest::kTaken:
                return {OutputText("FramePartStopped"), false, true};
            case StopRequest::kFailed:
                break;
        }
        return {OutputText("FrameStopFailed"), true};
    }
    std::string text = GetLangText("MsgInfo", "4");
    if (stopRequest == StopRequest::kFailed) {
        text += "\n" + OutputText("FrameStopFailed");
    }
    return {text, true};
}

}  // namespace

// The path is worked out here, from the drawing's box and the settings; the worker only asks the
// machine and sends the moves, so that it never reads the drawing.
PanelFrameOutcome RunPanelFrame(const CCadRect& dataBox, std::uint32_t withLaser, MachineAnswers& answers) {
    FillJobFrame(gJobFrame, dataBox);
    std::vector<SDPoint> path = FramePathPoints(FrameAroundBox(dataBox, gProcessCtrlSettings.cutFrameBlankMm),
                                                gGeneralSettings.laserHeadPosition);
    for (SDPoint& point : path) {
        ToJobCoord(point.x, point.y, &point.x, &point.y);
    }
    FrameRun run;
    RunControllerStep("Frame", "CheckStop", [&](std::stop_token stop) {
        OpenController controller;
        if (controller.Opened()) {
            run = MoveAroundFrame(path, withLaser, answers, stop);
        }
        return run.ended == FrameRun::Ended::kDone ? StepOutcome::kDone : StepOutcome::kFailed;
    });
    switch (run.ended) {
        case FrameRun::Ended::kDone:
            return {};
        case FrameRun::Ended::kOffMachine:
            return {OffMachineText(answers.TravelOrKnown())};
        case FrameRun::Ended::kStopped:
        case FrameRun::Ended::kNoAnswer:
            break;
    }
    return OutcomeOfEndedEarly(run);
}
