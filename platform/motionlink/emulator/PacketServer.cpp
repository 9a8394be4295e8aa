// Sessions, repeated requests and injected faults.
#include "PacketServer.h"

#include "Payload.h"
#include "SerialLine.h"

#include <algorithm>

namespace motionlink::emulator {
namespace {

// Sessions beyond this many push out the one unused longest.
constexpr std::size_t kMaxSessions = 64;

// Far more than the chunks a window holds: a chunk keeps its sequence number while it is resent, and the
// window moves on by at most its size past it.
constexpr std::uint16_t kChunkSequenceTrail = 1024;

bool IsChunk(std::uint16_t command) {
    return command == static_cast<std::uint16_t>(link::Command::kDataChunk) ||
           command == static_cast<std::uint16_t>(link::Command::kBulkChunk);
}

// Sequence numbers wrap: `earlier` comes before `later` when it lies less than half the range behind.
bool SequenceBefore(std::uint16_t earlier, std::uint16_t later) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(earlier - later)) < 0;
}

}  // namespace

PacketServer::PacketServer(EmulatedController& controller, FaultOptions faults)
    : controller_(controller), faults_(faults), random_(faults.seed), streamDecoder_(link::kFrameStall) {}

bool PacketServer::Happens(double share) {
    return share > 0 && std::bernoulli_distribution(share)(random_);
}

void PacketServer::DrawAfreshFor(const link::Frame& frame) {
    const bool greeting = frame.kind == link::FrameKind::kRequest &&
                          frame.command == static_cast<std::uint16_t>(link::Command::kHello);
    if (!greeting || frame.session == lastGreetedSession_) {
        return;
    }
    lastGreetedSession_ = frame.session;
    std::seed_seq seed{faults_.seed, ++sessionsGreeted_};
    random_.seed(seed);
}

std::vector<Outgoing> PacketServer::HandleDatagram(std::span<const std::uint8_t> datagram,
                                                   Clock::time_point now) {
    std::vector<Outgoing> out;
    std::optional<link::Frame> frame = link::ParseFrame(datagram);
    if (!frame) {
        return out;
    }
    DrawAfreshFor(*frame);
    if (Happens(faults_.dropShare)) {
        return out;
    }
    if (Happens(faults_.corruptShare)) {
        std::vector<std::uint8_t> received(datagram.begin(), datagram.end());
        received[std::uniform_int_distribution<std::size_t>(0, received.size() - 1)(random_)] ^= 0x5A;
        frame = link::ParseFrame(received);
    }
    if (frame) {
        HandleFrame(*frame, now, out);
    }
    return out;
}

std::vector<Outgoing> PacketServer::HandleStreamBytes(std::span<const std::uint8_t> bytes,
                                                      Clock::time_point now) {
    std::vector<Outgoing> out;
    streamDecoder_.Feed(bytes, now);
    while (const std::optional<link::Frame> frame = streamDecoder_.Next()) {
        DrawAfreshFor(*frame);
        if (!Happens(faults_.dropShare)) {
            HandleFrame(*frame, now, out);
        }
    }
    return out;
}

void PacketServer::HandleFrame(const link::Frame& request, Clock::time_point now,
                               std::vector<Outgoing>& out) {
    if (request.kind != link::FrameKind::kRequest || controllerSilent_) {
        return;
    }
    Session* session = SessionFor(request);
    link::Frame answer;
    answer.kind = link::FrameKind::kAnswer;
    answer.command = request.command;
    answer.sequence = request.sequence;
    answer.session = request.session;
    if (session == nullptr) {
        answer.status = static_cast<std::uint16_t>(link::AnswerStatus::kRefused);  // no greeting came first
        Send(link::EncodeFrame(answer), out);
        return;
    }
    session->lastUsed = ++useCounter_;
    session->state.id = request.session;
    if (FallenSilent(*session, request) || session->cut) {
        return;
    }
    if (const std::vector<std::uint8_t>* repeat = session->answered.RepeatFor(request)) {
        Send(*repeat, out);  // the client missed the answer and asks again
        return;
    }
    if (IsChunk(request.command)) {
        if (SequenceBefore(request.sequence, session->lastCallSequence)) {
            return;
        }
        // A long transfer runs through more sequence numbers than half their range: the mark follows
        // it, far enough behind that no chunk still in the client's window falls before it.
        const auto trailing = static_cast<std::uint16_t>(request.sequence - kChunkSequenceTrail);
        if (SequenceBefore(session->lastCallSequence, trailing)) {
            session->lastCallSequence = trailing;
        }
    } else {
        session->lastCallSequence = request.sequence;
    }
    const TransferCheck* checkBefore = session->state.check.get();
    link::Answer result = Carry(*session, request, now);
    const bool tookAnEnd = session->state.check && session->state.check.get() != checkBefore;
    if (CutsTheLink(*session, request, tookAnEnd, now)) {
        return;
    }
    answer.status = result.status;
    answer.payload = std::move(result.payload);
    Send(session->answered.Remember(request, link::EncodeFrame(answer)), out);
}

