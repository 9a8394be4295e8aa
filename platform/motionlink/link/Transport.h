// The byte carriers under the link: a connected UDP socket, or a serial device (a real port or a
// pseudo-terminal). Both hand whole, checked frames to the client and drop everything else.
#pragma once

#include "Frame.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace motionlink::link {

using Clock = std::chrono::steady_clock;

// The wait until the deadline, rounded up to whole milliseconds as poll() takes it; 0 once it passed.
inline int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// The shortest wait before a request goes again, on any carrier: a few of poll()'s millisecond ticks.
// A carrier's line time comes on top (Transport::LineTime).
constexpr std::chrono::milliseconds kRetransmitFloor{3};

// A line may pass bytes on later than its pace alone would: a USB bridge passes them on in packets, and
// a busy machine hands a frame to a full line in pieces. The frame readers let a frame's bytes stop for
// as long as the line takes to carry this many at the rate it is set to (kFrameStall), and an answer
// queued behind others is waited for that much longer too, whatever the pace the line shows; on a
// carrier without a line time (UDP) it costs nothing.
constexpr std::size_t kLineHoldBytes = 2 * kMaxFrameBytes;

enum class ReceiveOutcome {
    kFrame,    // `frame` holds a valid frame
    kTimeout,  // nothing valid arrived before the deadline
    kFailed,   // the carrier broke, or the peer refused (no controller listens there)
};

struct Received {
    ReceiveOutcome outcome = ReceiveOutcome::kTimeout;
    Frame frame;
};

class Transport {
  public:
    virtual ~Transport() = default;
    // False when the carrier is broken; a datagram that is merely lost still counts as sent.
    virtual bool Send(std::span<const std::uint8_t> frameBytes) = 0;
    virtual Received Receive(Clock::time_point deadline) = 0;
    // How long the carrier itself takes to move this many bytes at the rate it is set to, none for a
    // carrier that takes no time of its own. A request waits for its answer until the line has carried
    // what went before it, itself and the answer, at the pace the line's answers show (LinePace), which
    // starts from this rate; a silent controller is given the line time of everything in flight on top
    // of the deadline.
    virtual Clock::duration LineTime(std::size_t /*bytes*/) const { return Clock::duration::zero(); }
    // Whether the carrier delivers frames in the order they were sent, as a serial line does; datagrams
    // may overtake one another.
    virtual bool KeepsOrder() const { return false; }
    // Chunks a transfer may have in flight on this carrier, at most kWindowChunks.
    virtual std::size_t WindowChunks() const { return kWindowChunks; }
    // The time by which the client sends, waits and measures silence. A line in memory keeps a clock of
    // its own, so that a test moves it past a long pause without waiting the pause out.
    virtual Clock::time_point Now() const { return Clock::now(); }
};

// A UDP socket connected to the dotted address and port; nothing when the address is not a dotted
// IPv4 address or no socket can be made.
std::unique_ptr<Transport> OpenUdpTransport(const std::string& dottedAddress, std::uint16_t port);

// The carrier over a serial device comes from the line that a connection holds open (SerialLine.h).

}  // namespace motionlink::link
