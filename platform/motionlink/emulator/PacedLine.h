// A serial line between the program and the emulated controller that carries bytes at a set pace both
// ways, as a slow cable, a radio bridge or a USB adapter slower than its serial side does: a
// pseudo-terminal for the program, named where the program looks for its port, whose other end a thread
// relays to the controller's pseudo-terminal and back. A controller that takes nothing holds the line up,
// and the program's bytes wait in its device as they would before a full adapter. The line also reads
// the frames it carries towards the controller, to tell the data chunks it carried more than once.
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
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace motionlink::emulator {

class PacedLine {
  public:
    // The program's port appears as `portLink`, the controller is behind `controllerDevice`; bytes pass on
    // as the line carries them or, as a USB bridge passes them, in packets of `packetBytes` (and whatever
    // is held once the line falls idle); 0 for the former.
    PacedLine(const std::filesystem::path& portLink, const std::filesystem::path& controllerDevice,
              double bytesPerSecond, std::size_t packetBytes);
    ~PacedLine();
    PacedLine(const PacedLine&) = delete;
    PacedLine& operator=(const PacedLine&) = delete;

    bool Ready() const { return relay_.joinable(); }

    // What the line carried towards the controller so far.
    struct Carried {
        std::size_t bytes = 0;
        BytePace::Seconds busy{0};  // the line's busy time, by the relay's own clock
        int repeatedChunks = 0;     // data chunks carried more than once
    };
    Carried TowardsController();

  private:
    // One way along the line: bytes taken from `from` at the line's pace and handed to `to` as the far
    // end takes them.
    class Direction {
      public:
        Direction(int from, int to, double bytesPerSecond, std::size_t packetBytes);
        virtual ~Direction() = default;
        Direction(const Direction&) = delete;
        Direction& operator=(const Direction&) = delete;

        void Step(BytePace::Clock::time_point now);
        std::size_t CarriedBytes() const { return carried_; }
        BytePace::Seconds BusyTime() const { return pace_.BusyTime(); }

      protected:
        virtual void Carry(std::span<const std::uint8_t> bytes) { carried_ += bytes.size(); }

      private:
        void HandOn();

        int from_;
        int to_;
        std::size_t packetBytes_;
        BytePace pace_;
        std::vector<std::uint8_t> held_;     // carried, waiting for the packet to fill
        std::vector<std::uint8_t> handing_;  // handed on, waiting for the far end to take them
        std::size_t carried_ = 0;
    };

    class TowardsTheController final : public Direction {
      public:
        using Direction::Direction;
        int RepeatedChunks() const { return repeated_; }

      private:
        void Carry(std::span<const std::uint8_t> bytes) override;

        link::FrameStreamDecoder reader_{link::kFrameStall};
        std::set<std::pair<std::uint32_t, std::uint16_t>> sent_;  // data chunks by session and sequence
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
