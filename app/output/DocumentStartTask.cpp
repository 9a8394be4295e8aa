#include "DocumentStartTask.h"

#include "ConnectSetting.h"
#include "LanguageTexts.h"
#include "LinkStatus.h"
#include "MessageSink.h"
#include "Motionlink.h"
#include "Progress.h"

namespace {

// A refusal is the controller's word on the start only while it still knows the session that asked:
// switched off and on since, it refuses every request of that session, a start it carried out before
// it went off among them. The status request is refused for no other reason.
bool RefusedByTheSession() {
    std::uint8_t status[5] = {};
    return Zint_GetMachineStauts(status) == motionlink::kLinkOk;
}

// Whether the start's answer says nothing of what the controller made of it: none came, or a refusal
// came from a controller that no longer knows the session.
bool StartAnswerLost(std::uint16_t status) {
    return status == motionlink::kLinkCommunicationError ||
           (status == motionlink::kLinkRefused && !RefusedByTheSession());
}

// Starts document `number` on the open controller unless the box was stopped before the start request
// could go.
motionlink::SendOutcome StartOnOpenController(std::uint32_t number, platform::CommitGate& gate) {
    if (gate.StopRequested()) {
        return motionlink::SendOutcome::kFailed;
    }
    motionlink::SentJob started;
    const std::uint16_t digest = Zint_GetDocumentDigest(number, &started.bytes, &started.digest);
    if (digest != motionlink::kLinkOk && digest != motionlink::kLinkNotKnown) {
        return motionlink::SendOutcome::kFailed;
    }
    if (!gate.Commit()) {
        return motionlink::SendOutcome::kFailed;
    }
    const std::uint16_t status = Zint_StrtSelDocument(number);
    if (status == motionlink::kLinkOk) {
        return motionlink::SendOutcome::kTaken;
    }
    if (!StartAnswerLost(status)) {
        return motionlink::SendOutcome::kFailed;
    }
    if (digest != motionlink::kLinkOk) {
        return motionlink::RememberUnknownOutcome();
    }
    return motionlink::AskWhatTheMachineTook(started, gate.Token(),
                                             [] { WaitText.Set(GetLangText("WaitText", "Checking")); });
}

}  // namespace

int DocumentStartTask::dotCounter_ = 0;

DocumentStartTask::DocumentStartTask(std::uint32_t docNumber)
    : CControllerStepDlg(GetLangText("WaitText", "Start"), GetLangText("OutputMsg", "CheckStop"),
                         [this](platform::CommitGate& gate) { return StartTheDocument(gate); }),
      docNumber_(docNumber) {}

int DocumentStartTask::Result() const {
    return motionlink::WentThrough(Outcome()) ? platform::kResultOk : platform::kResultCancel;
}

int& DocumentStartTask::DotCounter() {
    return dotCounter_;
}

StepOutcome DocumentStartTask::StartTheDocument(platform::CommitGate& gate) {
    motionlink::SendOutcome outcome = motionlink::SendOutcome::kFailed;
    if (ConnectSetting.Open() == 0) {
        outcome = StartOnOpenController(docNumber_, gate);
    }
    // The question closes the connection it asked on; a start answered leaves it to be closed here.
    ConnectSetting.Close();
    outcome_ = outcome;
    return motionlink::WentThrough(outcome) ? StepOutcome::kDone : StepOutcome::kFailed;
}
