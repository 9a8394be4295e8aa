#include "LgpControllerJobs.h"

#include <algorithm>
#include <optional>

#include "JobDigest.h"
#include "JobFileScan.h"
#include "JobFileSink.h"
#include "JobReach.h"
#include "JobSink.h"
#include "LgpJobSender.h"
#include "LgpLink.h"
#include "LgpWorker.h"
#include "MachineTravel.h"
#include "Motionlink.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SendOutcome.h"

namespace dotplate {

namespace {

constexpr std::size_t kChunkBytes = LgpJobSender::kMaxWrite;

// Closes the controller connection when it goes, on every path of a worker.
struct OpenController {
    ~OpenController() { Zint_Close(); }
};

std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// Whether the job, placed where it runs, keeps the head within the travel, asked of the open controller:
// an axis whose range it cannot tell has no travel here. A job run at once starts from where the head
// stands now, which must be known; a stored one runs later, from wherever the head then stands. A stop
// is looked at before each question: no question goes after it, and the send fails as one stopped while
// its job streams.
int CheckPlacementOnMachine(const JobPlacement& placement, bool runsAtOnce, std::stop_token stop) {
    if (stop.stop_requested()) {
        return kLgpFailed;
    }
    const motionlink::MachineTravel travel =
        motionlink::MachineTravel::Read(motionlink::MachineTravel({0.0, 0.0, 0.0}));
    if (stop.stop_requested()) {
        return kLgpFailed;
    }
    const std::optional<motionlink::HeadPlace> head =
        runsAtOnce ? motionlink::ReadHeadPlace() : std::optional<motionlink::HeadPlace>();
    if (stop.stop_requested() || (runsAtOnce && !head)) {
        return kLgpFailed;
    }
    const std::optional<double> uTravel = MovesU(placement) ? ReadUTravel() : std::nullopt;
    if (stop.stop_requested()) {
        return kLgpFailed;
    }
    if (JobStaysOnMachine(placement, head, travel, uTravel)) {
        return kLgpDone;
    }
    return JobFitsSomewhere(placement, travel, uTravel) ? kLgpOffMachine : kLgpLargerThanMachine;
}

// Where the dot job's header places it: its frame, grown by the controller's repeats of the plate.
JobPlacement PlacementOfDotJob(const LgpDotJob& job) {
    const LgpJobBox box = job.frame.JobBox();
    const LgpPlateRepeat repeat = RepeatOfDotJob(job);
    JobPlacement placement;
    placement.reference = ReferenceOfJob(0, static_cast<std::uint16_t>(job.laser.referencePointMode));
    placement.jobBox =
        RepeatedJobBox(JobReachBox{box.left, box.top, box.right, box.bottom},
                       CellRepeat{static_cast<double>(repeat.columns), static_cast<double>(repeat.rows),
                                  repeat.pitchXMm, repeat.pitchYMm, true, true});
    return placement;
}

// The worker's result for a send whose job did not all go, the port write that failed it (or 0) given:
// a controller that did not answer it is a link lost, anything else a failure.
int ResultOfUnsentJob(int failedWrite) {
    return failedWrite == motionlink::kLinkCommunicationError ? kLgpLinkLost : kLgpFailed;
}

// The worker's result for what became of a send.
int ResultOf(motionlink::SendOutcome outcome) {
    switch (outcome) {
        case motionlink::SendOutcome::kTaken:
            return kLgpDone;
        case motionlink::SendOutcome::kFailed:
        case motionlink::SendOutcome::kNotTaken:
            return kLgpFailed;
        case motionlink::SendOutcome::kRuns:
            return kLgpRunsAsAsked;
        case motionlink::SendOutcome::kLinkLost:
            return kLgpLinkLost;
        case motionlink::SendOutcome::kRan:
            return kLgpRanAsAsked;
        case motionlink::SendOutcome::kStopped:
            return kLgpStoppedAsAsked;
        case motionlink::SendOutcome::kStored:
            return kLgpStoredAsAsked;
        case motionlink::SendOutcome::kAnotherRuns:
            return kLgpAnotherRunsAsAsked;
        case motionlink::SendOutcome::kUnknown:
            break;
    }
    return kLgpOutcomeUnknown;
}

// Ends the send under way on the open connection (motionlink::EndSend) and gives the worker's result. While
// the controller checks what it took the wait text says so; a stop then, like an end that goes unanswered,
// asks the machine what it took.
int EndSendOfJob(const motionlink::SentJob& sentJob, std::uint16_t languageIndex, std::stop_token stop,
                 LgpWorkerStatus& status) {
    const motionlink::SendOutcome outcome = motionlink::EndSend(sentJob, stop, [&status, languageIndex] {
        status.LgpProgressRatio.store(1.0);
        status.SetWaitText(languageIndex == 0 ? "控制器正在检查加工任务,请稍候..."
                                              : "The controller is checking the job,Please wait...");
    });
    if (motionlink::WentThrough(outcome)) {
        status.LgpProgressRatio.store(1.0);
    }
    return ResultOf(outcome);
}

// Streams the dot job into the open controller as a job to run, in the port writes of a job file's send
// (LgpJobSender), and keeps the length and digest of what went: by them the machine tells whether the
// last job it took is this one when the answer to the end is lost. The end itself is left to
// EndSendOfJob. A stop while the job streams fails the next write, so that the rest of the job never goes
// and the transfer is dropped: the machine runs nothing of a job the operator stopped.
class StreamedJobSink final : public motionlink::JobSink {
  public:
    explicit StreamedJobSink(std::stop_token stop) : stop_(std::move(stop)) {}

