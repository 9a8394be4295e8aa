// The emulated controller's transfers: downloads into the document store and jobs streamed to run,
// each checked whole on a thread of its own once its end has come, and the jobs it starts.
#include "EmulatedController.h"

#include "AtomicFile.h"
#include "ChunkAck.h"
#include "Crc32.h"
#include "EmulatedAnswers.h"
#include "MachineJobReader.h"
#include "Payload.h"

#include <algorithm>
#include <future>
#include <memory>

namespace motionlink::emulator {
namespace {

using link::AnswerStatus;
using link::ParamId;

constexpr std::size_t kMaxDocuments = link::kMaxStoredDocuments;
constexpr std::size_t kMaxLiveJobBytes = 256 * 1024 * 1024;

// Keeps the job as job-N.zint in the folder, N the first free number; nothing without a folder.
void KeepJob(const std::filesystem::path& folder, std::span<const std::uint8_t> job,
             platform::Durability durability) {
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int number = 1;; ++number) {
        const std::filesystem::path path = folder / ("job-" + std::to_string(number) + ".zint");
        if (!std::filesystem::exists(path, error)) {
            platform::WriteFileAtomically(path, job, durability);
            return;
        }
    }
}

}  // namespace

link::Answer EmulatedController::BeginDownload(platform::Archive& request, SessionState& session) {
    std::string name = request.ReadString();
    ExpectEnd(request);
    if (name.empty() || name.size() > link::kMaxDocumentNameBytes ||
        state_.documents.size() >= kMaxDocuments) {
        return Refused();
    }
    DropTransfer(session);
    session.download = SessionState::Download{std::move(name), {}, 0, {}};
    session.check.reset();
    return Ok();
}

link::Answer EmulatedController::DataChunk(platform::Archive& request, SessionState& session,
                                           Clock::time_point now) {
    const std::uint32_t chunk = request.ReadU32();
    std::vector<std::uint8_t> bytes = RestOf(request);
    if (bytes.size() > link::kChunkBytes) {
        return Refused();
    }
    const bool taken =
        session.dataChunks.Take(chunk, std::move(bytes), [&](std::vector<std::uint8_t>&& data) {
            if (!session.download) {
                return StreamJob(session, data, now);
            }
            SessionState::Download& download = *session.download;
            if (download.bytes + data.size() > options_.maxDocumentBytes) {
                return false;
            }
            download.bytes += data.size();
            download.digest.Add(data);
            download.chunks.push_back(std::move(data));
            return true;
        });
    return taken ? Ok(link::PackChunkAck(session.dataChunks.Ack())) : Refused();
}

// The end is answered at once; joining the chunks and checking their CRC waits for no answer.
link::Answer EmulatedController::EndDownload(platform::Archive& request, SessionState& session,
                                             Clock::time_point now) {
    const std::uint32_t chunks = request.ReadU32();
    const std::uint32_t crc = request.ReadU32();
    ExpectEnd(request);
    std::optional<SessionState::Download> download = std::move(session.download);
    session.download.reset();
    if (!download || session.dataChunks.InOrder() != chunks || state_.documents.size() >= kMaxDocuments) {
        return Refused();
    }
    session.check = BeginCheck(
        false, session.id,
        [download = std::move(*download), crc, refuses = options_.checkRefusesAll] {
            TransferCheck::Found found;
            if (refuses) {
                return found;
            }
            StoredDocument document;
            document.bytes.reserve(download.bytes);
            for (const std::vector<std::uint8_t>& piece : download.chunks) {
                document.bytes.insert(document.bytes.end(), piece.begin(), piece.end());
            }
            if (link::Crc32(document.bytes) == crc) {
                document.name = download.name;
                found.bytes = document.bytes.size();
                found.digest = download.digest.Value();
                found.document = std::move(document);
            }
            return found;
        },
        now);
    if (session.check->taken) {
        return *session.check->taken ? Ok() : Refused();  // a link that stores the document first
    }
    return Answer(AnswerStatus::kChecking);
}

link::Answer EmulatedController::TransferVerdict(platform::Archive& request,
                                                 const SessionState& session) const {
    ExpectEnd(request);
    std::vector<std::uint8_t> mark;
    if (options_.linkVersion >= kCurrentLinkVersion) {
        mark.push_back(link::kVerdictMark);
    }
    if (!session.check) {
        return Ok(std::move(mark));
    }
    if (!session.check->taken) {
        return Answer(AnswerStatus::kChecking, std::move(mark));
    }
    return Answer(*session.check->taken ? AnswerStatus::kOk : AnswerStatus::kRefused, std::move(mark));
}

// The chunk that completes a job is taken at once; the job runs once its check has found it keeping the
// head on the travel. A link that checks before it answers refuses the chunk when the check refuses it.
bool EmulatedController::StreamJob(SessionState& session, std::span<const std::uint8_t> bytes,
                                   Clock::time_point now) {
    if ((session.liveJob.empty() && IsProcessing(now)) ||
        session.liveJob.size() + bytes.size() > kMaxLiveJobBytes) {
        return false;
    }
    if (session.liveJob.empty()) {
        session.check.reset();  // a new job: the verdict on the last one no longer stands
    }
    const std::size_t scanFrom = session.liveJob.size();
    session.liveJob.insert(session.liveJob.end(), bytes.begin(), bytes.end());
    if (const std::optional<std::size_t> end = FindJobEnd(session.liveJob, scanFrom)) {
        std::vector<std::uint8_t> job = std::move(session.liveJob);
        job.resize(*end);  // bytes after the end command belong to no job
        session.liveJob.clear();
        session.check = BeginCheck(
            true, session.id,
            [job = std::move(job), check = JobChecker()] {
                TransferCheck::Found found = check(job);
                jobscan::JobDigest digest;
                digest.Add(job);
                found.bytes = job.size();
                found.digest = digest.Value();
                return found;
            },
            now);
        return session.check->taken.value_or(true);
    }
    return true;
}

