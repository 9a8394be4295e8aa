#include "SendFileDlg.h"

#include "DownFileDlg.h"
#include "JobFileCheck.h"
#include "LanguageTexts.h"
#include "MessageSink.h"
#include "Progress.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

int CSendFileDlg::dotCounter_ = 0;

int CSendFileDlg::CheckFileExt() const {
    const std::string extension = std::filesystem::path(filePath).extension().string();
    constexpr std::string_view kJobExtension = ".zint";
    const bool matches = std::ranges::equal(extension, kJobExtension, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    return !filePath.empty() && matches ? 1 : 0;
}

void CSendFileDlg::SendChecked(jobscan::CheckedJobFile& job) {
    job_ = &job;
    filePath = job.Path().string();
}

bool CSendFileDlg::CheckBeforeStart() {
    refusedBeforeStart_ = true;
    if (CheckFileExt() == 0) {
        messages_.ShowMessageBox(GetLangText("DownFileDlg", "2"), "", platform::kOk | platform::kIconWarning);
        return false;
    }
    if (job_ == nullptr) {
        jobscan::CheckedJobFile& job = ownJob_.emplace(filePath);
        const JobFileVerdict verdict = CheckJobFileBehindBox(job, JobRun::kAtOnce, Answers());
        if (verdict != JobFileVerdict::kWhole) {
            messages_.ShowMessageBox(
                JobFileRefusalText(verdict, filePath, job.Placement(), JobWithheld::kNotSent), "",
                platform::kOk | platform::kIconWarning);
            return false;
        }
        job_ = &job;
    }
    if (!MaySendAfterUnknownOutcome(messages_)) {
        return false;
    }
    refusedBeforeStart_ = false;
    return true;
}

int& CSendFileDlg::DotCounter() {
    return dotCounter_;
}

std::uint32_t CSendFileDlg::SendThread(CSendFileDlg* dialog) {
    ProgressRatio = 0.0;
    WaitText.Set(DownloadWaitText());
    const motionlink::SendOutcome outcome = dialog->SendAndEnd(dialog->job_, JobRun::kAtOnce, {}, {});
    const bool done = motionlink::WentThrough(outcome);
    if (done) {
        ProgressRatio = 1.0;
    }
    dialog->Report(outcome);
    return done ? 1 : 0;
}
