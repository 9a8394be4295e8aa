#include "JobFileCheck.h"

#include "AtomicFile.h"
#include "LanguageTexts.h"
#include "Progress.h"
#include "WholeJob.h"
#include "WorkerTask.h"

#include <atomic>

namespace {

struct CheckedRead {
    JobFileVerdict verdict = JobFileVerdict::kNotWhole;
    std::vector<std::uint8_t> bytes;
};

CheckedRead ReadAndCheck(const std::string& path) {
    platform::LimitedRead read = platform::ReadWholeFileWithin(path, kLargestJobFileBytes);
    if (read.status == platform::ReadStatus::kTooLarge) {
        return {JobFileVerdict::kTooLarge, {}};
    }
    if (read.status != platform::ReadStatus::kRead || !jobscan::IsWholeJob(read.bytes)) {
        return {};
    }
    return {JobFileVerdict::kWhole, std::move(read.bytes)};
}

// The box that reads and checks a job file on its worker.
class JobFileCheckTask final : public WorkerTask {
  public:
    explicit JobFileCheckTask(std::string path) : path_(std::move(path)) {}
    int& DotCounter() override { return dotCounter_; }
    JobFileVerdict Verdict() const { return verdict_.load(); }

  private:
    void Work() override {
        WaitText.Set(GetLangText("WaitText", "Process"));
        verdict_ = CheckJobFile(path_);
        failed = verdict_.load() == JobFileVerdict::kWhole ? 0 : 1;
        threadHandle = false;
    }

    std::string path_;
    std::atomic<JobFileVerdict> verdict_{JobFileVerdict::kNotWhole};
    static int dotCounter_;
};

int JobFileCheckTask::dotCounter_ = 0;

}  // namespace

JobFileVerdict CheckJobFile(const std::string& path) {
    return ReadAndCheck(path).verdict;
}

std::optional<std::vector<std::uint8_t>> ReadWholeJobFile(const std::string& path) {
    CheckedRead read = ReadAndCheck(path);
    if (read.verdict != JobFileVerdict::kWhole) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

JobFileVerdict CheckJobFileBehindBox(const std::string& path) {
    JobFileCheckTask task(path);
    task.DoModal();
    return task.Verdict();
}

std::string NotWholeJobText(const std::string& path) {
    return GetLangText("OutputMsg", "NotWholeJob") + "\n" + path;
}

std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path) {
    if (verdict == JobFileVerdict::kTooLarge) {
        return GetLangText("OutputMsg", "JobTooLarge") + "\n" + path;
    }
    return NotWholeJobText(path);
}
