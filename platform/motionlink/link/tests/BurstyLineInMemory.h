// A slow serial line in memory, with a clock of its own, to a controller that takes the chunks of one
// transfer and answers each with its selective acknowledgement, and any other request at once: the line carries bytes both ways at its
// pace, one frame behind another, and hands them over only at the ticks of a bridge's latency timer; it
// may lose a share of the chunks. The clock moves only while the client waits on the line, so a send of
// minutes of line time takes milliseconds of the test's own, and every wait of the client's follows the
// line's clock as it would the real one.
#pragma once

#include "TestControllers.h"
#include "Transport.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <set>

namespace motionlink::testing {

struct BurstyLineShape {
    double bytesPerSecond = 0;
    std::chrono::milliseconds burstEvery{0};  // 0: bytes handed over as they are carried
    double lostChunkShare = 0;
    std::uint32_t seed = 1;
};

class BurstyLineInMemory final : public link::Transport {
  public:
    explicit BurstyLineInMemory(const BurstyLineShape& shape);

    bool Send(std::span<const std::uint8_t> frameBytes) override;
    // The first answer that has arrived by the deadline (or by now, for a deadline passed), the line's
    // clock moved to its arrival; else the clock moved to the deadline.
    link::Received Receive(link::Clock::time_point deadline) override;
    link::Clock::time_point Now() const override { return now_; }
    // As a serial device's carrier: the rate the program sets its port to.
    link::Clock::duration LineTime(std::size_t bytes) const override;
    std::size_t WindowChunks() const override { return 16; }
    bool KeepsOrder() const override { return true; }

    struct Counts {
        std::size_t chunks = 0;          // chunks carried, each counted once
        std::size_t lost = 0;            // chunk frames lost on the way
        std::size_t sentAgain = 0;       // chunks carried again after a copy reached the controller whole
        link::Clock::duration busy{0};   // the line's time for all it carried towards the controller
        std::uint64_t bytes = 0;         // what it carried towards the controller
    };
    const Counts& Carried() const { return counts_; }
    // Whether the controller holds every chunk below `chunks`.
    bool HoldsChunksBelow(std::uint32_t chunks) const;

  private:
    // When bytes whose carrying ends at `carried` are handed over.
    link::Clock::time_point HandedOverAt(link::Clock::time_point carried) const;
    link::Clock::duration TimeOf(std::size_t bytes) const;
    std::vector<std::uint8_t> AcknowledgementPayload() const;
    // The answer to the request, handed to the controller at `taken`, carried back.
    void Answer(const link::Frame& request, std::vector<std::uint8_t> payload, link::Clock::time_point taken);

    BurstyLineShape shape_;
    std::mt19937 draws_;
    link::Clock::time_point epoch_;
    link::Clock::time_point now_;
    link::Clock::time_point towardsControllerFree_;  // when the line towards the controller is free again
    link::Clock::time_point backFree_;               // and the line back
    std::set<std::uint32_t> held_;                   // chunks the controller holds
    std::set<std::uint16_t> seen_;                   // chunk requests carried, by sequence
    std::set<std::uint16_t> delivered_;              // those of which a copy reached the controller
    ArrivingAnswers arriving_;
    Counts counts_;
};

}  // namespace motionlink::testing
