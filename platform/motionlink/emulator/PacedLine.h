// A serial line between the program and the emulated controller that carries bytes at a set pace both
// ways, as a slow cable, a radio bridge or a USB adapter slower than its serial side does: a
// pseudo-terminal for the program, named where the program looks for its port, whose other end a thread
// relays to the controller's pseudo-terminal and back. A controller that takes nothing holds the line up,
// and the program's bytes wait in its device as they would before a full adapter. The line may hand its
// bytes over in bursts, as a USB bridge does at each tick of its latency timer, and may garble a share of
// the data chunks it carries, as a noisy line does. It reads the frames it carries towards the
// controller, to tell the data chunks it carried more than once.
#pragma once

#include "BytePace.h"
#include "Frame.h"
#include "SerialLine.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace motionlink::emulator {

// How a paced line carries bytes, both ways.
struct LineShape {
    double bytesPerSecond = 0;
    // Bytes pass on as the line carries them or, as a USB bridge passes them, in packets of this many
    // (and whatever is held once the line falls idle); 0 for the former.
    std::size_t packetBytes = 0;
    // Bytes carried are handed over only at ticks this far apart, all that was held at once, as a USB
    // bridge hands them over when its latency timer expires; 0 for at once.
    std::chrono::milliseconds burstEvery{0};
    // The share of data chunks garbled on their way to the controller, which drops them as damaged;
    // drawn from `seed`, so that a run loses the same chunks of the same stream.
    double lostChunkShare = 0;
    std::uint32_t seed = 1;
};

class PacedLine {
  public:
    // The program's port appears as `portLink`, the controller is behind `controllerDevice`.
    PacedLine(const std::filesystem::path& portLink, const std::filesystem::path& controllerDevice,
              const LineShape& shape);
    ~PacedLine();
    PacedLine(const PacedLine&) = delete;
    PacedLine& operator=(const PacedLine&) = delete;

    bool Ready() const { return relay_.joinable(); }

    // What the line carried towards the controller so far.
    struct Carried {
        std::size_t bytes = 0;
        BytePace::Seconds busy{0};  // the line's busy time, by the relay's own clock
        int chunks = 0;             // data chunks carried, each counted once
        int lostChunks = 0;         // data chunk frames garbled on the way
        // Data chunks carried again after a copy of theirs had reached the controller whole: sent twice
        // for nothing. A lost chunk's next copy is not among them.
        int repeatedChunks = 0;
    };
    Carried TowardsController();

  private:
    // One way along the line: bytes taken from `from` at the line's pace and handed to `to` as the far
    // end takes them.
    class Direction {
      public:
        Direction(int from, int to, const LineShape& shape);
        virtual ~Direction() = default;
        Direction(const Direction&) = delete;
        Direction& operator=(const Direction&) = delete;

        void Step(BytePace::Clock::time_point now);
        std::size_t CarriedBytes() const { return carried_; }
        BytePace::Seconds BusyTime() const { return pace_.BusyTime(); }

      protected:
        // The bytes as the line carried them, which it may garble on the way.
        virtual void Carry(std::span<std::uint8_t> bytes) { carried_ += bytes.size(); }

      private:
        void HandOn();
        // Whether what is held goes on now: a full packet, a line fallen idle, or the burst's tick.
        bool HandsOverHeld(BytePace::Clock::time_point now, bool idle);

        int from_;
        int to_;
        std::size_t packetBytes_;
        std::chrono::milliseconds burstEvery_;
        BytePace::Clock::time_point nextBurstAt_;
        BytePace pace_;
        std::vector<std::uint8_t> held_;     // carried, waiting for the packet to fill
        std::vector<std::uint8_t> handing_;  // handed on, waiting for the far end to take them
        std::size_t carried_ = 0;
    };

    class TowardsTheController final : public Direction {
      public:
        TowardsTheController(int from, int to, const LineShape& shape);
        void Count(PacedLine::Carried& carried) const;

      private:
        void Carry(std::span<std::uint8_t> bytes) override;
        // The chunk whose frame ends at `frameEnd` is counted, and garbled at its last byte (its
        // checksum's) when it is lost.
        void TakeFrame(const link::Frame& frame, std::uint8_t& frameEnd);

        link::FrameStreamDecoder reader_{link::kFrameStall};
        using ChunkKey = std::pair<std::uint32_t, std::uint16_t>;  // session and sequence
        std::set<ChunkKey> seen_;       // data chunks carried, lost or not
        std::set<ChunkKey> delivered_;  // data chunks of which a copy went on whole
        double lostShare_;
        std::mt19937 draws_;
        int lost_ = 0;
        int repeated_ = 0;
    };

    void Relay();

    std::filesystem::path portLink_;
    int programSide_ = -1;
    int controllerSide_ = -1;
    std::mutex lock_;
    std::optional<TowardsTheController> out_;
    std::optional<Direction> back_;
    std::atomic<bool> stop_ = false;
    std::thread relay_;
};

}  // namespace motionlink::emulator
