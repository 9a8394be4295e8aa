#include "DocumentReachDlg.h"

#include "CheckedJobs.h"
#include "ConnectSetting.h"
#include "JobStreamScan.h"
#include "LanguageTexts.h"
#include "Motionlink.h"
#include "Progress.h"
#include "UploadDlg.h"

namespace {

// The placement of a document whose length and digest are those of a job the program checked.
std::optional<JobPlacement> CheckedPlacement(std::uint16_t docNumber) {
    std::uint64_t bytes = 0;
    std::uint64_t digest = 0;
    if (Zint_GetDocumentDigest(docNumber, &bytes, &digest) != 0) {
        return std::nullopt;
    }
    return CheckedJobPlacement(bytes, digest);
}

// The placement of the document read back, once it came whole as one whole job. Bytes that stop being
// one job are read no further: a long document of anything else costs a page.
std::optional<JobPlacement> ReadBackPlacement(std::uint16_t docNumber, const WorkerTask& stoppable) {
    jobscan::JobStreamScan scan;
    const CUploadDlg::ErrorCode read =
        ReadDocumentBack(docNumber, stoppable, [&scan](std::span<const std::uint8_t> bytes) {
            scan.Take(bytes);
            return scan.StillWhole();
        });
    if (read != CUploadDlg::kCopied) {
        return std::nullopt;
    }
    const jobscan::JobFileScan checked = scan.Finish();
    if (!checked.whole) {
        return std::nullopt;
    }
    RememberCheckedJob(checked.bytes, checked.digest, checked.placement);
    return checked.placement;
}

}  // namespace

int CDocumentReachDlg::dotCounter_ = 0;

int CDocumentReachDlg::Result() const {
    return Verdict() == JobFileVerdict::kWhole ? platform::kResultOk : platform::kResultCancel;
}

WorkerBoxLayout CDocumentReachDlg::Layout() const {
    WorkerBoxLayout layout;
    layout.progressId = kProgressId;
    layout.stopButtonId = kStopButtonId;
    layout.caption = GetLangText("OutputMsg", "CheckCaption");
    layout.stopText = GetLangText("OutputMsg", "CheckStop");
    layout.waitText = GetLangText("WaitText", "Check");
    return layout;
}

int& CDocumentReachDlg::DotCounter() {
    return dotCounter_;
}

void CDocumentReachDlg::Work() {
    WaitText.Set(GetLangText("WaitText", "Check"));
    ProgressRatio = 0.0;
    verdict_ = Judge();
    ProgressRatio = 1.0;
    failed = verdict_.load() == JobFileVerdict::kWhole ? 0 : 1;
    threadHandle = false;
}

JobFileVerdict CDocumentReachDlg::Judge() {
    if (ConnectSetting.Open() != 0) {
        return JobFileVerdict::kNoController;
    }
    // Each step looks at the stop first: a digest known at once, or a document of one page, gives the
    // reading back no page boundary at which to look.
    std::optional<JobPlacement> placement;
    if (!StopRequested()) {
        placement = CheckedPlacement(docNumber_);
    }
    if (!placement && !StopRequested()) {
        placement = ReadBackPlacement(docNumber_, *this);
    }
    if (placement) {
        placement_ = *placement;
    }
    JobFileVerdict verdict = JobFileVerdict::kNotWhole;
    if (StopRequested()) {
        verdict = JobFileVerdict::kStopped;
    } else if (placement) {
        verdict = PlacementVerdict(*placement, JobRun::kAtOnce, true, StopToken());
    }
    ConnectSetting.Close();
    return verdict;
}