    motionlink::JobStatus Write(std::span<const std::uint8_t> storedBytes) override {
        if (stop_.stop_requested()) {
            return motionlink::kJobCommunicationError;
        }
        if (storedBytes.empty()) {
            return motionlink::kJobOk;  // an empty write would flush what is staged
        }
        digest_.Add(storedBytes);
        bytes_ += storedBytes.size();
        return StatusOf(sender_.SendJobFile(storedBytes.data(), storedBytes.size()));
    }
    // Writes what is still staged; the transfer stays under way.
    motionlink::JobStatus Finish() override {
        return stop_.stop_requested() ? motionlink::kJobCommunicationError
                                      : StatusOf(sender_.SendJobFile(nullptr, 0));
    }

    motionlink::SentJob Sent() const { return {std::string(), bytes_, digest_.Value()}; }
    // The status of the port write that failed the stream; 0 when none did.
    int FailedWrite() const { return failedWrite_; }

  private:
    motionlink::JobStatus StatusOf(int sent) {
        if (sent == 0) {
            return motionlink::kJobOk;
        }
        failedWrite_ = sent;
        return motionlink::kJobCommunicationError;
    }

    int failedWrite_ = 0;
    std::stop_token stop_;
    LgpJobSender sender_;
    jobscan::JobDigest digest_;
    std::uint64_t bytes_ = 0;
};

// Sends the job file's bytes, as a document under the name or, without one, as a job to run. The file
// is read and checked in pieces (JobFileScan.h), and the bytes sent are the bytes checked: bytes that are
// not one whole job never reach the controller, whatever the file's size or whatever it became since.
int SendJobFileContent(CLgpLink& link, jobscan::CheckedJobFile& job, const std::string* documentName,
                       std::uint16_t languageIndex, std::stop_token stop, LgpWorkerStatus& status) {
    status.SetWaitText(languageIndex == 0 ? "正在下载文件,请稍候..." : "Downloading file,Please wait...");
    status.LgpProgressRatio.store(0.0);
    if (!job.Check() || link.Open() != 0) {
        return kLgpFailed;
    }
    OpenController controller;
    const int placed = CheckPlacementOnMachine(job.Placement(), documentName == nullptr, stop);
    if (placed != kLgpDone) {
        return placed;
    }
    LgpJobSender sender;
    std::uint64_t sent = 0;
    int failedWrite = documentName != nullptr ? Zint_StrtDownFile(*documentName) : 0;
    const auto sendChunk = [&](std::span<const std::uint8_t> chunk) {
        if (stop.stop_requested()) {
            return false;
        }
        failedWrite = sender.SendJobFile(chunk.data(), chunk.size());
        if (failedWrite != 0) {
            return false;
        }
        sent += chunk.size();
        status.LgpProgressRatio.store(static_cast<double>(sent) / static_cast<double>(job.Bytes()));
        return true;
    };
    const bool whole = failedWrite == 0 && job.Send(kChunkBytes, sendChunk) &&
                       (failedWrite = sender.SendJobFile(nullptr, 0)) == 0;
    if (!whole) {
        Zint_DropTransfer();
        return ResultOfUnsentJob(failedWrite);
    }
    const motionlink::SentJob sentJob{documentName != nullptr ? *documentName : std::string(), job.Bytes(),
                                      job.Digest()};
    return EndSendOfJob(sentJob, languageIndex, stop, status);
}

}  // namespace

int ReadMachineState(CLgpLink& link, std::uint16_t languageIndex, std::array<std::uint8_t, 5>& state,
                     LgpWorkerStatus& status, std::stop_token stop) {
    status.SetWaitText(languageIndex == 0 ? "正在询问机器是否空闲,请稍候..."
                                          : "Asking the machine whether it is idle,Please wait...");
    if (link.Open() != 0) {
        return stop.stop_requested() ? kLgpStopped : kLgpFailed;
    }
    OpenController controller;
    std::array<std::uint8_t, 5> read{};
    const bool answered = Zint_GetMachineStauts(read.data()) == 0 ||
                          (!stop.stop_requested() && Zint_GetMachineStauts(read.data()) == 0);
    if (stop.stop_requested()) {
        return kLgpStopped;
    }
    if (!answered) {
        return kLgpFailed;
    }
    state = read;
    return kLgpDone;
}

int ProcessDotJob(CLgpLink& link, const LgpDotJob& job, const std::filesystem::path* jobFile,
                  std::uint16_t languageIndex, std::stop_token stop, LgpWorkerStatus& status) {
    status.SetWaitText(languageIndex == 0 ? "正在处理数据,请稍候..." : "Processing data,Please wait...");
    status.LgpProgressRatio.store(0.0);
    if (job.plate == nullptr || !job.plate->HasDots()) {
        return kLgpNoDots;
    }
    if (jobFile != nullptr) {
        motionlink::JobFileSink sink(*jobFile);
        return ProcessDataThread(job, &sink, status.LgpProgressRatio);
    }
    if (link.Open() != 0) {
        return kLgpFailed;
    }
    OpenController controller;
    const int placed = CheckPlacementOnMachine(PlacementOfDotJob(job), true, stop);
    if (placed != kLgpDone) {
        return placed;
    }
    StreamedJobSink sink(stop);
    const int written = ProcessDataThread(job, &sink, status.LgpProgressRatio);
    if (written != kLgpDone) {
        Zint_DropTransfer();
        return sink.FailedWrite() != 0 ? ResultOfUnsentJob(sink.FailedWrite()) : written;
    }
    return EndSendOfJob(sink.Sent(), languageIndex, stop, status);
}

int DownloadJobFile(CLgpLink& link, jobscan::CheckedJobFile& job, const std::string& documentName,
                    std::uint16_t languageIndex, std::stop_token stop, LgpWorkerStatus& status) {
    return SendJobFileContent(link, job, &documentName, languageIndex, stop, status);
}

int SendJobFileToController(CLgpLink& link, jobscan::CheckedJobFile& job, std::uint16_t languageIndex,
                            std::stop_token stop, LgpWorkerStatus& status) {
    return SendJobFileContent(link, job, nullptr, languageIndex, stop, status);
}

bool IsJobFilePath(const std::filesystem::path& file) {
    return UpperCase(file.extension().string()) == ".ZINT";
}

LgpDocumentNameCheck CheckNewDocumentName(CLgpLink& link, const std::string& name, std::stop_token stop) {
    if (link.Open() != 0) {
        return stop.stop_requested() ? LgpDocumentNameCheck::kStopped
                                     : LgpDocumentNameCheck::kCommunicationError;
    }
    OpenController controller;
    std::uint32_t count = 0;
    if (Zint_GetTotalDocNum(&count) != 0) {
        return LgpDocumentNameCheck::kCommunicationError;
    }
    const std::string wanted = UpperCase(name);
    for (std::uint32_t number = 1; number <= count; ++number) {
        if (stop.stop_requested()) {
            return LgpDocumentNameCheck::kStopped;
        }
        std::string stored;
        if (Zint_GetDocumentName(number, &stored) != 0) {
            return LgpDocumentNameCheck::kReadNameFailure;
        }
        if (UpperCase(stored) == wanted) {
            return LgpDocumentNameCheck::kDuplicate;
        }
    }
    return stop.stop_requested() ? LgpDocumentNameCheck::kStopped : LgpDocumentNameCheck::kFree;
}

namespace {

std::filesystem::path TemporaryJobFolder() {
    const std::filesystem::path folder = platform::ProgramFolder();
    return folder.empty() ? folder : folder / program_folder::kTempFolder;
}

}  // namespace

LgpTemporaryJob::LgpTemporaryJob() : file_(TemporaryJobFolder(), "lgp-", ".zint") {}

}  // namespace dotplate
