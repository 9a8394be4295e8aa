// Request handling of the emulated controller.
#include "EmulatedController.h"

#include "EmulatedAnswers.h"

#include "ByteTransform.h"
#include "ChunkAck.h"
#include "Crc32.h"
#include "Greeting.h"
#include "PanelPicture.h"
#include "Payload.h"
#include "UpdateFile.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motionlink::emulator {
namespace {

using link::AnswerStatus;
using link::Command;
using link::ParamId;

constexpr std::size_t kMaxBulkBytes = link::kUpdateHeaderBytes + link::kMaxUpdateImageBytes;
constexpr std::size_t kMonoLogoBytes = 1024;
constexpr std::size_t kStatusBytes = 5;
constexpr std::size_t kRawParamBytes = 5;
// The upload header begins with this, then the byte that the byte transform turns into 0.
constexpr std::uint8_t kUploadMarker[] = {'Z', 'D', 'O', 'C'};

std::int32_t ClampToInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double limited = std::clamp(value, double{std::numeric_limits<std::int32_t>::min()},
                                      double{std::numeric_limits<std::int32_t>::max()});
    return static_cast<std::int32_t>(std::lround(limited));
}

std::uint32_t AddClamped(std::uint32_t base, double amount) {
    const double sum = static_cast<double>(base) + std::max(0.0, std::floor(amount));
    return sum >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(sum);
}

std::size_t UploadHeaderBytes() {
    return std::size(kUploadMarker) + 1;
}

std::size_t PageCountOf(std::size_t imageBytes) {
    return (imageBytes + link::kDocumentPageBytes - 1) / link::kDocumentPageBytes;
}

// The requests added since the first link that a controller of the link version answers.
std::uint32_t FeaturesOfVersion(std::uint32_t linkVersion) {
    constexpr std::uint32_t kVerdictVersion = 3;
    constexpr std::uint32_t kDropVersion = 2;
    if (linkVersion >= kVerdictVersion) {
        return link::kEveryLinkFeature;
    }
    return linkVersion >= kDropVersion ? link::kFeatureDropTransfer | link::kFeatureDocumentDigest : 0;
}

}  // namespace

EmulatedController::EmulatedController(ControllerState state, ControllerOptions options,
                                       Clock::time_point now)
    : state_(std::move(state)),
      options_(std::move(options)),
      random_(options_.seed),
      run_(options_.timeScale),
      openTimeCountedTo_(now) {
    for (StoredDocument& document : state_.documents) {
        document.id = nextDocumentId_++;
        SummaryOf(document);
    }
    // A job that ran when the machine was switched off did not run on.
    if (state_.lastJob.state == link::LastJobState::kRuns) {
        state_.lastJob.state = link::LastJobState::kStopped;
    }
}

link::Answer EmulatedController::Handle(SessionState& session, std::uint16_t command,
                                        std::span<const std::uint8_t> payload, Clock::time_point now) {
    CountOpenTime(now);
    TakeInChecks(now);
    SettleJob(now);
    SettleMove(now);
    if (!Knows(command)) {
        return Answer(AnswerStatus::kMalformed);
    }
    try {
        platform::Archive request = platform::Archive::ForLoading({payload.begin(), payload.end()});
        return Dispatch(session, command, request, now);
    } catch (const platform::ArchiveError&) {
        return Answer(AnswerStatus::kMalformed);
    }
}

