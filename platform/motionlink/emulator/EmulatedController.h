// The emulated controller: carries out each request of the link protocol against its state, runs jobs
// on a simulated clock and keeps its state file up to date.
//
// Time comes in with every request, so the controller needs no thread of its own for a running job: it
// is settled (its statistics counted) at the first request after its simulated end. A job or document
// taken at the end of its transfer is checked whole on a thread of its own (TransferCheck), so that the
// controller answers every request meanwhile, and the outcome of the check is taken in at the first
// request after it ended: a job then starts on the clock of that request. Every job that starts becomes
// the last job taken (ControllerState::lastJob), with the session that brought it, until it ends.
#pragma once

#include "Archive.h"
#include "AtomicFile.h"
#include "ChunkReassembler.h"
#include "ControllerState.h"
#include "DirectMove.h"
#include "JobDigest.h"
#include "JobExecution.h"
#include "JobRun.h"
#include "LinkClient.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace motionlink::emulator {

// The versions of the link that an emulated controller may speak, as controllers in the field do at their
// firmware's version. Each answers the requests of the version before it and those it adds (Protocol.h);
// a request it does not know is answered kMalformed.
//   1  the first link. It checks a streamed job before it answers the chunk that completes it (refused
//      when the job cannot run), and a document before it answers the download's end (kOk once stored);
//      its status's checking byte is always 0.
//   2  adds kDropTransfer and kGetDocumentDigest.
//   3  adds kGetTransferVerdict and kGetLastJob: the completing chunk and the download's end are answered
//      at once (the end with kChecking), and the check follows. Its greeting announces nothing.
//   4  the current link: its greeting announces the LinkFeatures it answers, and its verdicts are marked.
inline constexpr std::uint32_t kFirstLinkVersion = 1;
inline constexpr std::uint32_t kCurrentLinkVersion = 4;

struct ControllerOptions {
    std::filesystem::path stateFolder;                 // empty: nothing is saved
    double timeScale = 1.0;                            // simulated seconds per real second
    std::uint32_t cardVersion = 320;                   // the only card version the greeting accepts
    bool reportMismatch = false;                       // answer every greeting with the mismatch status
    double busyShare = 0;                              // share of page requests answered busy
    std::size_t maxDocumentBytes = 256 * 1024 * 1024;  // the largest document the store takes
    std::uint32_t seed = 1;
    // When set, every job the machine starts (streamed or a stored document) is kept here as
    // job-N.zint, N counting from the first free number, so that a test can read what was run.
    std::filesystem::path keepJobsFolder;
    // How the state file and kept jobs are written. A request is answered only once its change is
    // written; tests keep them while running, since a busy disk can hold a sync for longer than the
    // link waits for an answer.
    platform::Durability durability = platform::Durability::kSynced;
    // When set, the head's path through the last job the machine started (or refused) is kept for
    // LastJobRun.
    bool keepHeadPath = false;
    // When set, every check of a job or document taken at a transfer's end calls it on the check's
    // thread before it ends: a test holds a check there as long as it likes.
    std::function<void()> holdCheck;
    // The link version the controller speaks (above).
    std::uint32_t linkVersion = kCurrentLinkVersion;
    // When set, a direct axis move takes the time its length needs at the speed last set (the G0 speed
    // before any), on the job's clock: while it runs the machine reports itself working, takes no other
    // move and no job, and a stop ends it where the head has got to, with the laser off. Unset, the head
    // is where a move takes it as soon as the move is taken, as the tests of other things expect.
    bool movesTakeTime = false;
    // When set, a check of a job or document taken at a transfer's end never ends (links of version 3 on,
    // which check after they answer): the verdict request answers kChecking, and the status's checking
    // byte says so, for as long as the controller runs.
    bool checksForever = false;
    // When set, the controller's check refuses every job and document it checks, as a controller does
    // that finds fault with what it took (a job it cannot run, data its memory does not hold): nothing
    // runs and nothing is stored, the starts of stored documents included.
    bool checkRefusesAll = false;
};

// A job or document whose transfer ended, checked whole on a thread of its own.
struct TransferCheck {
    // What the check found. A job: how it runs on the machine, measured as it runs. A document: its
    // bytes, when they are those the end announced. Either: the length and JobDigest of the bytes checked.
    struct Found {
        std::optional<JobExecution> execution;
        std::optional<StoredDocument> document;
        std::uint64_t bytes = 0;
        std::uint64_t digest = 0;
    };
    bool isJob = false;
    std::uint32_t session = 0;  // the session whose transfer it ended
    std::future<Found> found;
    std::optional<bool> taken;  // once taken in: whether the job runs, or the document is stored
};

