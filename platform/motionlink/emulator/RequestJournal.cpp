// The request journal and the reading of parameter requests out of it.
#include "RequestJournal.h"

#include "Protocol.h"

namespace motionlink::emulator {
namespace {

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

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