link::Answer EmulatedController::Dispatch(SessionState& session, std::uint16_t command,
                                          platform::Archive& request, Clock::time_point now) {
    switch (static_cast<Command>(command)) {
        case Command::kHello:
            return Hello(request);
        case Command::kBye:
            ExpectEnd(request);
            EndSession(session);
            return Ok();
        case Command::kGetMachineStatus:
            ExpectEnd(request);
            return MachineStatus(now);
        case Command::kGetAxisPosition:
            return AxisPosition(request, now);
        case Command::kGetParam:
            return GetParam(request);
        case Command::kSetParam:
            return SetParam(request, now);
        case Command::kReadRawParam:
            return ReadRawParam(request);
        case Command::kGetBoardVersion:
            ExpectEnd(request);
            return Ok(link::Pack(state_.boardVersion));
        case Command::kGetDocumentCount:
            ExpectEnd(request);
            return Ok(link::Pack(static_cast<std::uint32_t>(state_.documents.size())));
        case Command::kGetDocumentName:
            return DocumentName(request);
        case Command::kGetDocumentTime:
            return DocumentTime(request);
        case Command::kDeleteDocument:
            return DeleteDocument(request);
        case Command::kStartDocument:
            return StartDocument(request, session, now);
        case Command::kCalculateDocumentTime:
            return CalculateDocumentTime(request);
        case Command::kBeginDownload:
            return BeginDownload(request, session);
        case Command::kDataChunk:
            return DataChunk(request, session, now);
        case Command::kEndDownload:
            return EndDownload(request, session, now);
        case Command::kDropTransfer:
            ExpectEnd(request);
            DropTransfer(session);
            return Ok();
        case Command::kGetDocumentPageCount:
            return PageCount(request);
        case Command::kGetDocumentPage:
            return Page(request);
        case Command::kGetDocumentDigest:
            return DocumentDigest(request);
        case Command::kGetTransferVerdict:
            return TransferVerdict(request, session);
        case Command::kGetLastJob:
            ExpectEnd(request);
            return Ok(link::PackLastJob(state_.lastJob));
        case Command::kPause:
            ExpectEnd(request);
            return Pause(now);
        case Command::kResume:
            ExpectEnd(request);
            return Resume(now);
        case Command::kStop:
            ExpectEnd(request);
            return Stop(now);
        case Command::kSetJogSpeed:
            return JogSpeed(request);
        case Command::kSetJogPower:
            return JogPower(request);
        case Command::kAxisMove:
            return AxisMove(request, now);
        case Command::kBulkBegin:
            return BulkBegin(request, session);
        case Command::kBulkChunk:
            return BulkChunk(request, session);
        case Command::kBulkEnd:
            ExpectEnd(request);
            return BulkEnd(session);
    }
    return Answer(AnswerStatus::kMalformed);
}

bool EmulatedController::Knows(std::uint16_t command) const {
    const std::optional<std::uint32_t> feature = link::FeatureOf(static_cast<Command>(command));
    return !feature || (FeaturesOfVersion(options_.linkVersion) & *feature) != 0;
}

bool EmulatedController::ChecksBeforeAnswering() const {
    return (FeaturesOfVersion(options_.linkVersion) & link::kFeatureTransferVerdict) == 0;
}

link::Answer EmulatedController::Hello(platform::Archive& request) {
    const std::uint32_t protocolVersion = request.ReadU32();
    const std::uint32_t cardVersion = request.ReadU32();
    ExpectEnd(request);
    if (options_.reportMismatch || protocolVersion != link::kProtocolVersion ||
        cardVersion != options_.cardVersion) {
        return Answer(AnswerStatus::kMismatch);
    }
    if (options_.linkVersion < kCurrentLinkVersion) {
        return Ok(link::PackGreeting({state_.boardVersion, std::nullopt}));
    }
    return Ok(link::PackGreeting({state_.boardVersion, FeaturesOfVersion(options_.linkVersion)}));
}

link::Answer EmulatedController::GetParam(platform::Archive& request) {
    const std::uint16_t id = request.ReadU16();
    const std::uint16_t index = request.ReadU16();
    ExpectEnd(request);
    const std::optional<link::ParamInfo> info = link::FindParam(id);
    if (!info || !link::IsValidIndex(*info, index)) {
        return Refused();
    }
    return Ok(state_.params.at(ParamKey(info->id, index)));
}

link::Answer EmulatedController::SetParam(platform::Archive& request, Clock::time_point now) {
    const std::uint16_t id = request.ReadU16();
    const std::uint16_t index = request.ReadU16();
    std::vector<std::uint8_t> value = RestOf(request);
    const std::optional<link::ParamInfo> info = link::FindParam(id);
    if (!info || info->readOnly || !link::IsValidIndex(*info, index) || value.size() != info->valueBytes) {
        return Refused();
    }
    state_.params[ParamKey(info->id, index)] = std::move(value);
    if (info->id == ParamId::kTotalOpenTime) {
        openTimeCountedTo_ = now;
    }
    Changed();
    return Ok();
}

