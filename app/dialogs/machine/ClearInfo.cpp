#include "ClearInfo.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "Motionlink.h"

namespace {

using CounterReset = std::uint16_t (*)(std::uint32_t);

// Indexed by Counter.
constexpr std::array<CounterReset, kCounterCount> kResets = {
    Zint_SetTotalOpenTime, Zint_SetTotalWorkTime,    Zint_SetPreWorkTime,     Zint_SetTotalCutrixTime,
    Zint_SetTotalWorkNum,  Zint_SetTotalWorkLengthX, Zint_SetTotalWorkLengthY,
};

// The calls between open and close: false at the first failure. `anyCleared` tells whether a counter
// was chosen at all.
bool ResetChosenCounters(const CounterSelection& chosen, bool& anyCleared) {
    std::int32_t feedDelayMs = 0;
    if (Zint_GetFeedDelayPre(&feedDelayMs) != 0) {
        return false;
    }
    for (int counter = 0; counter < kCounterCount; ++counter) {
        if (!chosen[counter]) {
            continue;
        }
        if (kResets[counter](0) != 0) {
            return false;
        }
        anyCleared = true;
    }
    return Zint_SetFeedDelayPre(feedDelayMs) == 0;
}

}  // namespace

ClearOutcome ClearCounters(const CounterSelection& chosen, platform::MessageSink& messages,
                           const VendorPasswordPrompt& passwordPrompt) {
    if (ConnectSetting.CheckConnect(messages) != 0 || !MachineIdleOrShow(messages) ||
        !VendorPasswordAccepted(passwordPrompt)) {
        return ClearOutcome::kRefused;
    }
    bool anyCleared = false;
    bool reset = false;
    {
        const OpenedController controller(ConnectSetting);
        if (!controller.Opened()) {
            messages.ShowMessageBox(MsgInfoText("3"), "", platform::kOk);
            return ClearOutcome::kRefused;
        }
        reset = ResetChosenCounters(chosen, anyCleared);
    }
    if (!reset) {
        messages.ShowMessageBox(ClearInfoText("C"), "", platform::kOk);
        return ClearOutcome::kFailed;
    }
    messages.ShowMessageBox(ClearInfoText(anyCleared ? "B" : "A"), "", platform::kOk);
    return anyCleared ? ClearOutcome::kCleared : ClearOutcome::kNothingChosen;
}

std::string ClearInfoText(const char* key) {
    return GetLangText("ClearInfoDlg", key);
}
