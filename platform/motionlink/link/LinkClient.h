// The client side of the link protocol. Ordinary requests go one at a time, each sent again after a
// timeout until its answer arrives or the request's time is up. The chunks of a transfer go as a window
// of requests in flight, each sent again when it times out or when three chunks sent after it were
// confirmed first; a transfer fails only when no answer to any of its chunks has come for the deadline
// while the client listened (time its caller spent elsewhere counts for nothing), or when the controller
// refuses a chunk. Fetches (requests whose answers carry data, such as the pages
// of a document) share that window and its resends, and keep their answers until taken. Every wait follows
// the measured round trip (RetransmitTimer), never less than what the carrier needs. Answers to other
// sessions, to earlier sequence numbers (late copies of retransmitted requests) or to other commands are
// ignored.
//
// On a slow line a request's answer comes only once the line has carried what was queued before it, the
// request itself and the answers before its own: a chunk at the back of the window waits a window's
// line time, while a small request alone on the line waits hardly any. So each request's wait counts the
// line time of the bytes in flight when it went, at the pace the line's answers show (LinePace), and the
// timer follows only the rest of the round trip; a chunk is sent again when it should have been
// answered, not because others were queued before it. The window holds about a second of the line at
// that pace, so that a slow line's device never holds a write back for long, nor a request after the
// transfer behind the transfer's bytes.
//
// The line is never flooded. A wait that ran out may only have been too short, and on a slow line a
// resend lengthens the queue that made the answers late. So a timeout resends one chunk, the one sent
// longest ago, doubles every wait until an answer to a chunk sent since shows the round trip again
// (RetransmitTimer), and cuts the chunks in flight to the fewest, to grow again by one with each answer.
// An answer to a chunk sent only once, however late, is a measure of the round trip, and a late one
// lengthens the wait; the answer to a chunk sent twice tells nothing, whichever copy it answers.
#pragma once

#include "LinePace.h"
#include "Protocol.h"
#include "RetransmitTimer.h"
#include "Transport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace motionlink::link {

struct LinkTiming {
    std::chrono::milliseconds firstRetry{100};  // the wait before a resend until a round trip is measured
    std::chrono::milliseconds maxRetry{250};    // the longest wait before a resend, however slow the answers
    std::chrono::milliseconds deadline{2500};   // a controller silent this long is gone
    // The longest wait for a controller that keeps answering that it checks a job or document whose end
    // it took: what became of the send is not known beyond it. Generous, since a controller checks the
    // longest job it takes within a minute or two; the operator may stop the wait before.
    std::chrono::milliseconds checkBound{std::chrono::minutes(10)};
};

struct Answer {
    std::uint16_t status = 0;
    std::vector<std::uint8_t> payload;
};

class LinkClient {
  public:
    LinkClient(std::unique_ptr<Transport> transport, std::uint32_t session, LinkTiming timing = {});

    // The controller's answer, or nothing when it did not answer in time, the carrier broke or `stop` was
    // requested (looked at before each sending, so at least once a longest resend wait). A shorter
    // deadline than the timing's own may be given for requests whose answer hardly matters. Chunks still
    // in flight must be drained first.
    std::optional<Answer> Call(Command command, std::span<const std::uint8_t> payload,
                               std::optional<std::chrono::milliseconds> deadline = std::nullopt,
                               std::stop_token stop = {});

    // Puts one chunk request (its payload starts with `chunk`, its number in the transfer) into the
    // window, once the window has room. 0 once the chunk went; else the transfer's failure found before
    // it could go, and the chunk did not: 1 when the controller fell silent or the carrier broke, or the
    // status with which the controller refused a chunk. A failure found after the chunk went is told by
    // the next post or by DrainChunks; after a failure nothing more is sent until DrainChunks.
    std::uint16_t PostChunk(Command command, std::uint32_t chunk, std::span<const std::uint8_t> payload);
    // Waits until the controller has confirmed every posted chunk; the transfer's status as above. A
    // controller answers every chunk at once, whatever it then checks: the silence that fails the
    // transfer is the deadline's, however long the transfer. The window is empty and the status cleared
    // afterwards.
    std::uint16_t DrainChunks();
    bool HasChunksPending() const { return !window_.empty() || transferStatus_ != 0; }

    // Fetches share the window with chunks but keep their answers: a request for item `item` whose
    // answer, whatever its status, is held until taken. An answer refusing a fetch does not fail the
    // window; only a silent controller or a broken carrier does. The window's status so far, as above.
    std::uint16_t PostFetch(Command command, std::uint32_t item, std::span<const std::uint8_t> payload);
    // True while the item is in flight or its answer waits to be taken.
    bool HasFetch(std::uint32_t item) const;
    // Waits for the item's answer and hands it over; nothing when the controller fell silent, the
    // carrier broke, or the item was never posted.
    std::optional<Answer> TakeFetched(std::uint32_t item);
    // Forgets everything in the window and every answer not taken; late answers are ignored.
    void AbandonWindow();

