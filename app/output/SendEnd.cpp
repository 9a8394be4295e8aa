#include "SendEnd.h"

#include "ConnectSetting.h"
#include "JobFileScan.h"
#include "JobFileTransfer.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Progress.h"
#include "WorkerTask.h"

std::string LostEndText(motionlink::SendOutcome outcome, Sending sending) {
    switch (outcome) {
        case motionlink::SendOutcome::kRuns:
            return GetLangText("OutputMsg", "OutcomeRuns");
        case motionlink::SendOutcome::kRan:
            return GetLangText("OutputMsg", "OutcomeRan");
        case motionlink::SendOutcome::kStopped:
            return GetLangText("OutputMsg", "OutcomeStopped");
        case motionlink::SendOutcome::kStored:
            return GetLangText("OutputMsg", "OutcomeStored");
        case motionlink::SendOutcome::kAnotherRuns:
            return GetLangText("OutputMsg", "OutcomeAnotherRuns");
        case motionlink::SendOutcome::kLinkLost:
            return GetLangText("OutputMsg", "OutcomeLinkLost");
        case motionlink::SendOutcome::kUnknown:
            return GetLangText("OutputMsg",
                               sending == Sending::kDocument ? "OutcomeDocumentUnknown" : "OutcomeUnknown");
        case motionlink::SendOutcome::kTaken:
        case motionlink::SendOutcome::kFailed:
        case motionlink::SendOutcome::kNotTaken:
            break;
    }
    return {};
}

bool MaySendAfterUnknownOutcome(platform::MessageSink& messages) {
    return motionlink::MaySendAfterUnknownOutcome(ConnectSetting.CurrentTarget(), [&messages] {
        return messages.ShowMessageBox(GetLangText("OutputMsg", "SendAfterUnknown"), "",
                                       platform::kYesNo | platform::kIconWarning) == platform::kResultYes;
    });
}

int JobSendTask::Result() const {
    return motionlink::WentThrough(outcome_.load()) ? platform::kResultOk : platform::kResultCancel;
}

WorkerBoxLayout JobSendTask::Layout() const {
    WorkerBoxLayout layout;
    layout.progressId = progressId_;
    layout.stopButtonId = kStopButtonId;
    layout.stopText = GetLangText("OutputMsg", "SendCancel");
    return layout;
}

motionlink::SendOutcome JobSendTask::SendAndEnd(jobscan::CheckedJobFile* job, JobRun run,
                                                const std::function<std::uint16_t()>& beforeFirstPiece,
                                                const std::string& documentName) const {
    if (job == nullptr || ConnectSetting.Open() != 0) {
        ConnectSetting.Close();
        return motionlink::SendOutcome::kFailed;
    }
    const PiecesSent pieces = SendJobFilePieces(*job, run, beforeFirstPiece, this, answers_);
    motionlink::SendOutcome outcome = OutcomeOfUnsentPieces(pieces);
    if (pieces == PiecesSent::kWhole) {
        const motionlink::SentJob sent{documentName, job->Bytes(), job->Digest()};
        outcome = motionlink::EndSend(sent, StopToken(), [] {
            ProgressRatio = 1.0;
            WaitText.Set(GetLangText("WaitText", "Checking"));
        });
    }
    ConnectSetting.Close();
    return outcome;
}

void JobSendTask::Report(motionlink::SendOutcome outcome) {
    outcome_ = outcome;
    failed = motionlink::WentThrough(outcome) ? 0 : 1;
    threadHandle = false;
}

void JobSendTask::TellOutcome() {
    const std::string text = LostEndText(outcome_.load(), sending_);
    if (!text.empty()) {
        messages_.ShowMessageBox(text, "", platform::kOk | platform::kIconWarning);
    }
}