link::Answer PacketServer::Carry(Session& session, const link::Frame& request, Clock::time_point now) {
    const bool greeting = request.command == static_cast<std::uint16_t>(link::Command::kHello);
    link::Answer result;
    if (!greeting) {
        ++session.requestsAfterGreeting;
    }
    if (AnswersGarbled(session, request)) {
        result.status = static_cast<std::uint16_t>(link::AnswerStatus::kMalformed);
    } else if (!greeting && faults_.refuseAt != 0 && session.requestsAfterGreeting == faults_.refuseAt) {
        result.status = static_cast<std::uint16_t>(link::AnswerStatus::kRefused);
        if (request.command == static_cast<std::uint16_t>(link::Command::kDataChunk)) {
            controller_.DropTransfer(session.state);
        }
    } else {
        result = controller_.Handle(session.state, request.command, request.payload, now);
    }
    JournalEntry entry{request.command, {}, result.status};
    if (!IsChunk(request.command)) {
        entry.payload = request.payload;
    }
    journal_.Add(std::move(entry));
    return result;
}

bool PacketServer::FallenSilent(const Session& session, const link::Frame& request) const {
    const bool greeting = request.command == static_cast<std::uint16_t>(link::Command::kHello);
    return !greeting && faults_.silentAfter != 0 && session.requestsAfterGreeting >= faults_.silentAfter;
}

bool PacketServer::AnswersGarbled(Session& session, const link::Frame& request) const {
    if (!faults_.garbled || faults_.garbled->command != request.command) {
        return false;
    }
    const std::uint32_t times = faults_.garbled->times;
    if (times != FaultOptions::Garbled::kEveryTime && session.garbledAnswers >= times) {
        return false;
    }
    ++session.garbledAnswers;
    return true;
}

bool PacketServer::CutsTheLink(Session& session, const link::Frame& request, bool tookAnEnd,
                               Clock::time_point now) {
    using After = FaultOptions::LinkCut::After;
    if (!faults_.cutAfter || linkCut_) {
        return false;
    }
    const FaultOptions::LinkCut& cut = *faults_.cutAfter;
    const auto command = static_cast<link::Command>(request.command);
    bool cuts = false;
    switch (cut.after) {
        case After::kChunk:
            cuts = command == link::Command::kDataChunk && request.payload.size() >= sizeof(std::uint32_t) &&
                   link::UnpackSingle<std::uint32_t>(
                       {request.payload.begin(), request.payload.begin() + 4}) == cut.chunk;
            break;
        case After::kJobEnd:
            cuts = command == link::Command::kDataChunk && tookAnEnd;
            break;
        case After::kDownloadEnd:
            cuts = command == link::Command::kEndDownload && tookAnEnd;
            break;
        case After::kDocumentStart:
            cuts = command == link::Command::kStartDocument;
            break;
    }
    if (!cuts) {
        return false;
    }
    linkCut_ = true;
    if (cut.restartsController) {
        controller_.SwitchOffAndOn(now);
        sessions_.clear();  // `session` with them
        return true;
    }
    session.cut = true;
    controllerSilent_ = cut.wholeController;
    if (cut.panelStartsDocument != 0) {
        controller_.StartStoredDocument(cut.panelStartsDocument, 0, now);
    }
    return true;
}

PacketServer::Session* PacketServer::SessionFor(const link::Frame& request) {
    const auto found = sessions_.find(request.session);
    const bool greeting = request.command == static_cast<std::uint16_t>(link::Command::kHello);
    if (found != sessions_.end()) {
        const bool repeatedGreeting = found->second.answered.RepeatFor(request) != nullptr;
        if (greeting && !repeatedGreeting) {
            controller_.EndSession(found->second.state);
            found->second = Session{};  // a client that greets again starts afresh
        }
        return &found->second;
    }
    if (!greeting) {
        return nullptr;
    }
    if (sessions_.size() >= kMaxSessions) {
        EvictOldestSession();
    }
    return &sessions_[request.session];
}

void PacketServer::EvictOldestSession() {
    const auto oldest = std::min_element(
        sessions_.begin(), sessions_.end(),
        [](const auto& left, const auto& right) { return left.second.lastUsed < right.second.lastUsed; });
    controller_.EndSession(oldest->second.state);
    sessions_.erase(oldest);
}

void PacketServer::Send(std::vector<std::uint8_t> bytes, std::vector<Outgoing>& out) {
    if (Happens(faults_.dropShare)) {
        return;
    }
    if (Happens(faults_.corruptShare)) {
        bytes[std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random_)] ^= 0x5A;
    }
    const std::chrono::milliseconds delay =
        Happens(faults_.delayShare) ? faults_.delay : std::chrono::milliseconds{0};
    out.push_back({std::move(bytes), delay});
}

}  // namespace motionlink::emulator