// What the controller keeps for one client session between its requests.
struct SessionState {
    std::uint32_t id = 0;  // the client's number for the session, which the last job taken names
    ChunkReassembler dataChunks;
    // A document being downloaded: it joins the store only when the download ends with every byte
    // confirmed, so that a download that fails or is cut off leaves the store as it was.
    struct Download {
        std::string name;
        // The chunks as they came, joined once at the end: a large document is then copied once.
        std::vector<std::vector<std::uint8_t>> chunks;
        std::size_t bytes = 0;
        // Of the bytes as they come in, so that storing the document costs no pass of its own.
        jobscan::JobDigest digest;
    };
    std::optional<Download> download;
    // A streamed job until its end command arrives; a job whose transfer is dropped or whose session
    // ends before then never runs, and none of its bytes joins a later job.
    std::vector<std::uint8_t> liveJob;
    // The job or document whose end this session sent last: what the verdict request answers.
    std::shared_ptr<TransferCheck> check;
    struct Bulk {
        bool active = false;
        std::uint8_t kind = 0;
        std::uint32_t expectedBytes = 0;
        std::uint32_t expectedCrc = 0;
        ChunkReassembler chunks;
        std::vector<std::uint8_t> bytes;
    } bulk;
};

class EmulatedController {
  public:
    EmulatedController(ControllerState state, ControllerOptions options, Clock::time_point now);

    link::Answer Handle(SessionState& session, std::uint16_t command, std::span<const std::uint8_t> payload,
                        Clock::time_point now);
    // A session ended (goodbye or eviction): the transfer it left unfinished is dropped.
    void EndSession(SessionState& session);
    // Forgets the session's data transfer: the download is not stored, the streamed job's bytes go, and
    // the chunks count from 0 again.
    void DropTransfer(SessionState& session);
    // The controller is switched off and on: what it took to check is checked and taken in first (the
    // document stored, the job started), a job that runs is stopped as a power cut stops it, and it knows
    // no session afterwards (its packet side forgets them).
    void SwitchOffAndOn(Clock::time_point now);

    const ControllerState& State() const { return state_; }
    // Starts the stored document of that number for the session (0: at the machine's own panel, as an
    // operator there does); false when there is none, the machine is busy or the job would leave the
    // travel.
    bool StartStoredDocument(std::uint32_t number, std::uint32_t session, Clock::time_point now);
    // Runs a job or a direct move, or checks a job it took to run.
    bool IsProcessing(Clock::time_point now);
    // The last job started or refused: its verdict, where it left the head and, with keepHeadPath, the
    // head's path through it.
    const JobExecution& LastJobRun() const { return lastRun_; }
    // The direct move the machine runs at `now` (ControllerOptions::movesTakeTime), and whether its laser
    // is on: what a test waits for before it stops a cut.
    struct DirectMotion {
        bool moving = false;
        bool laserOn = false;
    };
    DirectMotion MotionAt(Clock::time_point now);
    // Saves the state file now; false when that failed or no folder is set.
    bool Save();

  private:
    link::Answer Dispatch(SessionState& session, std::uint16_t command, platform::Archive& request,
                          Clock::time_point now);
    // Whether the controller's link version has the request.
    bool Knows(std::uint16_t command) const;
    // Links before the verdict request check what a transfer's end brought before they answer it.
    bool ChecksBeforeAnswering() const;
    link::Answer Hello(platform::Archive& request);
    link::Answer GetParam(platform::Archive& request);
    link::Answer SetParam(platform::Archive& request, Clock::time_point now);
    link::Answer ReadRawParam(platform::Archive& request);
    link::Answer MachineStatus(Clock::time_point now);
    link::Answer AxisPosition(platform::Archive& request, Clock::time_point now);
    link::Answer JogSpeed(platform::Archive& request);
    link::Answer JogPower(platform::Archive& request);
    link::Answer AxisMove(platform::Archive& request, Clock::time_point now);
    link::Answer DocumentName(platform::Archive& request);
    link::Answer DocumentTime(platform::Archive& request);
    link::Answer DeleteDocument(platform::Archive& request);
    link::Answer StartDocument(platform::Archive& request, const SessionState& session,
                               Clock::time_point now);
    link::Answer CalculateDocumentTime(platform::Archive& request);
    link::Answer BeginDownload(platform::Archive& request, SessionState& session);
    link::Answer DataChunk(platform::Archive& request, SessionState& session, Clock::time_point now);
    link::Answer EndDownload(platform::Archive& request, SessionState& session, Clock::time_point now);
    link::Answer TransferVerdict(platform::Archive& request, const SessionState& session) const;
    bool StreamJob(SessionState& session, std::span<const std::uint8_t> bytes, Clock::time_point now);
    link::Answer PageCount(platform::Archive& request);
    link::Answer DocumentDigest(platform::Archive& request);
    link::Answer Page(platform::Archive& request);
    link::Answer Pause(Clock::time_point now);
    link::Answer Resume(Clock::time_point now);
    link::Answer Stop(Clock::time_point now);
    link::Answer BulkBegin(platform::Archive& request, SessionState& session);
    link::Answer BulkChunk(platform::Archive& request, SessionState& session);
    link::Answer BulkEnd(SessionState& session);

