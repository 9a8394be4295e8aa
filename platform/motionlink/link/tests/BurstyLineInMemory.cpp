// The bursty line in memory and its controller.
#include "BurstyLineInMemory.h"

#include "ChunkAck.h"
#include "Frame.h"
#include "Payload.h"
#include "Protocol.h"
#include "SerialLine.h"

#include <algorithm>

namespace motionlink::testing {

BurstyLineInMemory::BurstyLineInMemory(const BurstyLineShape& shape)
    : shape_(shape),
      draws_(shape.seed),
      epoch_(link::Clock::now()),
      now_(epoch_),
      towardsControllerFree_(epoch_),
      backFree_(epoch_) {}

link::Clock::duration BurstyLineInMemory::TimeOf(std::size_t bytes) const {
    return std::chrono::duration_cast<link::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) / shape_.bytesPerSecond));
}

link::Clock::duration BurstyLineInMemory::LineTime(std::size_t bytes) const {
    return std::chrono::duration_cast<link::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) / link::kSerialBytesPerSecond));
}

link::Clock::time_point BurstyLineInMemory::HandedOverAt(link::Clock::time_point carried) const {
    if (shape_.burstEvery <= std::chrono::milliseconds::zero()) {
        return carried;
    }
    const link::Clock::duration tick = shape_.burstEvery;
    const auto ticks = (carried - epoch_ + tick - link::Clock::duration(1)) / tick;
    return epoch_ + ticks * tick;
}

// The line carries each frame once it has carried the ones before; the controller takes it when it is
// handed over and answers at once, its answer carried back behind the answers before it: a chunk with
// its acknowledgement, any other request with an empty answer.
bool BurstyLineInMemory::Send(std::span<const std::uint8_t> frameBytes) {
    const link::Clock::time_point carried = std::max(now_, towardsControllerFree_) + TimeOf(frameBytes.size());
    towardsControllerFree_ = carried;
    counts_.busy += TimeOf(frameBytes.size());
    counts_.bytes += frameBytes.size();
    const std::optional<link::Frame> request = link::ParseFrame(frameBytes);
    if (!request) {
        return true;
    }
    const bool chunk = request->command == static_cast<std::uint16_t>(link::Command::kDataChunk) &&
                       request->payload.size() >= sizeof(std::uint32_t);
    if (!chunk) {
        Answer(*request, std::vector<std::uint8_t>(32), HandedOverAt(carried));
        return true;
    }
    seen_.insert(request->sequence);
    counts_.chunks = seen_.size();
    if (std::uniform_real_distribution<double>(0, 1)(draws_) < shape_.lostChunkShare) {
        ++counts_.lost;
        return true;
    }
    if (!delivered_.insert(request->sequence).second) {
        ++counts_.sentAgain;
    }
    held_.insert(*link::UnpackSingle<std::uint32_t>({request->payload.begin(), request->payload.begin() + 4}));
    Answer(*request, AcknowledgementPayload(), HandedOverAt(carried));
    return true;
}

void BurstyLineInMemory::Answer(const link::Frame& request, std::vector<std::uint8_t> payload,
                                link::Clock::time_point taken) {
    link::Frame answer;
    answer.kind = link::FrameKind::kAnswer;
    answer.command = request.command;
    answer.sequence = request.sequence;
    answer.session = request.session;
    answer.payload = std::move(payload);
    const std::size_t answerBytes = link::EncodeFrame(answer).size();
    backFree_ = std::max(taken, backFree_) + TimeOf(answerBytes);
    arriving_.Add(HandedOverAt(backFree_), std::move(answer));
}

std::vector<std::uint8_t> BurstyLineInMemory::AcknowledgementPayload() const {
    link::ChunkAck ack;
    while (held_.contains(ack.inOrder)) {
        ++ack.inOrder;
    }
    for (std::uint32_t beyond = 1; beyond <= 64; ++beyond) {
        if (held_.contains(ack.inOrder + beyond)) {
            ack.following |= std::uint64_t{1} << (beyond - 1);
        }
    }
    return link::PackChunkAck(ack);
}

link::Received BurstyLineInMemory::Receive(link::Clock::time_point deadline) {
    return arriving_.Take(now_, deadline);
}

bool BurstyLineInMemory::HoldsChunksBelow(std::uint32_t chunks) const {
    return std::distance(held_.begin(), held_.lower_bound(chunks)) == static_cast<std::ptrdiff_t>(chunks);
}

}  // namespace motionlink::testing
