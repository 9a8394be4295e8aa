#include "JobFileCheck.h"

#include "CheckedJobs.h"
#include "ConnectSetting.h"
#include "JobFileScan.h"
#include "JobReach.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "Progress.h"
#include "WorkerTask.h"

#include <atomic>

namespace {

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

std::optional<jobscan::JobFileScan> ScanWholeJob(jobscan::JobFileReader& reader) {
    std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    if (!scan || !scan->whole) {
        return std::nullopt;
    }
    RememberCheckedJob(*scan);
    return scan;
}

}  // namespace

// A document is stored whatever the head does now, and a controller that cannot be reached then fails
// the download itself.
JobFileVerdict PlacementVerdict(const JobPlacement& placement, JobRun run, bool opened) {
    const motionlink::MachineTravel travel = opened ? ReadMachineTravel() : KnownMachineTravel();
    const std::optional<motionlink::HeadPlace> head =
        opened && run == JobRun::kAtOnce ? motionlink::ReadHeadPlace() : std::nullopt;
    const std::optional<double> uTravel = opened && MovesU(placement) ? ReadUTravel() : std::nullopt;
    if (run == JobRun::kAtOnce && !head) {
        return JobFileVerdict::kNoController;
    }
    if (JobStaysOnMachine(placement, head, travel, uTravel)) {
        return JobFileVerdict::kWhole;
    }
    return JobFitsSomewhere(placement, travel, uTravel) ? JobFileVerdict::kOffMachine
                                                        : JobFileVerdict::kLargerThanMachine;
}

JobFileVerdict CheckJobFile(const std::string& path) {
    jobscan::JobFileReader reader(path);
    return ScanWholeJob(reader) ? JobFileVerdict::kWhole : JobFileVerdict::kNotWhole;
}

JobFileVerdict CheckJobFileOnMachine(const std::string& path, JobRun run) {
    jobscan::JobFileReader reader(path);
    const std::optional<jobscan::JobFileScan> scan = ScanWholeJob(reader);
    if (!scan) {
        return JobFileVerdict::kNotWhole;
    }
    const bool opened = ConnectSetting.Open() == 0;
    const JobFileVerdict verdict = PlacementVerdict(scan->placement, run, opened);
    ConnectSetting.Close();
    return verdict;
}

JobFileVerdict CheckJobFileBehindBox(const std::string& path, JobRun run) {
    JobFileCheckTask task(path, run);
    task.DoModal();
    return task.Verdict();
}

bool SendCheckedJobFile(const std::string& path, JobRun run, std::size_t pieceBytes,
                        const std::function<std::uint16_t()>& beforeFirstPiece,
                        const std::function<bool(std::span<const std::uint8_t>)>& sendPiece) {
    // Checked again on the connection that sends it: a file changed after the box checked it cannot
    // slip past, and the bytes sent are the bytes checked.
    jobscan::JobFileReader reader(path);
    const std::optional<jobscan::JobFileScan> scan = ScanWholeJob(reader);
    if (!scan || PlacementVerdict(scan->placement, run, true) != JobFileVerdict::kWhole) {
        return false;
    }
    if (beforeFirstPiece && beforeFirstPiece() != 0) {
        return false;
    }
    return jobscan::SendScannedJob(reader, *scan, pieceBytes, sendPiece);
}

std::string NotWholeJobText(const std::string& path) {
    return GetLangText("OutputMsg", "NotWholeJob") + "\n" + path;
}

std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path) {
    switch (verdict) {
        case JobFileVerdict::kOffMachine:
            return JobNotSentOffMachineText(KnownMachineTravel());
        case JobFileVerdict::kLargerThanMachine:
            return JobLargerThanMachineText(KnownMachineTravel());
        case JobFileVerdict::kNoController:
            return GetLangText("MsgInfo", "4");
        case JobFileVerdict::kWhole:
        case JobFileVerdict::kNotWhole:
            break;
    }
    return NotWholeJobText(path);
}
