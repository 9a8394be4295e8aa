#include "JobFileCheck.h"

#include "CheckedJobs.h"
#include "ConnectSetting.h"
#include "JobFileScan.h"
#include "JobReach.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "Progress.h"
#include "WorkerTask.h"

#include <atomic>

namespace {

// The box that reads and checks a job file on its worker, and asks the machine where the job would run.
class JobFileCheckTask final : public WorkerTask {
  public:
    static constexpr int kStopButtonId = 1187;

    JobFileCheckTask(jobscan::CheckedJobFile& job, JobRun run, MachineAnswers& answers)
        : job_(job), run_(run), answers_(answers) {}
    int& DotCounter() override { return dotCounter_; }
    JobFileVerdict Verdict() const { return verdict_.load(); }

    WorkerBoxLayout Layout() const override {
        WorkerBoxLayout layout;
        layout.stopButtonId = kStopButtonId;
        layout.stopText = GetLangText("OutputMsg", "CheckStop");
        layout.waitText = GetLangText("WaitText", "JobCheck");
        return layout;
    }

  private:
    void Work() override {
        verdict_ = CheckJobFileOnMachine(job_, run_, answers_, StopToken());
        failed = verdict_.load() == JobFileVerdict::kWhole ? 0 : 1;
        threadHandle = false;
    }

    jobscan::CheckedJobFile& job_;
    JobRun run_;
    MachineAnswers& answers_;
    std::atomic<JobFileVerdict> verdict_{JobFileVerdict::kNotWhole};
    static int dotCounter_;
};

int JobFileCheckTask::dotCounter_ = 0;

// What the verdict on a job's place needs the machine to tell: its travel, where the head stands for a
// job run at once (a document is stored whatever the head does now, and a controller that cannot be
// reached then fails the download itself), and the U axis's travel for a job that turns it.
unsigned PlacementQuestions(const JobPlacement& placement, JobRun run) {
    return kAskTravel | (run == JobRun::kAtOnce ? kAskHead : 0u) | (MovesU(placement) ? kAskUTravel : 0u);
}

}  // namespace

JobFileVerdict PlacementVerdict(const JobPlacement& placement, JobRun run, bool opened,
                                std::stop_token stop) {
    MachineAnswers fresh;
    return PlacementVerdict(placement, run, fresh, opened, stop);
}

JobFileVerdict PlacementVerdict(const JobPlacement& placement, JobRun run, MachineAnswers& answers,
                                bool opened, std::stop_token stop) {
    if (opened && AskOpenMachine(answers, PlacementQuestions(placement, run), stop) == AskOutcome::kStopped) {
        return JobFileVerdict::kStopped;
    }
    if (stop.stop_requested()) {
        return JobFileVerdict::kStopped;
    }
    const motionlink::MachineTravel travel = answers.TravelOrKnown();
    const std::optional<double> uTravel = answers.uTravel.value_or(std::nullopt);
    if (run == JobRun::kAtOnce && !answers.head) {
        return JobFileVerdict::kNoController;
    }
    const std::optional<motionlink::HeadPlace> head =
        run == JobRun::kAtOnce ? answers.head : std::optional<motionlink::HeadPlace>();
    if (JobStaysOnMachine(placement, head, travel, uTravel)) {
        return JobFileVerdict::kWhole;
    }
    return JobFitsSomewhere(placement, travel, uTravel) ? JobFileVerdict::kOffMachine
                                                        : JobFileVerdict::kLargerThanMachine;
}

JobFileVerdict CheckJobFileOnMachine(jobscan::CheckedJobFile& job, JobRun run, std::stop_token stop) {
    MachineAnswers fresh;
    return CheckJobFileOnMachine(job, run, fresh, stop);
}

JobFileVerdict CheckJobFileOnMachine(jobscan::CheckedJobFile& job, JobRun run, MachineAnswers& answers,
                                     std::stop_token stop) {
    WaitText.Set(GetLangText("WaitText", "JobCheck"));
    if (!job.Check()) {
        return stop.stop_requested() ? JobFileVerdict::kStopped : JobFileVerdict::kNotWhole;
    }
    RememberCheckedJob(job.Bytes(), job.Digest(), job.Placement());
    if (stop.stop_requested()) {
        return JobFileVerdict::kStopped;
    }
    const unsigned unanswered = Unanswered(answers, PlacementQuestions(job.Placement(), run));
    if (unanswered == 0) {
        return PlacementVerdict(job.Placement(), run, answers, false, stop);
    }
    WaitText.Set(GetLangText("WaitText", unanswered == kAskHead ? "Head" : "Reach"));
    const bool opened = ConnectSetting.Open() == 0;
    const JobFileVerdict verdict = PlacementVerdict(job.Placement(), run, answers, opened, stop);
    ConnectSetting.Close();
    return verdict;
}

JobFileVerdict CheckJobFileBehindBox(jobscan::CheckedJobFile& job, JobRun run) {
    MachineAnswers fresh;
    return CheckJobFileBehindBox(job, run, fresh);
}

JobFileVerdict CheckJobFileBehindBox(jobscan::CheckedJobFile& job, JobRun run, MachineAnswers& answers) {
    JobFileCheckTask task(job, run, answers);
    task.DoModal();
    return task.Verdict();
}

JobFileVerdict CheckJobFileBehindBox(const std::string& path, JobRun run) {
    jobscan::CheckedJobFile job(path);
    return CheckJobFileBehindBox(job, run);
}

bool SendCheckedJobFile(jobscan::CheckedJobFile& job, JobRun run, std::size_t pieceBytes,
                        const std::function<std::uint16_t()>& beforeFirstPiece,
                        const std::function<bool(std::span<const std::uint8_t>)>& sendPiece,
                        MachineAnswers* answers) {
    // The file is not read again here: its placement is the check's, and the send compares every piece
    // with what the check read before handing it over.
    MachineAnswers fresh;
    if (!job.Whole() || PlacementVerdict(job.Placement(), run, answers != nullptr ? *answers : fresh, true) !=
                            JobFileVerdict::kWhole) {
        return false;
    }
    const bool sent = (!beforeFirstPiece || beforeFirstPiece() == 0) && job.Send(pieceBytes, sendPiece);
    if (!sent) {
        Zint_DropTransfer();
    }
    return sent;
}

std::string NotWholeJobText(const std::string& path) {
    return GetLangText("OutputMsg", "NotWholeJob") + "\n" + path;
}

std::string JobFileRefusalText(JobFileVerdict verdict, const std::string& path, const JobPlacement& placement,
                               JobWithheld withheld) {
    switch (verdict) {
        case JobFileVerdict::kOffMachine:
            return JobOffMachineText(KnownMachineTravel(), JobLaidFromPlacement(placement), withheld);
        case JobFileVerdict::kLargerThanMachine:
            return JobLargerThanMachineText(KnownMachineTravel(), withheld);
        case JobFileVerdict::kNoController:
            return GetLangText("MsgInfo", "4");
        case JobFileVerdict::kStopped:
            return GetLangText("OutputMsg", "JobStopped");
        case JobFileVerdict::kWhole:
        case JobFileVerdict::kNotWhole:
            break;
    }
    return NotWholeJobText(path);
}
