#include "JobFileTransfer.h"

#include "ConnectSetting.h"
#include "JobFileScan.h"
#include "LinkStatus.h"
#include "Progress.h"
#include "WorkerTask.h"

namespace {

// A controller that refused a call answered it: only a call without an answer tells a lost link.
PiecesSent FailureOf(std::uint16_t status) {
    return status == motionlink::kLinkCommunicationError ? PiecesSent::kLinkLost : PiecesSent::kRefused;
}

}  // namespace

PiecesSent SendJobFilePieces(jobscan::CheckedJobFile& job, JobRun run,
                             const std::function<std::uint16_t()>& beforeFirstPiece,
                             const WorkerTask* stoppable, MachineAnswers* answers) {
    const double jobBytes = static_cast<double>(job.Bytes());
    std::uint64_t sentBytes = 0;
    PiecesSent failure = PiecesSent::kRefused;
    const auto begin = [&]() -> std::uint16_t {
        const std::uint16_t status = beforeFirstPiece ? beforeFirstPiece() : motionlink::kLinkOk;
        if (status != motionlink::kLinkOk) {
            failure = FailureOf(status);
        }
        return status;
    };
    const bool whole =
        SendCheckedJobFile(job, run, kJobPieceBytes, begin, [&](std::span<const std::uint8_t> piece) {
            if (stoppable != nullptr && stoppable->StopRequested()) {
                failure = PiecesSent::kStopped;
                return false;
            }
            const std::uint16_t status =
                WritePortData(piece.data(), static_cast<std::uint32_t>(piece.size()));
            if (status != motionlink::kLinkOk) {
                failure = FailureOf(status);
                return false;
            }
            sentBytes += piece.size();
            ProgressRatio = static_cast<double>(sentBytes) / jobBytes;
            return true;
        },
        answers);
    return whole ? PiecesSent::kWhole : failure;
}

motionlink::SendOutcome OutcomeOfUnsentPieces(PiecesSent pieces) {
    return pieces == PiecesSent::kLinkLost ? motionlink::SendOutcome::kLinkLost
                                           : motionlink::SendOutcome::kFailed;
}