link::Answer EmulatedController::ReadRawParam(platform::Archive& request) {
    const std::uint32_t address = request.ReadU32();
    ExpectEnd(request);
    const auto found = state_.rawParams.find(address);
    return Ok(found != state_.rawParams.end() ? found->second : std::vector<std::uint8_t>(kRawParamBytes, 0));
}

link::Answer EmulatedController::MachineStatus(Clock::time_point now) {
    constexpr std::size_t kCheckingByte = 2;
    std::vector<std::uint8_t> status(kStatusBytes, 0);
    SettleJob(now);
    SettleMove(now);
    if (run_.IsRunning() || move_) {
        status[0] = 1;
        status[1] = run_.IsPaused() ? 1 : 0;
    }
    status[kCheckingByte] = checking_.empty() ? 0 : 1;
    return Ok(std::move(status));
}

link::Answer EmulatedController::AxisPosition(platform::Archive& request, Clock::time_point now) {
    const std::uint32_t axis = request.ReadU32();
    ExpectEnd(request);
    if (axis < 1 || axis > std::size(positionsUm_)) {
        return Refused();
    }
    if (move_) {
        return Ok(link::Pack(ClampToInt32(static_cast<double>(move_->PlaceAt(now)[axis - 1]))));
    }
    return Ok(link::Pack(positionsUm_[axis - 1]));
}

link::Answer EmulatedController::JogSpeed(platform::Archive& request) {
    const double speedMmPerS = request.ReadDouble();
    ExpectEnd(request);
    if (!std::isfinite(speedMmPerS) || speedMmPerS < 0) {
        return Refused();
    }
    jogSpeedMmPerS_ = speedMmPerS;
    return Ok();
}

link::Answer EmulatedController::JogPower(platform::Archive& request) {
    const std::uint8_t which = request.ReadU8();
    const double percentLaser1 = request.ReadDouble();
    const double percentLaser2 = request.ReadDouble();
    request.ReadI32();  // the power mode changes nothing on this machine
    ExpectEnd(request);
    const auto isPercent = [](double value) { return std::isfinite(value) && value >= 0 && value <= 100; };
    return which <= 1 && isPercent(percentLaser1) && isPercent(percentLaser2) ? Ok() : Refused();
}

link::Answer EmulatedController::AxisMove(platform::Archive& request, Clock::time_point now) {
    constexpr std::uint32_t kAxisXAndY = 5;
    const std::uint32_t axis = request.ReadU32();
    const double distanceMm = request.ReadDouble();
    request.ReadU32();
    request.ReadU32();
    const std::uint32_t mode = request.ReadU32();
    ExpectEnd(request);
    const bool knownAxis = (axis >= 1 && axis <= 3) || axis == kAxisXAndY;
    if (!knownAxis || mode > 3 || !std::isfinite(distanceMm) || IsProcessing(now)) {
        return Refused();
    }
    const bool fromOrigin = mode <= 1;
    auto target = [&](std::int32_t positionUm) {
        return (fromOrigin ? 0.0 : positionUm) + distanceMm * 1000.0;
    };
    const std::size_t first = axis == kAxisXAndY ? 0 : axis - 1;
    const std::size_t last = axis == kAxisXAndY ? 1 : axis - 1;
    // As a controller's soft limits do: a move that would leave the axis's travel is refused whole and
    // nothing moves, never cut short at the end.
    for (std::size_t at = first; at <= last; ++at) {
        if (!WithinTravel(at, target(positionsUm_[at]))) {
            return Refused();
        }
    }
    if (!options_.movesTakeTime) {
        for (std::size_t at = first; at <= last; ++at) {
            positionsUm_[at] = static_cast<std::int32_t>(std::llround(target(positionsUm_[at])));
        }
        return Ok();
    }
    AxisPlaces fromUm{};
    std::copy(std::begin(positionsUm_), std::end(positionsUm_), fromUm.begin());
    AxisPlaces toUm = fromUm;
    double squaredUm = 0;
    for (std::size_t at = first; at <= last; ++at) {
        toUm[at] = std::llround(target(positionsUm_[at]));
        const double spanUm = static_cast<double>(toUm[at] - fromUm[at]);
        squaredUm += spanUm * spanUm;
    }
    const double speedMmPerS = jogSpeedMmPerS_ > 0 ? jogSpeedMmPerS_ : ParamDouble(state_, ParamId::kG0Vel);
    const double seconds = speedMmPerS > 0 ? std::sqrt(squaredUm) / 1000.0 / speedMmPerS : 0.0;
    move_.emplace(fromUm, toUm, seconds, (mode & 1) != 0, options_.timeScale, now);
    SettleMove(now);
    return Ok();
}

