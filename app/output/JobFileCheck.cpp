#include "JobFileCheck.h"

#include "AtomicFile.h"
#include "ConnectSetting.h"
#include "JobReach.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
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
    JobFileCheckTask(std::string path, JobRun run) : path_(std::move(path)), run_(run) {}
    int& DotCounter() override { return dotCounter_; }
    JobFileVerdict Verdict() const { return verdict_.load(); }

  private:
    void Work() override {
        WaitText.Set(GetLangText("WaitText", "Process"));
        verdict_ = CheckJobFileOnMachine(path_, run_);
        failed = verdict_.load() == JobFileVerdict::kWhole ? 0 : 1;
        threadHandle = false;
    }

    std::string path_;
    JobRun run_;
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

JobFileVerdict CheckJobFileOnMachine(const std::string& path, JobRun run) {
    const CheckedRead read = ReadAndCheck(path);
    if (read.verdict != JobFileVerdict::kWhole) {
        return read.verdict;
    }
    const JobPlacement placement = PlacementOfJob(read.bytes);
    // A document is stored whatever the head does now, so only the travel is asked for it; a controller
    // that cannot be reached then fails the download itself, and the travel last known stands in.
    const bool opened = ConnectSetting.Open() == 0;
    const motionlink::MachineTravel travel = opened ? ReadMachineTravel() : KnownMachineTravel();
    const std::optional<motionlink::HeadPlace> head =
        opened && run == JobRun::kAtOnce ? motionlink::ReadHeadPlace() : std::nullopt;
    const std::optional<double> uTravel = opened && MovesU(placement) ? ReadUTravel() : std::nullopt;
    ConnectSetting.Close();
    if (run == JobRun::kAtOnce && !head) {
        return JobFileVerdict::kNoController;
    }
    return JobStaysOnMachine(placement, head, travel, uTravel) ? JobFileVerdict::kWhole
                                                               : JobFileVerdict::kOffMachine;
}

JobFileVerdict CheckJobFileBehindBox(const std::string& path, JobRun run) {
    JobFileCheckTask task(path, run);
    task.DoModal();
    return task.Verdict();
}

std::string NotWholeJobText(const std::string& path) {
    return GetLangText("OutputMsg", "NotWholeJob") + "\n" + path;
}

std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path) {
    switch (verdict) {
        case JobFileVerdict::kTooLarge:
            return GetLangText("OutputMsg", "JobTooLarge") + "\n" + path;
        case JobFileVerdict::kOffMachine:
            return JobNotSentOffMachineText(KnownMachineTravel());
        case JobFileVerdict::kNoController:
            return GetLangText("MsgInfo", "4");
        case JobFileVerdict::kWhole:
        case JobFileVerdict::kNotWhole:
            break;
    }
    return NotWholeJobText(path);
}
