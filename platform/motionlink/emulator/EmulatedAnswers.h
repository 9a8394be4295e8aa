// The answers and request readers that the emulated controller's request handlers share.
#pragma once

#include "Archive.h"
#include "LinkClient.h"
#include "Protocol.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace motionlink::emulator {

inline link::Answer Answer(link::AnswerStatus status, std::vector<std::uint8_t> payload = {}) {
    return {static_cast<std::uint16_t>(status), std::move(payload)};
}

inline link::Answer Ok(std::vector<std::uint8_t> payload = {}) {
    return Answer(link::AnswerStatus::kOk, std::move(payload));
}

inline link::Answer Refused() {
    return Answer(link::AnswerStatus::kRefused);
}

// Requests of fixed shape carry nothing after their last field.
inline void ExpectEnd(const platform::Archive& request) {
    if (request.Remaining() != 0) {
        throw platform::ArchiveError("trailing bytes in a request");
    }
}

inline std::vector<std::uint8_t> RestOf(platform::Archive& request) {
    return request.ReadBytes(request.Remaining());
}

}  // namespace motionlink::emulator
