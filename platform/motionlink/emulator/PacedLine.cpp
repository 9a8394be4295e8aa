// The relay of a paced line, and its count of the data chunks it carried more than once.
#include "PacedLine.h"

#include "Protocol.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace motionlink::emulator {
namespace {

// What one step may carry after the relay was held back: it catches up over the next steps.
constexpr std::size_t kMostAtOnce = 64 * 1024;
// How often the relay looks at both ends: a tick of the line's clock.
constexpr std::chrono::milliseconds kRelayTick{1};

}  // namespace

PacedLine::Direction::Direction(int from, int to, const LineShape& shape)
    : from_(from),
      to_(to),
      packetBytes_(shape.packetBytes),
      burstEvery_(shape.burstEvery),
      nextBurstAt_(BytePace::Clock::now() + shape.burstEvery),
      pace_(shape.bytesPerSecond, BytePace::Clock::now()) {}

void PacedLine::Direction::Step(BytePace::Clock::time_point now) {
    HandOn();
    const std::size_t allowed = pace_.Allowed(now, kMostAtOnce);
    if (allowed == 0) {
        return;
    }
    if (!handing_.empty()) {
        pace_.Took(0, allowed, now);  // the far end takes nothing: the line waits, and saves up no time
        return;
    }
    std::vector<std::uint8_t> bytes(allowed);
    const ssize_t read = ::read(from_, bytes.data(), bytes.size());
    const std::size_t got = read > 0 ? static_cast<std::size_t>(read) : 0;
    pace_.Took(got, allowed, now);
    Carry(std::span(bytes).first(got));
    held_.insert(held_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got));
    if (!held_.empty() && HandsOverHeld(now, got < allowed)) {
        handing_.insert(handing_.end(), held_.begin(), held_.end());
        held_.clear();
        HandOn();
    }
}

// The latency timer ticks on whether or not bytes wait, so a burst's bytes waited anything from nothing
// to the whole tick.
bool PacedLine::Direction::HandsOverHeld(BytePace::Clock::time_point now, bool idle) {
    if (packetBytes_ > 0 && held_.size() >= packetBytes_) {
        return true;
    }
    if (burstEvery_ > std::chrono::milliseconds::zero()) {
        if (now < nextBurstAt_) {
            return false;
        }
        while (nextBurstAt_ <= now) {
            nextBurstAt_ += burstEvery_;
        }
        return true;
    }
    return packetBytes_ == 0 || idle;
}

void PacedLine::Direction::HandOn() {
    while (!handing_.empty()) {
        const ssize_t written = ::write(to_, handing_.data(), handing_.size());
        if (written <= 0) {
            return;  // the far end is full, or gone: what it has not taken waits
        }
        handing_.erase(handing_.begin(), handing_.begin() + written);
    }
}

PacedLine::TowardsTheController::TowardsTheController(int from, int to, const LineShape& shape)
    : Direction(from, to, shape), lostShare_(shape.lostChunkShare), draws_(shape.seed) {}

void PacedLine::TowardsTheController::Count(PacedLine::Carried& carried) const {
    carried.chunks = static_cast<int>(seen_.size());
    carried.lostChunks = lost_;
    carried.repeatedChunks = repeated_;
}

void PacedLine::TowardsTheController::Carry(std::span<std::uint8_t> bytes) {
    Direction::Carry(bytes);
    // Fed a frame's worth at a time, so that a relay catching up hands the reader no more than it keeps.
    // A frame the reader gives ends in the piece fed last, just before the bytes it still holds.
    while (!bytes.empty()) {
        const std::span<std::uint8_t> piece = bytes.first(std::min(bytes.size(), link::kMaxFrameBytes));
        reader_.Feed(piece, BytePace::Clock::now());
        bytes = bytes.subspan(piece.size());
        while (const std::optional<link::Frame> frame = reader_.Next()) {
            TakeFrame(*frame, piece[piece.size() - reader_.BufferedBytes() - 1]);
        }
    }
}

void PacedLine::TowardsTheController::TakeFrame(const link::Frame& frame, std::uint8_t& frameEnd) {
    if (frame.command != static_cast<std::uint16_t>(link::Command::kDataChunk)) {
        return;
    }
    const ChunkKey key{frame.session, frame.sequence};
    seen_.insert(key);
    if (lostShare_ > 0 && std::uniform_real_distribution<double>(0, 1)(draws_) < lostShare_) {
        frameEnd = static_cast<std::uint8_t>(frameEnd ^ 0xFF);
        ++lost_;
        return;
    }
    if (!delivered_.insert(key).second) {
        ++repeated_;
    }
}

PacedLine::PacedLine(const std::filesystem::path& portLink, const std::filesystem::path& controllerDevice,
                     const LineShape& shape)
    : portLink_(portLink) {
    programSide_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (programSide_ < 0 || ::grantpt(programSide_) != 0 || ::unlockpt(programSide_) != 0) {
        return;
    }
    std::error_code linkError;
    std::filesystem::create_symlink(::ptsname(programSide_), portLink_, linkError);
    controllerSide_ = ::open(controllerDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (linkError || controllerSide_ < 0) {
        return;
    }
    out_.emplace(programSide_, controllerSide_, shape);
    back_.emplace(controllerSide_, programSide_, shape);
    relay_ = std::thread([this] { Relay(); });
}

PacedLine::~PacedLine() {
    stop_ = true;
    if (relay_.joinable()) {
        relay_.join();
    }
    std::error_code ignored;
    std::filesystem::remove(portLink_, ignored);
    for (const int descriptor : {controllerSide_, programSide_}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

PacedLine::Carried PacedLine::TowardsController() {
    const std::lock_guard hold(lock_);
    if (!out_) {
        return {};
    }
    Carried carried{.bytes = out_->CarriedBytes(), .busy = out_->BusyTime()};
    out_->Count(carried);
    return carried;
}

void PacedLine::Relay() {
    while (!stop_) {
        {
            const std::lock_guard hold(lock_);
            out_->Step(BytePace::Clock::now());
            back_->Step(BytePace::Clock::now());
        }
        std::this_thread::sleep_for(kRelayTick);
    }
}

}  // namespace motionlink::emulator