    // The travel of axis index 0 X, 1 Y, 2 Z, 3 U, mm, and whether a position lies on it.
    double TravelMm(std::size_t axisIndex) const;
    bool WithinTravel(std::size_t axisIndex, double positionUm) const;

    // What the digest request reports of a document, learnt as its bytes came in or when the state file
    // was loaded: the request then waits for no pass over a long document, which would outlast the
    // link's patience with an answer.
    struct DocumentSummary {
        std::uint64_t bytes = 0;
        std::uint64_t digest = 0;
    };
    const DocumentSummary& SummaryOf(const StoredDocument& document);

    StoredDocument* FindDocument(std::uint32_t number);
    StoredDocument* FindDocumentById(std::uint64_t id);
    // Bytes [start, start + length) of the document as an upload shows it: a header, then the job.
    std::vector<std::uint8_t> UploadSlice(const StoredDocument& document, std::size_t start,
                                          std::size_t length) const;
    // The check of a job to start from where the head stands now, as a function of its bytes alone: the
    // same on the serving thread and on a check's own.
    std::function<TransferCheck::Found(std::span<const std::uint8_t>)> JobChecker() const;
    // Starts what the check found at `now` (false: nothing runs, nothing moves); what starts is the last
    // job taken, brought by `session`.
    bool StartChecked(TransferCheck::Found& found, std::optional<std::uint64_t> documentId,
                      std::uint32_t session, Clock::time_point now);
    // Starts a check of what the session's transfer ended with, on a thread of its own; its outcome is
    // taken in by TakeInChecks. A link that checks before it answers checks at once and takes it in.
    std::shared_ptr<TransferCheck> BeginCheck(bool isJob, std::uint32_t session,
                                              std::function<TransferCheck::Found()> check,
                                              Clock::time_point now);
    // Takes in the outcome of every check that has ended: the job starts now, the document is stored.
    void TakeInChecks(Clock::time_point now);
    // Takes in what one check found; whether the job runs, or the document is stored.
    bool TakeIn(const TransferCheck& check, TransferCheck::Found& found, Clock::time_point now);
    bool JobBeingChecked() const;
    void SettleJob(Clock::time_point now);
    // The direct move that has run to its end by `now` leaves the head there; StopMove ends the one that
    // runs where the head has got to.
    void SettleMove(Clock::time_point now);
    void StopMove(Clock::time_point now);
    // Counts an ended job into the statistics, the positions and its document's work time, and keeps
    // how it ended (`how`) with the last job taken, which it is.
    void CountJob(const JobRun::Ended& ended, link::LastJobState how);
    void CountOpenTime(Clock::time_point now);
    void Changed();

    ControllerState state_;
    ControllerOptions options_;
    std::mt19937 random_;
    JobRun run_;
    std::uint64_t nextDocumentId_ = 1;
    std::map<std::uint64_t, DocumentSummary> summaries_;  // by document id
    std::int32_t positionsUm_[kMachineAxes] = {0, 0, 0, 0};
    AxisPlaces jobEndUm_{};  // where the running job leaves the head once it has run to its end
    std::optional<DirectMove> move_;  // the direct move that runs, with movesTakeTime
    double jogSpeedMmPerS_ = 0;       // the direct moves' speed; 0 until set
    JobExecution lastRun_;
    Clock::time_point openTimeCountedTo_;
    std::vector<std::shared_ptr<TransferCheck>> checking_;  // checks not yet taken in
};

}  // namespace motionlink::emulator
