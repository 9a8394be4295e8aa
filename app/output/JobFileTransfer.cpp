#include "JobFileTransfer.h"

#include "ConnectSetting.h"
#include "Progress.h"
#include "WorkerTask.h"

#include <filesystem>
#include <system_error>

bool SendJobFilePieces(const std::string& path, JobRun run,
                       const std::function<std::uint16_t()>& beforeFirstPiece, const WorkerTask* stoppable) {
    std::error_code error;
    const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
    std::uint64_t sentBytes = 0;
    return SendCheckedJobFile(
        path, run, kJobPieceBytes, beforeFirstPiece, [&](std::span<const std::uint8_t> piece) {
            if ((stoppable != nullptr && stoppable->StopRequested()) ||
                WritePortData(piece.data(), static_cast<std::uint32_t>(piece.size())) != 0) {
                return false;
            }
            sentBytes += piece.size();
            ProgressRatio = error || fileBytes == 0
                                ? 0.0
                                : static_cast<double>(sentBytes) / static_cast<double>(fileBytes);
            return true;
        });
}
