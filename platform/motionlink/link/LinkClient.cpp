// Requests one at a time, and windows of chunks, with retransmission driven by the measured round trip.
#include "LinkClient.h"

#include "ChunkAck.h"
#include "LinkStatus.h"

#include <algorithm>

namespace motionlink::link {
namespace {

// The chunks in flight hold about this much of the line's time at its pace: enough that the line never
// waits for an answer before its next chunk, little enough that the device's buffer never holds a write
// back for long, and that a request after a transfer given up never waits seconds behind the program's own
// bytes.
constexpr std::chrono::seconds kWindowLineTime{1};
// Two chunks in flight keep a slow line busy while the answer to the first comes back.
constexpr std::size_t kFewestInFlight = 2;
// A chunk's request (its number, then its data) and its answer (the selective acknowledgement) on the line.
constexpr std::size_t kChunkFrameBytes = kHeaderBytes + sizeof(std::uint32_t) + kChunkBytes + kChecksumBytes;
constexpr std::size_t kChunkAnswerBytes =
    kHeaderBytes + sizeof(std::uint32_t) + sizeof(std::uint64_t) + kChecksumBytes;

}  // namespace

LinkClient::LinkClient(std::unique_ptr<Transport> transport, std::uint32_t session, LinkTiming timing)
    : transport_(std::move(transport)),
      session_(session),
      timing_(timing),
      pace_(*transport_),
      timer_(timing.firstRetry, timing.maxRetry),
      lastListened_(transport_->Now()) {}

Frame LinkClient::NewRequest(Command command, std::span<const std::uint8_t> payload) {
    Frame request;
    request.kind = FrameKind::kRequest;
    request.command = static_cast<std::uint16_t>(command);
    request.sequence = nextSequence_++;
    request.session = session_;
    request.payload.assign(payload.begin(), payload.end());
    return request;
}

std::optional<Answer> LinkClient::Call(Command command, std::span<const std::uint8_t> payload,
                                       std::optional<std::chrono::milliseconds> deadline,
                                       std::stop_token stop) {
    const Frame request = NewRequest(command, payload);
    const std::vector<std::uint8_t> bytes = EncodeFrame(request);

    // On a slow line the request and the longest answer take their time to pass before any wait begins.
    const std::size_t lineBytes = bytes.size() + kMaxFrameBytes;
    const Clock::time_point giveUp =
        transport_->Now() + deadline.value_or(timing_.deadline) + pace_.LineTime(lineBytes);
    // A request with the line to itself is passed on by a bridge at its next tick, not held for a packet
    // to fill, so it is waited for without the hold of frames queued behind others: a lost one goes
    // again as soon as the line allows.
    const std::size_t lineAhead = lineBytes;
    bool resent = false;
    while (transport_->Now() < giveUp && !stop.stop_requested()) {
        const Clock::time_point sentAt = transport_->Now();
        const LinePace::Mark mark = pace_.Sending(sentAt, false);
        if (!transport_->Send(bytes)) {
            return std::nullopt;
        }
        bool broken = false;
        Clock::duration unheard{};
        std::optional<Answer> answer =
            AwaitAnswer(command, request.sequence, sentAt, std::min(sentAt + AnswerWait(lineAhead, {}), giveUp),
                        broken, unheard);
        if (answer) {
            const Clock::time_point now = transport_->Now();
            pace_.Answered(bytes.size() + AnswerFrameBytes(answer->payload.size()), now, unheard,
                           resent ? std::nullopt : std::optional(mark));
            if (!resent) {
                MeasuredRoundTrip(lineAhead, now - sentAt, true);
            }
        }
        if (answer || broken) {
            return answer;
        }
        timer_.TimedOut();
        resent = true;
    }
    return std::nullopt;
}

std::optional<Answer> LinkClient::AwaitAnswer(Command command, std::uint16_t sequence,
                                              Clock::time_point sentAt, Clock::time_point until, bool& broken,
                                              Clock::duration& unheard) {
    for (;;) {
        Received received = Listen(until, sentAt, unheard);
        if (received.outcome == ReceiveOutcome::kFailed) {
            broken = true;
            return std::nullopt;
        }
        if (received.outcome == ReceiveOutcome::kTimeout) {
            return std::nullopt;
        }
        const Frame& frame = received.frame;
        if (frame.kind == FrameKind::kAnswer && frame.session == session_ && frame.sequence == sequence &&
            frame.command == static_cast<std::uint16_t>(command)) {
            return Answer{frame.status, std::move(received.frame.payload)};
        }
    }
}

Received LinkClient::Listen(Clock::time_point until, std::optional<Clock::time_point> notBefore,
                            Clock::duration& unheard) {
    const Clock::time_point from = transport_->Now();
    unheard_ += from - lastListened_;
    unheard = notBefore ? std::min(unheard_, from - std::min(from, *notBefore)) : unheard_;
    Received received = transport_->Receive(until);
    lastListened_ = transport_->Now();
    if (received.outcome != ReceiveOutcome::kFrame) {
        unheard_ = Clock::duration::zero();  // nothing waited: what comes next is heard as it comes
    }
    return received;
}

std::uint16_t LinkClient::PostChunk(Command command, std::uint32_t chunk,
                                    std::span<const std::uint8_t> payload) {
    return Post(command, chunk, payload, false);
}

std::uint16_t LinkClient::PostFetch(Command command, std::uint32_t item,
                                    std::span<const std::uint8_t> payload) {
    return Post(command, item, payload, true);
}

bool LinkClient::HasFetch(std::uint32_t item) const {
    return fetched_.contains(item) || std::any_of(window_.begin(), window_.end(), [&](const InFlight& sent) {
               return sent.keepsAnswer && sent.chunk == item;
           });
}

std::optional<Answer> LinkClient::TakeFetched(std::uint32_t item) {
    while (transferStatus_ == kLinkOk && !fetched_.contains(item) && HasFetch(item)) {
        PumpChunks(Clock::time_point::max());
    }
    const auto found = fetched_.find(item);
    if (found == fetched_.end()) {
        return std::nullopt;
    }
    Answer answer = std::move(found->second);
    fetched_.erase(found);
    return answer;
}

void LinkClient::AbandonWindow() {
    window_.clear();
    fetched_.clear();
    transferStatus_ = kLinkOk;
}

std::uint16_t LinkClient::Post(Command command, std::uint32_t chunk, std::span<const std::uint8_t> payload,
                               bool keepsAnswer) {
    // Whatever answers have arrived meanwhile are taken first, without waiting: a failure they tell
    // keeps the chunk from going.
    PumpChunks(transport_->Now());
    while (transferStatus_ == kLinkOk && !WindowHasRoomFor(chunk)) {
        PumpChunks(Clock::time_point::max());
    }
    if (transferStatus_ != kLinkOk) {
        return transferStatus_;
    }
    const Clock::time_point now = transport_->Now();
    if (window_.empty()) {
        silence_ = Clock::duration::zero();  // the silence that counts starts with the first chunk waiting
    }
    const Frame request = NewRequest(command, payload);
    InFlight sent{.chunk = chunk,
                  .sequence = request.sequence,
                  .frame = EncodeFrame(request),
                  .sentAt = now,
                  .sendOrder = ++sendCounter_,
                  .firstSentAt = now,
                  .keepsAnswer = keepsAnswer,
                  .mark = pace_.Sending(now, !window_.empty())};
    // Everything in the window went before it: its answer comes once the line has carried them too.
    sent.lineAhead = BytesOfWindow() + LineBytes(sent);
    sent.firstSendOrder = sent.sendOrder;
    sent.firstLineAhead = sent.lineAhead;
    if (!transport_->Send(sent.frame)) {
        FailTransfer(kLinkCommunicationError);
        return transferStatus_;
    }
    // Chunks come in order; a fetch asked again goes before those that followed it.
    const auto after =
        std::upper_bound(window_.begin(), window_.end(), chunk,
                         [](std::uint32_t number, const InFlight& held) { return number < held.chunk; });
    window_.insert(after, std::move(sent));
    // The chunk went: whatever befalls the transfer from now on is told by the next post or the drain, so
    // that a caller never takes a chunk that went (the last chunk of a job is its end) for one that did
    // not.
    return kLinkOk;
}

std::uint16_t LinkClient::DrainChunks() {
    while (transferStatus_ == kLinkOk && !window_.empty()) {
        PumpChunks(Clock::time_point::max());
    }
    const std::uint16_t status = transferStatus_;
    AbandonWindow();
    return status;
}

std::size_t LinkClient::WindowSize() const {
    const std::size_t carried = pace_.BytesWithin(kWindowLineTime) / (kChunkFrameBytes + kChunkAnswerBytes);
    return std::clamp(carried, std::min(kFewestInFlight, transport_->WindowChunks()),
                      transport_->WindowChunks());
}

// The chunks held may lie as far apart as the carrier's window, past a lost one, which the controller
// keeps room for; how many are in flight at once follows the line's pace.
bool LinkClient::WindowHasRoomFor(std::uint32_t chunk) const {
    if (window_.empty()) {
        return true;
    }
    const std::uint32_t lowest = std::min(chunk, window_.front().chunk);
    const std::uint32_t highest = std::max(chunk, window_.back().chunk);
    return window_.size() < std::min(WindowSize(), inFlightLimit_) && highest - lowest < transport_->WindowChunks();
}

// Each chunk's answer is its small acknowledgement; a fetch's answer may be as long as any frame. On a
// slow line, a bound of a whole frame for the chunks' answers would add a second to every wait, and to
// the time a lost chunk goes unnoticed.
std::size_t LinkClient::LineBytes(const InFlight& request) {
    return request.frame.size() + (request.keepsAnswer ? kMaxFrameBytes : kChunkAnswerBytes);
}

std::size_t LinkClient::BytesOfWindow() const {
    std::size_t bytes = 0;
    for (const InFlight& held : window_) {
        bytes += LineBytes(held);
    }
    return bytes;
}

// The backoff lengthens a wait at most by the line's part of it and the longest wait beyond the line:
// enough to follow a line's pace learnt twice too fast, and still a few resends within the deadline
// where datagrams are lost in a row.
Clock::duration LinkClient::AnswerWait(std::size_t lineAhead, Clock::duration held) const {
    const Clock::duration lineTime = pace_.LineTime(lineAhead) + held;
    return timer_.Wait(lineTime, lineTime + timing_.maxRetry);
}

// A frame queued behind others may be held by a bridge that passes bytes on in packets or at the ticks of
// its latency timer, each way: a hold of the bridge's, which lasts no longer on a slow line than at the
// rate the line is set to; at a slow line's own pace it would add seconds to the wait for a lost chunk.
// A line faster than its rate (a pseudo-terminal) holds nothing for that long.
Clock::time_point LinkClient::DueAt(const InFlight& request) const {
    const Clock::duration held = std::min(pace_.LineTime(kLineHoldBytes), transport_->LineTime(kLineHoldBytes));
    return request.sentAt + AnswerWait(request.lineAhead, held);
}

// The round trip that the timer follows is what remains beyond the line time of all that the line carried
// before the answer could come.
void LinkClient::MeasuredRoundTrip(std::size_t lineAhead, Clock::duration roundTrip, bool sentSinceTimeout) {
    const Clock::duration lineTime = pace_.LineTime(lineAhead);
    timer_.Measured(roundTrip > lineTime ? roundTrip - lineTime : Clock::duration::zero(), sentSinceTimeout);
}

std::size_t LinkClient::AnswerFrameBytes(std::size_t payloadBytes) {
    return kHeaderBytes + payloadBytes + kChecksumBytes;
}

// The controller's silence is counted only while the client listens: answers that came while the caller
// did not listen (a job file read from a slow share, a loaded machine) are read first, and the time the
// caller spent elsewhere is no silence of the controller's, whose chunks may have waited unanswered only
// because nothing was resent meanwhile.
void LinkClient::PumpChunks(Clock::time_point until) {
    if (window_.empty()) {
        return;
    }
    listeningSince_ = transport_->Now();
    Clock::time_point nextDue = Clock::time_point::max();
    for (const InFlight& chunk : window_) {
        nextDue = std::min(nextDue, DueAt(chunk));
    }
    // However slow the line, the waits for the answers before a resend fit in it.
    const Clock::duration silenceBound = timing_.deadline + pace_.LineTime(BytesOfWindow() + kLineHoldBytes);
    // The first answer may be waited for; the ones queued behind it are taken at once.
    Clock::time_point waitUntil = std::min({until, nextDue, listeningSince_ + (silenceBound - silence_)});
    for (;;) {
        Clock::duration unheard{};
        Received received = Listen(waitUntil, std::nullopt, unheard);
        if (received.outcome == ReceiveOutcome::kFailed) {
            FailTransfer(kLinkCommunicationError);
            return;
        }
        if (received.outcome == ReceiveOutcome::kTimeout) {
            break;
        }
        TakeChunkAnswer(received.frame, transport_->Now(), unheard);
        if (transferStatus_ != kLinkOk || window_.empty()) {
            return;
        }
        waitUntil = transport_->Now();
    }
    const Clock::time_point now = transport_->Now();
    silence_ += now - listeningSince_;
    listeningSince_ = now;
    if (silence_ >= silenceBound) {
        FailTransfer(kLinkCommunicationError);
        return;
    }
    ResendTimedOut(now);
}

void LinkClient::TakeChunkAnswer(const Frame& answer, Clock::time_point now, Clock::duration unheard) {
    if (answer.kind != FrameKind::kAnswer || answer.session != session_) {
        return;
    }
    const auto answered = std::find_if(window_.begin(), window_.end(), [&](const InFlight& chunk) {
        return chunk.sequence == answer.sequence;
    });
    if (answered == window_.end()) {
        return;  // a late copy for a chunk confirmed already
    }
    if (answer.status != kLinkOk && !answered->keepsAnswer) {
        FailTransfer(answer.status == static_cast<std::uint16_t>(AnswerStatus::kMalformed)
                         ? kLinkCommunicationError
                         : answer.status);
        return;
    }
    silence_ = Clock::duration::zero();
    listeningSince_ = now;
    pace_.Answered(answered->frame.size() + AnswerFrameBytes(answer.payload.size()), now, unheard,
                   answered->resent ? std::nullopt : std::optional(answered->mark));
    if (!answered->resent) {
        MeasuredRoundTrip(answered->lineAhead, now - answered->sentAt, answered->sendOrder > timedOutAtOrder_);
        inFlightLimit_ = std::min(inFlightLimit_ + 1, transport_->WindowChunks());
    } else if (answered->sendings == 2 && !answered->keepsAnswer &&
               AnswersTheFirstCopy(*answered, answer.payload)) {
        // Sent again for nothing: the first copy's round trip, longer than the wait was, lengthens it.
        MeasuredRoundTrip(answered->firstLineAhead, now - answered->firstSentAt, false);
    }
    std::uint64_t latestOrder = SurelyAnsweredOrder(*answered);
    const bool acknowledges = !answered->keepsAnswer;
    if (!acknowledges) {
        fetched_.insert_or_assign(answered->chunk, Answer{answer.status, answer.payload});
    }
    window_.erase(answered);
    if (acknowledges) {
        TakeAcknowledged(answer.payload, now, unheard, latestOrder);
    }
    ResendOvertaken(latestOrder, now);
}

// A chunk's answer also names the other chunks the controller holds, whose bytes the line delivered too.
void LinkClient::TakeAcknowledged(std::span<const std::uint8_t> ackPayload, Clock::time_point now,
                                  Clock::duration unheard, std::uint64_t& latestOrder) {
    const std::optional<ChunkAck> ack = ParseChunkAck(ackPayload);
    if (!ack) {
        return;
    }
    for (auto chunk = window_.begin(); chunk != window_.end();) {
        if (!chunk->keepsAnswer && ack->Holds(chunk->chunk)) {
            latestOrder = std::max(latestOrder, SurelyAnsweredOrder(*chunk));
            pace_.Answered(chunk->frame.size(), now, unheard, std::nullopt);
            chunk = window_.erase(chunk);
        } else {
            ++chunk;
        }
    }
}

bool LinkClient::AnswersTheFirstCopy(const InFlight& resent, std::span<const std::uint8_t> ackPayload) const {
    const std::optional<ChunkAck> ack = ParseChunkAck(ackPayload);
    return ack && std::any_of(window_.begin(), window_.end(), [&](const InFlight& between) {
               return !between.resent && !between.keepsAnswer && between.sendOrder > resent.firstSendOrder &&
                      between.sendOrder < resent.sendOrder && !ack->Holds(between.chunk);
           });
}

// A chunk sent once was answered after everything sent before it had passed; one sent twice may have been
// answered by its first copy, which tells nothing of what went after that, and taken for the second, it
// would count the chunks between as overtaken, and send them again for nothing.
std::uint64_t LinkClient::SurelyAnsweredOrder(const InFlight& chunk) {
    return chunk.resent ? chunk.firstSendOrder : chunk.sendOrder;
}

// Chunks sent after this one came back first: this one is lost, not late. Where the carrier may deliver
// frames out of order (datagrams), three must have; on a line that keeps their order, the first answer
// to a later chunk that does not name this one held tells it lost, a timeout sooner.
void LinkClient::ResendOvertaken(std::uint64_t latestConfirmedOrder, Clock::time_point now) {
    const int overtakenToResend = transport_->KeepsOrder() ? 1 : 3;
    for (InFlight& chunk : window_) {
        if (chunk.sendOrder < latestConfirmedOrder && ++chunk.overtaken >= overtakenToResend &&
            !Resend(chunk, now)) {
            FailTransfer(kLinkCommunicationError);
            return;
        }
    }
}

// A timeout says little about which chunks are lost, and may only mean that the wait was too short: a
// slow line whose queue a resend lengthens makes every answer behind it later still. So, as a reliable
// transport does after a timeout, only the chunk sent longest ago goes again, every wait doubles (the
// others', counted from their own sending, too), and on a line the chunks in flight are cut to the
// fewest, growing again by one with each answer: no more bytes pile onto the line until its answers show
// its pace again.
// The chunks that are really lost follow as their doubled waits run out or the answers to later ones
// show them missing.
void LinkClient::ResendTimedOut(Clock::time_point now) {
    InFlight* oldest = nullptr;
    for (InFlight& chunk : window_) {
        if (now >= DueAt(chunk) && (oldest == nullptr || chunk.sendOrder < oldest->sendOrder)) {
            oldest = &chunk;
        }
    }
    if (oldest == nullptr) {
        return;
    }
    pace_.Stalled(now);
    timer_.TimedOut();
    timedOutAtOrder_ = sendCounter_;
    // Lost datagrams fill no queue: the cut is for lines, whose queue a resend lengthens.
    if (transport_->LineTime(kChunkFrameBytes) > Clock::duration::zero()) {
        inFlightLimit_ = std::min(kFewestInFlight, transport_->WindowChunks());
    }
    if (!Resend(*oldest, now)) {
        FailTransfer(kLinkCommunicationError);
    }
}

// A chunk sent again goes behind everything else in the window.
bool LinkClient::Resend(InFlight& chunk, Clock::time_point now) {
    if (!transport_->Send(chunk.frame)) {
        return false;
    }
    chunk.lineAhead = BytesOfWindow();
    chunk.sentAt = now;
    chunk.sendOrder = ++sendCounter_;
    chunk.resent = true;
    ++chunk.sendings;
    chunk.overtaken = 0;
    return true;
}

void LinkClient::FailTransfer(std::uint16_t status) {
    if (transferStatus_ == kLinkOk) {
        transferStatus_ = status;
    }
    window_.clear();
}

}  // namespace motionlink::link