std::function<TransferCheck::Found(std::span<const std::uint8_t>)> EmulatedController::JobChecker() const {
    std::array<double, kMachineAxes> travelMm{};
    AxisPlaces headUm{};
    for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
        travelMm[axis] = TravelMm(axis);
        headUm[axis] = positionsUm_[axis];
    }
    return [travelMm, headUm, idleSpeed = ParamDouble(state_, ParamId::kG0Vel),
            keepPath = options_.keepHeadPath, keepFolder = options_.keepJobsFolder,
            durability = options_.durability,
            refuses = options_.checkRefusesAll](std::span<const std::uint8_t> job) {
        TransferCheck::Found found;
        if (refuses) {
            found.execution.emplace().endUm = headUm;  // refused, nothing moved
            return found;
        }
        found.execution = ExecuteJob(job, travelMm, headUm, keepPath, idleSpeed);
        if (found.execution->withinTravel) {
            KeepJob(keepFolder, job, durability);
        }
        return found;
    };
}

bool EmulatedController::StartStoredDocument(std::uint32_t number, std::uint32_t session,
                                             Clock::time_point now) {
    const StoredDocument* document = FindDocument(number);
    if (document == nullptr || IsProcessing(now)) {
        return false;
    }
    TransferCheck::Found found = JobChecker()(document->bytes);
    const DocumentSummary& summary = SummaryOf(*document);
    found.bytes = summary.bytes;
    found.digest = summary.digest;
    return StartChecked(found, document->id, session, now);
}

bool EmulatedController::StartChecked(TransferCheck::Found& found, std::optional<std::uint64_t> documentId,
                                      std::uint32_t session, Clock::time_point now) {
    const bool runs = found.execution->withinTravel;
    jobEndUm_ = found.execution->endUm;
    lastRun_ = std::move(*found.execution);
    if (runs) {
        run_.Start(lastRun_.measure, documentId, now);
        state_.lastJob = {session, found.bytes, found.digest, link::LastJobState::kRuns};
        Changed();
    }
    return runs;
}

std::shared_ptr<TransferCheck> EmulatedController::BeginCheck(bool isJob, std::uint32_t session,
                                                              std::function<TransferCheck::Found()> check,
                                                              Clock::time_point now) {
    auto started = std::make_shared<TransferCheck>();
    started->isJob = isJob;
    started->session = session;
    const auto checkWhole = [check = std::move(check), hold = options_.holdCheck] {
        TransferCheck::Found found = check();
        if (hold) {
            hold();
        }
        return found;
    };
    if (ChecksBeforeAnswering()) {
        TransferCheck::Found found = checkWhole();
        started->taken = TakeIn(*started, found, now);
        return started;
    }
    started->found = std::async(std::launch::async, checkWhole);
    checking_.push_back(started);
    return started;
}

void EmulatedController::TakeInChecks(Clock::time_point now) {
    if (options_.checksForever) {
        return;
    }
    for (auto check = checking_.begin(); check != checking_.end();) {
        TransferCheck& taking = **check;
        if (taking.found.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++check;
            continue;
        }
        TransferCheck::Found found = taking.found.get();
        taking.taken = TakeIn(taking, found, now);
        check = checking_.erase(check);
    }
}

bool EmulatedController::TakeIn(const TransferCheck& check, TransferCheck::Found& found,
                                Clock::time_point now) {
    if (check.isJob) {
        return StartChecked(found, std::nullopt, check.session, now);
    }
    if (!found.document || state_.documents.size() >= kMaxDocuments) {
        return false;
    }
    StoredDocument& document = *found.document;
    document.id = nextDocumentId_++;
    summaries_[document.id] = {found.bytes, found.digest};
    state_.documents.push_back(std::move(document));
    Changed();
    return true;
}

void EmulatedController::SwitchOffAndOn(Clock::time_point now) {
    if (options_.checksForever) {
        checking_.clear();  // what it checked for ever is lost with the power
    }
    for (const std::shared_ptr<TransferCheck>& check : checking_) {
        check->found.wait();
    }
    TakeInChecks(now);
    SettleJob(now);
    StopMove(now);
    if (const std::optional<JobRun::Ended> ended = run_.Stop(now)) {
        CountJob(*ended, link::LastJobState::kStopped);
    }
}

bool EmulatedController::JobBeingChecked() const {
    return std::any_of(checking_.begin(), checking_.end(),
                       [](const std::shared_ptr<TransferCheck>& check) { return check->isJob; });
}

void EmulatedController::EndSession(SessionState& session) {
    DropTransfer(session);
}

void EmulatedController::DropTransfer(SessionState& session) {
    session.download.reset();
    session.liveJob.clear();
    session.dataChunks.Restart();
}

}  // namespace motionlink::emulator