    // Chunks that may be in flight at once: as many as the line carries in about a second at its pace
    // (kWindowLineTime), never fewer than two, nor more than the carrier's window.
    std::size_t WindowSize() const;
    std::uint32_t Session() const { return session_; }

  private:
    struct InFlight {
        std::uint32_t chunk = 0;
        std::uint16_t sequence = 0;
        std::vector<std::uint8_t> frame;
        Clock::time_point sentAt;
        std::uint64_t sendOrder = 0;  // of the latest sending
        bool resent = false;
        // Its first sending: an answer to a chunk sent twice may answer either copy, and is taken as
        // the first's where the order of the answers matters.
        Clock::time_point firstSentAt;
        std::uint64_t firstSendOrder = 0;
        std::size_t firstLineAhead = 0;
        int sendings = 1;
        int overtaken = 0;         // chunks sent later that were confirmed while this one was not
        bool keepsAnswer = false;  // a fetch: its answer carries data, not an acknowledgement
        // What the line carries from its latest sending until its answer is in: the requests sent before
        // it and still in the window, itself, and the answers.
        std::size_t lineAhead = 0;
        LinePace::Mark mark;  // the line's deliveries at its latest sending
    };

    std::uint16_t Post(Command command, std::uint32_t chunk, std::span<const std::uint8_t> payload,
                       bool keepsAnswer);
    Frame NewRequest(Command command, std::span<const std::uint8_t> payload);
    std::optional<Answer> AwaitAnswer(Command command, std::uint16_t sequence, Clock::time_point sentAt,
                                      Clock::time_point until, bool& broken, Clock::duration& unheard);
    // What arrives by `until`. `unheard` tells how long a frame may have waited unread: since the client
    // last found nothing waiting, the time it did not listen, and no longer than since `notBefore`, before
    // which the answers it waits for cannot have come.
    Received Listen(Clock::time_point until, std::optional<Clock::time_point> notBefore,
                    Clock::duration& unheard);
    bool WindowHasRoomFor(std::uint32_t chunk) const;
    // Takes what arrives until `until` (or the next resend falls due), then resends what is due. The
    // controller counts as silent once the client listened for the deadline without an answer.
    void PumpChunks(Clock::time_point until);
    void TakeChunkAnswer(const Frame& answer, Clock::time_point now, Clock::duration unheard);
    void TakeAcknowledged(std::span<const std::uint8_t> ackPayload, Clock::time_point now,
                          Clock::duration unheard, std::uint64_t& latestOrder);
    // Whether the answer to a chunk sent twice was made before its second copy reached the controller:
    // a chunk sent between the two, still awaited, is not among those the answer names held.
    bool AnswersTheFirstCopy(const InFlight& resent, std::span<const std::uint8_t> ackPayload) const;
    // The latest sending an answer to the chunk surely followed on the line.
    static std::uint64_t SurelyAnsweredOrder(const InFlight& chunk);
    void ResendOvertaken(std::uint64_t latestConfirmedOrder, Clock::time_point now);
    void ResendTimedOut(Clock::time_point now);
    // False when the carrier broke.
    bool Resend(InFlight& chunk, Clock::time_point now);
    void FailTransfer(std::uint16_t status);
    // The bytes the request and its answer put on the line.
    static std::size_t LineBytes(const InFlight& request);
    // The bytes of the requests in the window and of their answers.
    std::size_t BytesOfWindow() const;
    // How long to wait for an answer that comes after the line carried `lineAhead` bytes, which a bridge
    // may have held for `held` on top.
    Clock::duration AnswerWait(std::size_t lineAhead, Clock::duration held) const;
    Clock::time_point DueAt(const InFlight& request) const;
    void MeasuredRoundTrip(std::size_t lineAhead, Clock::duration roundTrip, bool sentSinceTimeout);
    static std::size_t AnswerFrameBytes(std::size_t payloadBytes);

    std::unique_ptr<Transport> transport_;
    std::uint32_t session_;
    LinkTiming timing_;
    LinePace pace_;
    RetransmitTimer timer_;
    std::uint16_t nextSequence_ = 1;

    std::deque<InFlight> window_;  // in chunk order
    std::uint16_t transferStatus_ = 0;
    std::map<std::uint32_t, Answer> fetched_;  // answers to fetches, by item, until taken
    std::uint64_t sendCounter_ = 0;
    std::uint64_t timedOutAtOrder_ = 0;  // the send order at the latest timeout
    // Chunks that may be in flight beside the line's own measure (WindowSize): cut to the fewest at a
    // timeout, grown by one with each answer.
    std::size_t inFlightLimit_ = kWindowChunks;
    // How long the client listened without an answer to a chunk, since the latest one or since the window
    // last filled from empty, up to `listeningSince_`: time spent outside the window's waits is not in it.
    Clock::duration silence_{};
    Clock::time_point listeningSince_;
    // When the client last stopped listening, and how long in all it has not listened since it last found
    // nothing waiting: an answer read next may have waited that long (Listen).
    Clock::time_point lastListened_;
    Clock::duration unheard_{};
};

}  // namespace motionlink::link
