#include "JobFileTransfer.h"

#include "ConnectSetting.h"
#include "JobFileCheck.h"
#include "Progress.h"
#include "WorkerTask.h"

#include <optional>

std::vector<std::uint32_t> JobPieceLengths(std::uint64_t fileBytes) {
    std::vector<std::uint32_t> pieces(fileBytes / kJobPieceBytes, kJobPieceBytes);
    if (const auto rest = static_cast<std::uint32_t>(fileBytes % kJobPieceBytes); rest != 0) {
        pieces.push_back(rest);
    }
    return pieces;
}

bool SendJobFilePieces(const std::string& path, const std::function<std::uint16_t()>& beforeFirstPiece,
                       const WorkerTask* stoppable) {
    // Read and checked whole before the first piece: bytes that are not one job never start to go, and
    // a file changed after the box checked it cannot slip past.
    const std::optional<std::vector<std::uint8_t>> job = ReadWholeJobFile(path);
    if (!job) {
        return false;
    }
    if (beforeFirstPiece && beforeFirstPiece() != 0) {
        return false;
    }
    std::uint64_t sentBytes = 0;
    for (const std::uint32_t length : JobPieceLengths(job->size())) {
        if ((stoppable != nullptr && stoppable->StopRequested()) ||
            WritePortData(job->data() + sentBytes, length) != 0) {
            return false;
        }
        sentBytes += length;
        ProgressRatio = static_cast<double>(sentBytes) / static_cast<double>(job->size());
    }
    return true;
}