void EmulatedController::SettleMove(Clock::time_point now) {
    if (move_ && move_->EndedBy(now)) {
        StopMove(now);
    }
}

void EmulatedController::StopMove(Clock::time_point now) {
    if (!move_) {
        return;
    }
    const AxisPlaces reached = move_->PlaceAt(now);
    for (std::size_t axis = 0; axis < std::size(positionsUm_); ++axis) {
        positionsUm_[axis] = ClampToInt32(static_cast<double>(reached[axis]));
    }
    move_.reset();
}

EmulatedController::DirectMotion EmulatedController::MotionAt(Clock::time_point now) {
    SettleMove(now);
    return move_ ? DirectMotion{true, move_->LaserOn()} : DirectMotion{};
}

double EmulatedController::TravelMm(std::size_t axisIndex) const {
    return ParamDouble(state_, ParamId::kAxisRange, static_cast<std::uint16_t>(axisIndex + 1));
}

bool EmulatedController::WithinTravel(std::size_t axisIndex, double positionUm) const {
    // A range set larger than the positions can count still ends where they do.
    return positionUm >= 0.0 && positionUm <= TravelMm(axisIndex) * 1000.0 &&
           positionUm <= std::numeric_limits<std::int32_t>::max();
}

const EmulatedController::DocumentSummary& EmulatedController::SummaryOf(const StoredDocument& document) {
    const auto known = summaries_.find(document.id);
    if (known != summaries_.end()) {
        return known->second;
    }
    jobscan::JobDigest digest;
    digest.Add(document.bytes);
    return summaries_[document.id] = {document.bytes.size(), digest.Value()};
}

StoredDocument* EmulatedController::FindDocument(std::uint32_t number) {
    return number >= 1 && number <= state_.documents.size() ? &state_.documents[number - 1] : nullptr;
}

StoredDocument* EmulatedController::FindDocumentById(std::uint64_t id) {
    const auto found = std::find_if(state_.documents.begin(), state_.documents.end(),
                                    [id](const StoredDocument& document) { return document.id == id; });
    return found == state_.documents.end() ? nullptr : &*found;
}

link::Answer EmulatedController::DocumentName(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    const StoredDocument* document = FindDocument(number);
    return document ? Ok(link::Pack(document->name)) : Refused();
}

link::Answer EmulatedController::DocumentTime(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    const StoredDocument* document = FindDocument(number);
    return document ? Ok(link::Pack(document->workTimeMs)) : Refused();
}

link::Answer EmulatedController::DeleteDocument(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    if (number == 0) {
        state_.documents.clear();
        summaries_.clear();
    } else if (const StoredDocument* document = FindDocument(number)) {
        summaries_.erase(document->id);
        state_.documents.erase(state_.documents.begin() + (number - 1));
    } else {
        return Refused();
    }
    Changed();
    return Ok();
}

link::Answer EmulatedController::StartDocument(platform::Archive& request, const SessionState& session,
                                               Clock::time_point now) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    return StartStoredDocument(number, session.id, now) ? Ok() : Refused();
}

link::Answer EmulatedController::CalculateDocumentTime(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    StoredDocument* document = FindDocument(number);
    if (document == nullptr) {
        return Refused();
    }
    const JobMeasure measure = MeasureJob(document->bytes, ParamDouble(state_, ParamId::kG0Vel));
    document->workTimeMs = ClampToInt32(measure.durationS * 1000.0);
    Changed();
    return Ok();
}

