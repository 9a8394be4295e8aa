#include "JobFileTransfer.h"

#include "ConnectSetting.h"
#include "JobFileScan.h"
#include "Progress.h"
#include "WorkerTask.h"

bool SendJobFilePieces(jobscan::CheckedJobFile& job, JobRun run,
                       const std::function<std::uint16_t()>& beforeFirstPiece, const WorkerTask* stoppable) {
    const double jobBytes = static_cast<double>(job.Bytes());
    std::uint64_t sentBytes = 0;
    return SendCheckedJobFile(
        job, run, kJobPieceBytes, beforeFirstPiece, [&](std::span<const std::uint8_t> piece) {
            if ((stoppable != nullptr && stoppable->StopRequested()) ||
                WritePortData(piece.data(), static_cast<std::uint32_t>(piece.size())) != 0) {
                return false;
            }
            sentBytes += piece.size();
            ProgressRatio = static_cast<double>(sentBytes) / jobBytes;
            return true;
        });
}
