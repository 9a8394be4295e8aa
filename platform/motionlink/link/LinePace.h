// How fast the line and the controller behind it take bytes, learnt from the answers: the pace that the
// waits before a resend count and that the window of chunks in flight is kept to. The rate the program
// sets a serial port to says little of it: a cable or bridge may be slower than its serial side, a
// controller may take its line's bytes slower than the line carries them, and a pseudo-terminal or a USB
// device that only poses as a serial port carries them in no time worth counting.
//
// The pace is measured as a reliable transport measures its delivery rate: when a request goes, it notes
// how many bytes the line had delivered so far and when the latest answer came (or, with nothing in
// flight before it, when it went); when its answer comes, the bytes delivered since, over the time since,
// are a sample of the line's time per byte. With a window of chunks in flight, a sample spans the whole
// window, so that bursts (a bridge that passes bytes on in packets) even out. The samples are smoothed
// with their mean deviation, and the line time counts the deviation's margin on top, so that a line that
// slows is followed at once and one that speeds up is trusted gradually. Only answers whose arrival the
// client saw make samples: an answer that waited unread while the caller was busy elsewhere would make
// the line look slower, or faster, than it is. Nor do answers to requests that went before the line
// stalled, its answers lost, until a resend: the line stood idle meanwhile.
//
// The answer to a request alone on the line spans the controller's delay before it answers as well as
// the line's time for the two, which on a fast line is most of it: it shows the line slower than it is,
// the more so on a crowded machine. Such samples are kept apart and count only until the line has
// delivered answers behind one another, whose samples span the line's time alone: they size the first
// window of a transfer cautiously, the greeting's showing a line far slower than its rate before the
// first chunk goes. Until the first sample the carrier's own rate counts; a carrier that takes no time of
// its own (UDP) takes none, whatever its answers show. No pace counts as slower than a line of 9,600
// baud's.
#pragma once

#include "RetransmitTimer.h"
#include "Transport.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace motionlink::link {

class LinePace {
  public:
    // Where the line's deliveries stood when a request went, for its answer to measure from.
    struct Mark {
        std::uint64_t delivered = 0;  // bytes of requests and answers delivered before
        Clock::time_point at;         // when the latest of them came, or the request went
        Clock::duration unheard{};    // how long that answer may have waited unread
        std::uint32_t stalls = 0;     // how often the line had stalled before
    };

    explicit LinePace(const Transport& carrier) : carrier_(carrier) {}

    // The mark for a request going at `now`, with (`lineBusy`) or without requests in flight before it;
    // without, the line takes up work again, and its deliveries count from now.
    Mark Sending(Clock::time_point now, bool lineBusy);
    // A request whose bytes and answer's come to `bytes` was answered at `now`, the answer having waited
    // unread for at most `unheard`; `sentWith` is the mark of its one sending, nothing when it went more
    // than once or was never answered itself (a later chunk's answer told that it arrived).
    void Answered(std::size_t bytes, Clock::time_point now, Clock::duration unheard,
                  const std::optional<Mark>& sentWith);

    // The answers in flight stopped coming, and the line stood idle while the client waited for them to
    // time out: the requests that went before tell nothing of its pace, and its deliveries count afresh
    // from `now`.
    void Stalled(Clock::time_point now);

    // The time the line takes to carry this many bytes, with the margin of the pace's deviation.
    Clock::duration LineTime(std::size_t bytes) const;
    // How many bytes the line carries in that time at that pace; without bound on a carrier that takes no
    // time of its own.
    std::size_t BytesWithin(Clock::duration time) const;

  private:
    // A carrier that takes no time of its own has no pace to learn.
    bool Timeless() const;

    const Transport& carrier_;
    SmoothedTime alone_;   // time per kilobyte, from answers that came with nothing delivered before them
    SmoothedTime inTurn_;  // time per kilobyte, from answers that came behind others
    std::uint64_t delivered_ = 0;
    Clock::time_point latestAnswerAt_;
    Clock::duration latestAnswerUnheard_{};
    std::uint32_t stalls_ = 0;
};

}  // namespace motionlink::link
