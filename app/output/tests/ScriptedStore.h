// A controller document store that a script answers, for the tests of a stored document's start: one
// document, JOB, whose start is answered, refused or lost as the test says, and a machine that tells, when
// asked afterwards, what the test says it made of the start.
#pragma once

#include "CheckedJobs.h"
#include "JobDigest.h"
#include "JobFileScan.h"
#include "LastJob.h"
#include "LinkStatus.h"
#include "Payload.h"
#include "Protocol.h"
#include "TestControllers.h"
#include "TransferFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace joboutput::testing {

using motionlink::testing::ScriptedController;
namespace link = motionlink::link;

// How a scripted controller answers a document's start, and what it has made of it when asked.
enum class Start { kAnswered, kRefused, kUnanswered, kUnansweredAndSilent };
enum class Machine {
    kRunsIt,
    kRanIt,            // the document has run to its end already
    kStoppedIt,        // the document was stopped before its end
    kIdle,             // it took nothing
    kRunsAnother,      // it runs a job started at its panel
    kRanItBefore,      // it ran the same document, started on an earlier connection, and took nothing
    kRunsItUnasked,    // it runs the document, and knows no question for its last job
    kIdleUnasked,      // it took nothing, and knows no question for its last job
    kAnswersCutShort,  // its answer on its last job is a byte short
    kChecksForEver,    // it says that it checks what it took, however often asked
};

// A controller that stores one document, JOB, of the job's bytes, answers its start as `start` says and,
// asked afterwards, tells what `machine` says: the page's store and its start as a script.
class StoreScript {
  public:
    StoreScript(const std::vector<std::uint8_t>& job, Start start, Machine machine)
        : bytes_(job.size()), start_(start), machine_(machine) {
        jobscan::JobDigest digest;
        digest.Add(job);
        digest_ = digest.Value();
    }

    std::optional<link::Frame> Answer(const link::Frame& request) {
        if (started && start_ == Start::kUnansweredAndSilent) {
            return std::nullopt;
        }
        switch (static_cast<link::Command>(request.command)) {
            case link::Command::kGetMachineStatus: {
                const bool runs =
                    started && (machine_ == Machine::kRunsIt || machine_ == Machine::kRunsAnother ||
                                machine_ == Machine::kRunsItUnasked);
                const bool checks = started && machine_ == Machine::kChecksForEver;
                return ScriptedController::AnswerTo(request, 0,
                                                    {runs ? std::uint8_t{1} : std::uint8_t{0}, 0,
                                                     checks ? std::uint8_t{1} : std::uint8_t{0}, 0, 0});
            }
            case link::Command::kGetLastJob: {
                if (machine_ == Machine::kRunsItUnasked || machine_ == Machine::kIdleUnasked) {
                    return ScriptedController::AnswerTo(
                        request, static_cast<std::uint16_t>(link::AnswerStatus::kMalformed));
                }
                std::vector<std::uint8_t> record = link::PackLastJob(LastJob());
                if (machine_ == Machine::kAnswersCutShort) {
                    record.pop_back();
                }
                return ScriptedController::AnswerTo(request, 0, record);
            }
            case link::Command::kGetDocumentCount:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::uint32_t{1}));
            case link::Command::kGetDocumentName:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("JOB")));
            case link::Command::kGetDocumentTime:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::int32_t{0}));
            case link::Command::kGetDocumentDigest:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::uint64_t{bytes_}, digest_));
            case link::Command::kGetAxisPosition:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::int32_t{0}));
            case link::Command::kGetParam:
                return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
            case link::Command::kStartDocument:
                started = start_ != Start::kRefused;
                startSession_ = request.session;
                if (start_ == Start::kAnswered) {
                    return ScriptedController::AnswerTo(request, 0);
                }
                if (start_ == Start::kRefused) {
                    return ScriptedController::AnswerTo(request, motionlink::kLinkRefused);
                }
                return std::nullopt;
            default:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B")));
        }
    }

    std::atomic<bool> started = false;

  private:
    link::LastJob LastJob() const {
        const link::LastJob document{startSession_, bytes_, digest_, link::LastJobState::kRuns};
        switch (machine_) {
            case Machine::kRunsIt:
            case Machine::kAnswersCutShort:
                return document;
            case Machine::kRanIt:
                return {document.session, document.bytes, document.digest, link::LastJobState::kFinished};
            case Machine::kStoppedIt:
                return {document.session, document.bytes, document.digest, link::LastJobState::kStopped};
            case Machine::kRunsAnother:
                return {0, 40, 1, link::LastJobState::kRuns};
            case Machine::kRanItBefore:
                return {document.session + 1, document.bytes, document.digest, link::LastJobState::kFinished};
            case Machine::kIdle:
            case Machine::kRunsItUnasked:
            case Machine::kIdleUnasked:
            case Machine::kChecksForEver:
                break;
        }
        return {};
    }

    std::uint64_t bytes_;
    std::uint64_t digest_ = 0;
    Start start_;
    Machine machine_;
    std::atomic<std::uint32_t> startSession_ = 0;
};

// The script's controller on loopback, where the page's connection goes.
class ScriptedStore {
  public:
    ScriptedStore(const std::vector<std::uint8_t>& job, Start start, Machine machine)
        : script_(job, start, machine),
          controller_([this](const link::Frame& request) { return script_.Answer(request); }) {
        motionlink::testing::UseControllerPort(controller_.Port());
    }
    bool Started() const { return script_.started; }

  private:
    StoreScript script_;
    ScriptedController controller_;
};

// The job, checked as a job on its way to the controller is, so that a document of its bytes starts
// without being read back.
inline std::vector<std::uint8_t> CheckedJob(const std::vector<std::uint8_t>& job) {
    jobscan::CheckedJobFile checked(WriteTestFile("checked.zint", job));
    EXPECT_TRUE(checked.Check());
    RememberCheckedJob(checked.Bytes(), checked.Digest(), checked.Placement());
    return job;
}

}  // namespace joboutput::testing