std::vector<std::uint8_t> EmulatedController::UploadSlice(const StoredDocument& document, std::size_t start,
                                                          std::size_t length) const {
    std::vector<std::uint8_t> header(std::begin(kUploadMarker), std::end(kUploadMarker));
    header.push_back(StoredByteFromOpcode(0));
    std::vector<std::uint8_t> slice;
    slice.reserve(length);
    for (std::size_t at = start; at < start + length; ++at) {
        slice.push_back(at < header.size() ? header[at] : document.bytes[at - header.size()]);
    }
    return slice;
}

link::Answer EmulatedController::PageCount(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    const StoredDocument* document = FindDocument(number);
    if (document == nullptr) {
        return Refused();
    }
    return Ok(
        link::Pack(static_cast<std::uint32_t>(PageCountOf(UploadHeaderBytes() + document->bytes.size()))));
}

link::Answer EmulatedController::DocumentDigest(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    ExpectEnd(request);
    const StoredDocument* document = FindDocument(number);
    if (document == nullptr) {
        return Refused();
    }
    const DocumentSummary& summary = SummaryOf(*document);
    return Ok(link::Pack(summary.bytes, summary.digest));
}

link::Answer EmulatedController::Page(platform::Archive& request) {
    const std::uint32_t number = request.ReadU32();
    const std::uint32_t page = request.ReadU32();
    ExpectEnd(request);
    const StoredDocument* document = FindDocument(number);
    const std::size_t imageBytes = document ? UploadHeaderBytes() + document->bytes.size() : 0;
    const std::size_t pages = PageCountOf(imageBytes);
    if (document == nullptr || page >= pages) {
        return Refused();
    }
    if (std::bernoulli_distribution(options_.busyShare)(random_)) {
        return Answer(AnswerStatus::kBusy);
    }
    const std::size_t start = std::size_t{page} * link::kDocumentPageBytes;
    const std::size_t length = std::min(link::kDocumentPageBytes, imageBytes - start);
    std::vector<std::uint8_t> payload = link::Pack(static_cast<std::uint32_t>(length));
    const std::vector<std::uint8_t> slice = UploadSlice(*document, start, length);
    payload.insert(payload.end(), slice.begin(), slice.end());
    return Answer(page + 1 == pages ? AnswerStatus::kLastPage : AnswerStatus::kOk, std::move(payload));
}

link::Answer EmulatedController::Pause(Clock::time_point now) {
    SettleJob(now);
    return run_.Pause(now) ? Ok() : Refused();
}

link::Answer EmulatedController::Resume(Clock::time_point now) {
    SettleJob(now);
    return run_.Resume(now) ? Ok() : Refused();
}

link::Answer EmulatedController::Stop(Clock::time_point now) {
    SettleJob(now);
    StopMove(now);
    if (const std::optional<JobRun::Ended> ended = run_.Stop(now)) {
        CountJob(*ended, link::LastJobState::kStopped);
    }
    return Ok();
}

link::Answer EmulatedController::BulkBegin(platform::Archive& request, SessionState& session) {
    SessionState::Bulk bulk;
    bulk.kind = request.ReadU8();
    bulk.expectedBytes = request.ReadU32();
    bulk.expectedCrc = request.ReadU32();
    ExpectEnd(request);
    const bool knownKind = bulk.kind >= static_cast<std::uint8_t>(link::BulkKind::kMonoLogo) &&
                           bulk.kind <= static_cast<std::uint8_t>(link::BulkKind::kFirmware);
    if (!knownKind || bulk.expectedBytes > kMaxBulkBytes) {
        session.bulk = {};
        return Refused();
    }
    bulk.active = true;
    session.bulk = std::move(bulk);
    return Ok();
}

link::Answer EmulatedController::BulkChunk(platform::Archive& request, SessionState& session) {
    SessionState::Bulk& bulk = session.bulk;
    const std::uint32_t chunk = request.ReadU32();
    std::vector<std::uint8_t> bytes = RestOf(request);
    if (!bulk.active || bytes.size() > link::kChunkBytes) {
        return Refused();
    }
    const bool taken = bulk.chunks.Take(chunk, std::move(bytes), [&](std::vector<std::uint8_t>&& data) {
        if (bulk.bytes.size() + data.size() > bulk.expectedBytes) {
            return false;
        }
        bulk.bytes.insert(bulk.bytes.end(), data.begin(), data.end());
        return true;
    });
    return taken ? Ok(link::PackChunkAck(bulk.chunks.Ack())) : Refused();
}

