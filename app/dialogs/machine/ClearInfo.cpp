#include "ClearInfo.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "Progress.h"

namespace {

using CounterReset = std::uint16_t (*)(std::uint32_t);

// Indexed by Counter.
constexpr std::array<CounterReset, kCounterCount> kResets = {
    Zint_SetTotalOpenTime, Zint_SetTotalWorkTime,    Zint_SetPreWorkTime,     Zint_SetTotalCutrixTime,
    Zint_SetTotalWorkNum,  Zint_SetTotalWorkLengthX, Zint_SetTotalWorkLengthY,
};

// How the clearing's box ended on its worker.
struct ClearRun {
    enum class Ended { kNoDevice, kStopped, kFailed, kDone };
    Ended ended = Ended::kNoDevice;
    bool anyCleared = false;   // a counter was chosen, and so cleared
    bool stopRefused = false;  // a stop came after the first change had gone
};

// Once the first change has gone the clearing is no longer stopped: the delay before feeding must be
// written back in any case. A stop from then on changes the box's words to say it came too late.
void ClearChosenCounters(const CounterSelection& chosen, std::int32_t feedDelayMs, ClearRun& run,
                         std::stop_token stop) {
    const std::stop_callback tooLate(stop, [&run] {
        run.stopRefused = true;
        WaitText.Set(GetLangText("WaitText", "DocTooLate"));
    });
    for (int counter = 0; counter < kCounterCount; ++counter) {
        if (!chosen[counter]) {
            continue;
        }
        if (kResets[counter](0) != 0) {
            run.ended = ClearRun::Ended::kFailed;
            return;
        }
        run.anyCleared = true;
    }
    run.ended = Zint_SetFeedDelayPre(feedDelayMs) == 0 ? ClearRun::Ended::kDone : ClearRun::Ended::kFailed;
}

// The calls between open and close, on the box's worker.
ClearRun ClearOnTheWorker(const CounterSelection& chosen, std::stop_token stop) {
    ClearRun run;
    const OpenedController controller(ConnectSetting);
    if (!controller.Opened()) {
        return run;
    }
    std::int32_t feedDelayMs = 0;
    if (stop.stop_requested()) {
        run.ended = ClearRun::Ended::kStopped;
        return run;
    }
    if (Zint_GetFeedDelayPre(&feedDelayMs) != 0) {
        run.ended = ClearRun::Ended::kFailed;
        return run;
    }
    if (stop.stop_requested()) {
        run.ended = ClearRun::Ended::kStopped;
        return run;
    }
    ClearChosenCounters(chosen, feedDelayMs, run, stop);
    return run;
}

StepOutcome StepOf(const ClearRun& run) {
    switch (run.ended) {
        case ClearRun::Ended::kDone:
            return StepOutcome::kDone;
        case ClearRun::Ended::kStopped:
            return StepOutcome::kStopped;
        case ClearRun::Ended::kNoDevice:
        case ClearRun::Ended::kFailed:
            break;
    }
    return StepOutcome::kFailed;
}

}  // namespace

ClearOutcome ClearCounters(const CounterSelection& chosen, platform::MessageSink& messages,
                           const VendorPasswordPrompt& passwordPrompt) {
    if (!ConnectsOrShow(messages) || !MachineIdleOrShow(messages) ||
        !VendorPasswordAccepted(passwordPrompt)) {
        return ClearOutcome::kRefused;
    }
    ClearRun run;
    RunControllerStep("ClearCounters", "CheckStop", [&](std::stop_token stop) {
        run = ClearOnTheWorker(chosen, stop);
        return StepOf(run);
    });
    switch (run.ended) {
        case ClearRun::Ended::kNoDevice:
            messages.ShowMessageBox(MsgInfoText("3"), "", platform::kOk);
            return ClearOutcome::kRefused;
        case ClearRun::Ended::kStopped:
            messages.ShowMessageBox(MachineMsgText("ClearStopped"), "", platform::kOk);
            return ClearOutcome::kStopped;
        case ClearRun::Ended::kFailed:
            messages.ShowMessageBox(ClearInfoText("C"), "", platform::kOk);
            return ClearOutcome::kFailed;
        case ClearRun::Ended::kDone:
            break;
    }
    if (!run.anyCleared) {
        messages.ShowMessageBox(ClearInfoText("A"), "", platform::kOk);
    } else {
        messages.ShowMessageBox(run.stopRefused ? MachineMsgText("ClearTooLate") : ClearInfoText("B"), "",
                                platform::kOk);
    }
    return run.anyCleared ? ClearOutcome::kCleared : ClearOutcome::kNothingChosen;
}

std::string ClearInfoText(const char* key) {
    return GetLangText("ClearInfoDlg", key);
}
