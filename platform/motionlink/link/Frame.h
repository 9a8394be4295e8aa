// Frames of the link protocol (layout in Protocol.h): building them, and reading them back from a UDP
// datagram or from the byte stream of a serial line. Nothing a frame says about its own size is believed
// before the checksum over exactly that many bytes agrees.
#pragma once

#include "Protocol.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace motionlink::link {

struct Frame {
    FrameKind kind = FrameKind::kRequest;
    std::uint16_t command = 0;  // kept raw, so that a controller can answer commands it does not know
    std::uint16_t sequence = 0;
    std::uint32_t session = 0;
    std::uint16_t status = 0;
    std::vector<std::uint8_t> payload;  // at most kMaxPayloadBytes
};

// The frame's bytes. A payload longer than kMaxPayloadBytes is a programming error and stops the program.
std::vector<std::uint8_t> EncodeFrame(const Frame& frame);

// The frame that fills the datagram exactly, or nothing when the datagram is not one valid frame.
std::optional<Frame> ParseFrame(std::span<const std::uint8_t> datagram);

// Reassembles frames from a serial byte stream that may split, join, lose or garble them: after a bad
// frame it looks for the next magic and goes on from there. The beginning of a frame whose bytes stop
// coming is given up once the line has stayed quiet for the stall bound after them: its sender gave the
// frame up half way (a write that timed out), and the rest will never come, so the bytes that come next
// begin a new frame and are not taken for the cut one's rest.
class FrameStreamDecoder {
  public:
    using Clock = std::chrono::steady_clock;

    // `stall`: how long the line may stay quiet in the middle of a frame before the frame counts as cut.
    explicit FrameStreamDecoder(Clock::duration stall) : stall_(stall) {}
    // Bytes read from the line at `now`.
    void Feed(std::span<const std::uint8_t> bytes, Clock::time_point now);
    // The next whole valid frame, or nothing until more bytes arrive.
    std::optional<Frame> Next();
    // When the beginning of a frame held now is given up, should the line stay quiet until then; nothing
    // while no frame is begun. Meaningful once Next() has given every whole frame.
    std::optional<Clock::time_point> GiveUpAt() const;
    // The line had nothing more to read at `now`, and had not since the last bytes fed: a frame begun
    // that stayed without its rest for the stall bound is given up. True when one was.
    bool LineQuiet(Clock::time_point now);
    std::size_t BufferedBytes() const { return buffer_.size(); }

  private:
    void Drop(std::size_t count);
    Clock::duration stall_;
    Clock::time_point lastFed_{};
    std::vector<std::uint8_t> buffer_;
};

}  // namespace motionlink::link
