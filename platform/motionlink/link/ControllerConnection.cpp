// Opening, greeting and closing a controller link.
#include "ControllerConnection.h"

#include "Archive.h"
#include "Crc32.h"
#include "Greeting.h"
#include "LinkStatus.h"
#include "Numbers.h"
#include "Payload.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

namespace motionlink::link {
namespace {

// Goodbyes and drops must not hold the caller for long on a silent line. A drop that goes unheard costs
// nothing: a download is stored only at the end that then never comes, a streamed job runs only from
// its end command, and the session's end drops both.
constexpr std::chrono::milliseconds kGoodbyeDeadline{300};

std::mutex& EnvironmentLock() {
    static std::mutex lock;
    return lock;
}

constexpr std::uint16_t kStatusChecking = static_cast<std::uint16_t>(AnswerStatus::kChecking);

bool IsMalformed(const std::optional<Answer>& answer) {
    return answer && answer->status == static_cast<std::uint16_t>(AnswerStatus::kMalformed);
}

bool IsMarkedVerdict(const Answer& answer) {
    return answer.payload == std::vector<std::uint8_t>{kVerdictMark};
}

std::uint32_t NewSession() {
    std::random_device source;
    std::uint32_t session = 0;
    while (session == 0) {
        session = source();
    }
    return session;
}

}  // namespace

// The value is copied under the lock: the text getenv points at may go with the next change.
std::optional<std::string> LinkEnvironment(const char* name) {
    const std::lock_guard guard(EnvironmentLock());
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

std::uint16_t ControllerUdpPort() {
    const std::optional<std::string> text = LinkEnvironment("CUTRIX_MOTIONLINK_PORT");
    if (!text) {
        return kDefaultUdpPort;
    }
    const std::optional<std::int64_t> port = platform::ParseInt(*text);
    return port && *port > 0 && *port <= 0xFFFF ? static_cast<std::uint16_t>(*port) : kDefaultUdpPort;
}

void SetLinkEnvironment(const char* name, const char* value) {
    const std::lock_guard guard(EnvironmentLock());
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}

std::uint16_t StatusOf(const std::optional<Answer>& answer) {
    if (!answer || answer->status == static_cast<std::uint16_t>(AnswerStatus::kMalformed)) {
        return kLinkCommunicationError;
    }
    return answer->status;
}

std::uint16_t ControllerConnection::Open(const ConnectionTarget& target, std::uint32_t cardVersion,
                                         LinkTiming timing, std::chrono::milliseconds lineWait,
                                         std::stop_token stop) {
    Close();
    busyPort_ = 0;
    refusal_ = PortRefusal::kNone;
    otherMachine_ = 0;
    meant_ = {};
    if (target.kind == 0) {
        return OpenSerial(target, cardVersion, timing, lineWait, stop);
    }
    serialLine_.Release();
    return Greet(OpenUdpTransport(target.address, ControllerUdpPort()), cardVersion, timing, stop);
}

std::uint16_t ControllerConnection::OpenOn(std::unique_ptr<Transport> carrier, std::uint32_t cardVersion,
                                           LinkTiming timing) {
    Close();
    busyPort_ = 0;
    refusal_ = PortRefusal::kNone;
    otherMachine_ = 0;
    meant_ = {};
    serialLine_.Release();
    return Greet(std::move(carrier), cardVersion, timing, {});
}

std::uint16_t ControllerConnection::OpenSerial(const ConnectionTarget& target, std::uint32_t cardVersion,
                                               LinkTiming timing, std::chrono::milliseconds lineWait,
                                               std::stop_token stop) {
    const std::uint16_t comPort = target.port;
    if (comPort == 0) {
        return OpenAutomaticPort(cardVersion, timing, lineWait, stop);
    }
    const std::filesystem::path device = SerialDevicePath(comPort);
    if (device.empty()) {
        serialLine_.Release();
        return kLinkCommunicationError;
    }
    if (!target.anyMachine) {
        const MachineUsedLast picked = ThePickedMachine();
        if (picked.known == MachineUsedLast::Known::kPort && picked.comPort == comPort) {
            meant_ = {picked, true};
            if (PortOfMachineUsedLast(picked) != comPort) {
                return NameMachineNotPicked(comPort, cardVersion, timing, lineWait, stop);
            }
        }
    }
    return NoteBusyPort(comPort, GreetOnLine(device, cardVersion, timing, lineWait, stop));
}

std::uint16_t ControllerConnection::NoteBusyPort(std::uint16_t comPort, std::uint16_t status) {
    if (status == kLinkLineInUse || status == kLinkPortHeldByAnotherProgram) {
        busyPort_ = comPort;
    }
    return status;
}

std::uint16_t ControllerConnection::GreetOnLine(const std::filesystem::path& device,
                                                std::uint32_t cardVersion, LinkTiming timing,
                                                std::chrono::milliseconds lineWait, std::stop_token stop) {
    SerialSession session = serialLine_.Session(device, lineWait);
    refusal_ = session.refusal;
    if (session.lineBusy) {
        return kLinkLineInUse;
    }
    if (refusal_ == PortRefusal::kHeld || refusal_ == PortRefusal::kMarkedUnlocked) {
        return kLinkPortHeldByAnotherProgram;
    }
    return Greet(std::move(session.carrier), cardVersion, timing, stop);
}

std::uint16_t ControllerConnection::Greet(std::unique_ptr<Transport> transport, std::uint32_t cardVersion,
                                          LinkTiming timing, std::stop_token stop) {
    if (transport == nullptr) {
        return kLinkCommunicationError;
    }
    auto client = std::make_unique<LinkClient>(std::move(transport), NewSession(), timing);
    const std::optional<Answer> answer =
        client->Call(Command::kHello, Pack(std::uint32_t{kProtocolVersion}, cardVersion), std::nullopt, stop);
    const std::uint16_t status = StatusOf(answer);
    if (status == kLinkMismatch) {
        return kLinkMismatch;
    }
    if (status != kLinkOk) {
        return kLinkCommunicationError;
    }
    const std::optional<Greeting> greeting = ParseGreeting(answer->payload);
    if (!greeting) {
        return kLinkCommunicationError;
    }
    boardVersion_ = greeting->boardVersion;
    firmware_ = KnownFirmware(greeting->features);
    client_ = std::move(client);
    timing_ = timing;
    nextDataChunk_ = 0;
    download_.reset();
    dataSent_ = false;
    checkPending_ = false;
    return kLinkOk;
}

std::uint16_t ControllerConnection::Close() {
    std::uint16_t status = kLinkOk;
    if (client_ != nullptr) {
        status = FinishTransfer();
        client_->Call(Command::kBye, {}, kGoodbyeDeadline);
    }
    client_.reset();
    readAhead_.reset();
    boardVersion_.clear();
    firmware_ = KnownFirmware();
    download_.reset();
    dataSent_ = false;
    checkPending_ = false;
    return status;
}

void ControllerConnection::End() {
    Close();
    serialLine_.Release();
}

namespace {

std::optional<Answer> AnswerOfFailure(std::uint16_t status) {
    if (status == kLinkCommunicationError) {
        return std::nullopt;
    }
    return Answer{status, {}};
}

}  // namespace

std::optional<Answer> ControllerConnection::Call(Command command, std::span<const std::uint8_t> payload,
                                                 std::stop_token stop) {
    if (client_ == nullptr) {
        return std::nullopt;
    }
    const std::uint16_t transfer = FinishTransfer();
    if (transfer != kLinkOk) {
        return AnswerOfFailure(transfer);
    }
    return Ask(command, payload, std::nullopt, stop);
}

std::optional<Answer> ControllerConnection::Ask(Command command, std::span<const std::uint8_t> payload,
                                                std::optional<std::chrono::milliseconds> deadline,
                                                std::stop_token stop) {
    if (!firmware_.MayAsk(command)) {
        return Answer{kLinkNotKnown, {}};
    }
    std::optional<Answer> answer = client_->Call(command, payload, deadline, stop);
    // A controller that announced the request, or answered it, knows it: its kMalformed is about what
    // arrived. One that has not may be of a firmware without it, or may have got the request garbled:
    // asked once more, a second kMalformed says which.
    if (!firmware_.MayNotKnow(command)) {
        return answer;
    }
    if (IsMalformed(answer)) {
        answer = client_->Call(command, payload, deadline, stop);
    }
    if (IsMalformed(answer)) {
        firmware_.DoesNotKnow(command);
        return Answer{kLinkNotKnown, {}};
    }
    if (answer) {
        firmware_.Knows(command);
    }
    return answer;
}

std::uint16_t ControllerConnection::FinishTransfer() {
    EndOfTransfer ended = EndTransfer();
    const Clock::time_point giveUp = Clock::now() + timing_.checkBound;
    for (bool asked = false; ended.end == TransferEnd::kChecking; asked = true) {
        if (asked) {
            std::this_thread::sleep_for(kCheckPollInterval);
        }
        if (Clock::now() >= giveUp) {
            // The controller may check on as long as it likes: what it makes of the transfer is not known.
            AbandonTransfer();
            return kLinkCommunicationError;
        }
        ended = EndTransfer();
    }
    return ended.status;
}

EndOfTransfer ControllerConnection::EndTransfer(std::stop_token stop) {
    if (client_ == nullptr) {
        return {TransferEnd::kBroken, kLinkCommunicationError};
    }
    DropReadAhead();
    if (checkPending_) {
        return AskVerdict(stop);
    }
    const bool dataSent = std::exchange(dataSent_, false);
    const std::uint16_t drained = client_->DrainChunks();
    const std::optional<Download> download = std::exchange(download_, std::nullopt);
    // A download is stored only at its end, which goes after the last chunk; the last chunk of a job is
    // its end.
    const bool endMayHaveGone = dataSent && !download;
    if (drained == kLinkCommunicationError) {
        return {endMayHaveGone ? TransferEnd::kUnanswered : TransferEnd::kBroken, drained};
    }
    if (drained != kLinkOk) {
        return RefusalOf(drained, endMayHaveGone);
    }
    if (download) {
        const std::optional<Answer> answer =
            client_->Call(Command::kEndDownload, Pack(nextDataChunk_, download->crc), std::nullopt, stop);
        const std::uint16_t status = StatusOf(answer);
        if (status == kLinkCommunicationError) {
            return {TransferEnd::kUnanswered, status};  // no answer, or "malformed": no verdict either way
        }
        if (status == kLinkOk) {
            return {TransferEnd::kTaken, status};  // a controller that stores the document before it answers
        }
        if (status != kStatusChecking) {
            return RefusalOf(status, true);
        }
        firmware_.TookEndToCheck();
    } else if (!dataSent) {
        return {TransferEnd::kTaken, kLinkOk};
    }
    // The end is taken: whatever the controller makes of it comes with the verdict, asked next.
    checkPending_ = true;
    return {TransferEnd::kChecking, kStatusChecking};
}

EndOfTransfer ControllerConnection::AskVerdict(std::stop_token stop) {
    const std::optional<Answer> verdict = Ask(Command::kGetTransferVerdict, {}, std::nullopt, stop);
    const std::uint16_t status = StatusOf(verdict);
    if (status == kStatusChecking) {
        return {TransferEnd::kChecking, status};
    }
    checkPending_ = false;
    if (status == kLinkCommunicationError) {
        return {TransferEnd::kUnanswered, status};
    }
    if (status == kLinkOk) {
        return {TransferEnd::kTaken, kLinkOk};
    }
    if (status == kLinkNotKnown) {
        return EndWithoutVerdict(stop);
    }
    return IsMarkedVerdict(*verdict) ? EndOfTransfer{TransferEnd::kRefused, status} : RefusalOf(status, true);
}

// A controller without the verdict request checked what it took before it confirmed the last chunk or the
// end: that confirmation was its verdict. One that checks after it confirms has given none, and nor has
// one not known to be either: a verdict request answered kMalformed twice may be a request garbled twice
// on its way to a controller that has it. The last-job request, which came with it, tells them apart.
EndOfTransfer ControllerConnection::EndWithoutVerdict(std::stop_token stop) {
    if (firmware_.WhenItChecks() == EndCheck::kNotYetKnown) {
        Ask(Command::kGetLastJob, {}, std::nullopt, stop);
    }
    if (firmware_.WhenItChecks() == EndCheck::kBeforeConfirming) {
        return {TransferEnd::kTaken, kLinkOk};
    }
    return {TransferEnd::kUnanswered, kLinkCommunicationError};
}

EndOfTransfer ControllerConnection::RefusalOf(std::uint16_t status, bool mayHaveGone) {
    if (StatusOf(client_->Call(Command::kGetMachineStatus, {})) == kLinkOk) {
        return {TransferEnd::kRefused, status};
    }
    return {mayHaveGone ? TransferEnd::kUnanswered : TransferEnd::kBroken, kLinkCommunicationError};
}

void ControllerConnection::AbandonTransfer() {
    if (client_ == nullptr) {
        return;
    }
    DropReadAhead();
    client_->AbandonWindow();
    download_.reset();
    dataSent_ = false;
    checkPending_ = false;
}

std::uint16_t ControllerConnection::DropTransfer() {
    if (client_ == nullptr) {
        return kLinkCommunicationError;
    }
    AbandonTransfer();
    nextDataChunk_ = 0;  // as the controller numbers them after the drop
    const std::uint16_t status = StatusOf(Ask(Command::kDropTransfer, {}, kGoodbyeDeadline));
    if (status != kLinkOk) {
        // The controller may still hold what it took, numbered on from where it was: nothing more goes
        // in this session, and its end drops the rest.
        Close();
    }
    return status;
}

std::uint16_t ControllerConnection::BeginDownload(std::span<const std::uint8_t> namePayload) {
    const std::uint16_t status = StatusOf(Call(Command::kBeginDownload, namePayload));
    if (status == kLinkOk) {
        nextDataChunk_ = 0;  // a download numbers its chunks from 0, as the controller does
        download_ = Download{};
    }
    return status;
}

std::uint16_t ControllerConnection::SendDataChunks(std::span<const std::uint8_t> data) {
    dataSent_ = dataSent_ || !data.empty();
    if (download_) {
        download_->crc = Crc32Update(download_->crc, data);
    }
    return SendChunks(Command::kDataChunk, data, nextDataChunk_);
}

std::uint16_t ControllerConnection::SendChunks(Command chunkCommand, std::span<const std::uint8_t> data,
                                               std::uint32_t& nextChunk) {
    if (client_ == nullptr) {
        return kLinkCommunicationError;
    }
    DropReadAhead();
    std::vector<std::uint8_t> payload;
    while (!data.empty()) {
        const std::span<const std::uint8_t> piece = data.first(std::min(data.size(), kChunkBytes));
        payload = Pack(nextChunk);
        payload.insert(payload.end(), piece.begin(), piece.end());
        const std::uint16_t status = client_->PostChunk(chunkCommand, nextChunk, payload);
        if (status == kLinkCommunicationError) {
            return status;
        }
        if (status != kLinkOk) {
            // A refusal from a controller that no longer knows the session is a link lost, not a verdict.
            return RefusalOf(status, false).status;
        }
        ++nextChunk;
        data = data.subspan(piece.size());
    }
    return kLinkOk;
}

namespace {

bool CarriesPage(std::uint16_t status) {
    return status == kLinkOk || status == kLinkMorePages || status == kLinkLastPage;
}

}  // namespace

std::optional<Answer> ControllerConnection::FetchPage(std::uint32_t document, std::uint32_t page) {
    if (client_ == nullptr) {
        return std::nullopt;
    }
    if (!readAhead_ || readAhead_->document != document || !client_->HasFetch(page)) {
        return FetchPageAfresh(document, page);
    }
    RequestPagesAhead(page);
    std::optional<Answer> answer = client_->TakeFetched(page);
    if (answer && !CarriesPage(answer->status)) {
        // That answer came before the page was asked for: the page is asked again, now.
        client_->PostFetch(Command::kGetDocumentPage, page, Pack(document, page));
        answer = client_->TakeFetched(page);
    }
    return KeepReadingAhead(std::move(answer));
}

std::optional<Answer> ControllerConnection::KeepReadingAhead(std::optional<Answer> answer) {
    if (!answer || !CarriesPage(answer->status)) {
        DropReadAhead();
        return answer;
    }
    readAhead_->lastPageSeen = readAhead_->lastPageSeen || answer->status == kLinkLastPage;
    return answer;
}

std::optional<Answer> ControllerConnection::FetchPageAfresh(std::uint32_t document, std::uint32_t page) {
    const std::uint16_t transfer = FinishTransfer();
    if (transfer != kLinkOk) {
        return AnswerOfFailure(transfer);
    }
    readAhead_ = ReadAhead{document, page, false};
    RequestPagesAhead(page);
    return KeepReadingAhead(client_->TakeFetched(page));
}

// Keeps the pages from the one asked for on in flight, as far as the document goes. Pages are twice as
// long as chunks and their answers, not the requests, carry them: fewer of them fill the line.
void ControllerConnection::RequestPagesAhead(std::uint32_t page) {
    constexpr std::size_t kPagesAhead = 16;
    const std::size_t window = std::min(client_->WindowSize(), kPagesAhead);
    while (!readAhead_->lastPageSeen && readAhead_->nextPage - page < window) {
        const std::uint32_t next = readAhead_->nextPage;
        if (client_->PostFetch(Command::kGetDocumentPage, next, Pack(readAhead_->document, next)) !=
            kLinkOk) {
            return;  // the controller fell silent: taking the page asked for reports it
        }
        ++readAhead_->nextPage;
    }
}

void ControllerConnection::DropReadAhead() {
    if (readAhead_) {
        readAhead_.reset();
        client_->AbandonWindow();
    }
}

}  // namespace motionlink::link