link::Answer EmulatedController::BulkEnd(SessionState& session) {
    SessionState::Bulk bulk = std::move(session.bulk);
    session.bulk = {};
    if (!bulk.active || bulk.bytes.size() != bulk.expectedBytes ||
        link::Crc32(bulk.bytes) != bulk.expectedCrc) {
        return Refused();
    }
    switch (static_cast<link::BulkKind>(bulk.kind)) {
        case link::BulkKind::kMonoLogo:
            if (bulk.bytes.size() != kMonoLogoBytes) {
                return Refused();
            }
            state_.monoLogo = std::move(bulk.bytes);
            break;
        case link::BulkKind::kColorLogo:
            if (!IsPanelPicture(bulk.bytes)) {
                return Refused();
            }
            state_.colorLogo = std::move(bulk.bytes);
            break;
        case link::BulkKind::kFirmware:
            if (!link::IsValidUpdateFile(bulk.bytes, link::kUpdateTargetMainboard)) {
                return Refused();
            }
            state_.boardVersion = link::UpdateFileVersion(bulk.bytes);
            break;
    }
    Changed();
    return Ok();
}

bool EmulatedController::IsProcessing(Clock::time_point now) {
    SettleJob(now);
    SettleMove(now);
    return run_.IsRunning() || move_ || JobBeingChecked();
}

void EmulatedController::SettleJob(Clock::time_point now) {
    if (const std::optional<JobRun::Ended> ended = run_.Settle(now)) {
        CountJob(*ended, link::LastJobState::kFinished);
    }
}

void EmulatedController::CountJob(const JobRun::Ended& ended, link::LastJobState how) {
    state_.lastJob.state = how;
    const JobMeasure& measure = ended.measure;
    auto add = [&](ParamId id, double amount) {
        SetParamU32(state_, id, 0, AddClamped(ParamU32(state_, id), amount));
    };
    add(ParamId::kTotalWorkNum, 1);
    add(ParamId::kTotalWorkTime, std::round(ended.ranSeconds));
    add(ParamId::kTotalCutrixTime, std::round(measure.laserOnS * ended.share));
    state_.travelRemainderXMm += measure.travelXMm * ended.share;
    state_.travelRemainderYMm += measure.travelYMm * ended.share;
    const double metresX = std::floor(state_.travelRemainderXMm / 1000.0);
    const double metresY = std::floor(state_.travelRemainderYMm / 1000.0);
    add(ParamId::kTotalWorkLengthX, metresX);
    add(ParamId::kTotalWorkLengthY, metresY);
    state_.travelRemainderXMm -= metresX * 1000.0;
    state_.travelRemainderYMm -= metresY * 1000.0;
    SetParamU32(state_, ParamId::kPreWorkTime, 0, AddClamped(0, ended.ranSeconds * 1000.0));
    if (ended.share >= 1.0) {
        for (std::size_t axis = 0; axis < kMachineAxes; ++axis) {
            positionsUm_[axis] = ClampToInt32(static_cast<double>(jobEndUm_[axis]));
        }
        if (StoredDocument* document = ended.documentId ? FindDocumentById(*ended.documentId) : nullptr) {
            document->workTimeMs = ClampToInt32(measure.durationS * 1000.0);
        }
    }
    Changed();
}

void EmulatedController::CountOpenTime(Clock::time_point now) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now - openTimeCountedTo_);
    if (seconds.count() <= 0) {
        return;
    }
    SetParamU32(state_, ParamId::kTotalOpenTime, 0,
                AddClamped(ParamU32(state_, ParamId::kTotalOpenTime), static_cast<double>(seconds.count())));
    openTimeCountedTo_ += seconds;
}

void EmulatedController::Changed() {
    Save();
}

bool EmulatedController::Save() {
    return !options_.stateFolder.empty() &&
           SaveControllerState(state_, options_.stateFolder, options_.durability);
}

}  // namespace motionlink::emulator
