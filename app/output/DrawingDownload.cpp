#include "DrawingDownload.h"

#include "DownFileDlg.h"
#include "MessageSink.h"

DrawingDownloadResult DownloadDrawingAsDocument(const std::string& docName, platform::MessageSink& messages,
                                                MachineAnswers* answers) {
    DrawingJobFile job;
    switch (job.Write(messages)) {
        case DrawingJobOutcome::kWritten:
            break;
        case DrawingJobOutcome::kFailed:
            return DrawingDownloadResult::kJobFailed;
        case DrawingJobOutcome::kHeld:
            return DrawingDownloadResult::kStopped;
    }
    CDownFileDlg download(messages);
    if (answers != nullptr) {
        download.UseAnswers(*answers);
    }
    if (download.SetTarget(job.Path(), docName) == 0) {
        return DrawingDownloadResult::kRefused;
    }
    const bool stored = download.DoModal() == platform::kResultOk;
    if (download.ToldLostEnd()) {
        return stored ? DrawingDownloadResult::kStoredAsTold : DrawingDownloadResult::kTold;
    }
    return stored ? DrawingDownloadResult::kDone : DrawingDownloadResult::kDownloadFailed;
}
