#include "DownFileDlg.h"

#include "JobFileCheck.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Motionlink.h"
#include "Progress.h"

#include <filesystem>
#include <system_error>

int CDownFileDlg::dotCounter_ = 0;

std::string DownloadWaitText() {
    return GetLangText("WaitText", "Download");
}

int CDownFileDlg::SetTarget(const std::string& path, const std::string& name) {
    if (path.empty() || name.empty()) {
        return 0;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        messages_.ShowMessageBox(GetLangText("DownFileDlg", "1"), "", platform::kOk | platform::kIconWarning);
        return 0;
    }
    jobscan::CheckedJobFile& job = job_.emplace(path);
    const JobFileVerdict verdict = CheckJobFileBehindBox(job, JobRun::kLater, Answers());
    if (verdict != JobFileVerdict::kWhole) {
        const std::string refusal = JobFileRefusalText(verdict, path, job.Placement(), JobWithheld::kNotSent);
        job_.reset();
        messages_.ShowMessageBox(refusal, "", platform::kOk | platform::kIconWarning);
        return 0;
    }
    if (!MaySendAfterUnknownOutcome(messages_)) {
        job_.reset();
        return 0;
    }
    filePath = path;
    docName = name;
    return 1;
}

int& CDownFileDlg::DotCounter() {
    return dotCounter_;
}

std::uint32_t CDownFileDlg::DownloadThread(CDownFileDlg* dialog) {
    WaitText.Set(DownloadWaitText());
    ProgressRatio = 0.0;
    const std::string name = dialog->docName;
    const motionlink::SendOutcome outcome = dialog->SendAndEnd(
        dialog->job_ ? &*dialog->job_ : nullptr, JobRun::kLater, [&name] { return Zint_StrtDownFile(name); },
        name);
    dialog->Report(outcome);
    return motionlink::WentThrough(outcome) ? 1 : 0;
}
