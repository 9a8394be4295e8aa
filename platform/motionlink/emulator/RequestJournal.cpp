// The request journal and the reading of parameter requests out of it.
#include "RequestJournal.h"

#include "Protocol.h"

#include <cstring>

namespace motionlink::emulator {
namespace {

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

template <typename T>
T ReadAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}  // namespace

std::optional<AxisMoveRequest> ReadAxisMove(const std::vector<std::uint8_t>& payload) {
    constexpr std::size_t kBytes = 24;  // u32 axis, f64 mm, u32, u32, u32 mode
    if (payload.size() < kBytes) {
        return std::nullopt;
    }
    return AxisMoveRequest{ReadAt<std::uint32_t>(payload, 0), ReadAt<double>(payload, 4),
                           ReadAt<std::uint32_t>(payload, 20)};
}

std::optional<AxisMoveRequest> JournalEntry::AxisMove() const {
    if (command != static_cast<std::uint16_t>(link::Command::kAxisMove)) {
        return std::nullopt;
    }
    return ReadAxisMove(payload);
}

std::optional<ParamRequest> JournalEntry::Param() const {
    using link::Command;
    const bool isGet = command == static_cast<std::uint16_t>(Command::kGetParam);
    const bool isSet = command == static_cast<std::uint16_t>(Command::kSetParam);
    constexpr std::size_t kHeaderBytes = 4;  // u16 parameter, u16 index
    if ((!isGet && !isSet) || payload.size() < kHeaderBytes) {
        return std::nullopt;
    }
    ParamRequest request;
    request.isSet = isSet;
    request.id = static_cast<link::ParamId>(ReadU16(payload, 0));
    request.index = ReadU16(payload, 2);
    request.value.assign(payload.begin() + kHeaderBytes, payload.end());
    return request;
}

void RequestJournal::Add(JournalEntry entry) {
    if (entries_.size() == kMaxEntries) {
        entries_.pop_front();
    }
    entries_.push_back(std::move(entry));
}

}  // namespace motionlink::emulator
