// The controller's answer to the greeting: its board version, then, from a controller that announces
// them, the requests added since the first link that it answers (LinkFeatures, Protocol.h).
//
// The announcement is one field that says it is one, right after the board version:
//
//   size  field
//      4  kFeaturesMark
//      4  LinkFeatures
//      4  CRC-32 of the mark and the features
//
// and nothing after it. Controllers of earlier firmware end the answer after the board version, or
// carry bytes of their own there (a field an earlier firmware added, or junk): whatever follows the
// board version that is not exactly this field announces nothing, so that no byte of theirs is read as a
// feature.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace motionlink::link {

constexpr std::uint32_t kFeaturesMark = 0x5446'4B4C;  // "LKFT"

struct Greeting {
    std::string boardVersion;
    std::optional<std::uint32_t> features;  // nothing: the controller announces nothing
};

std::vector<std::uint8_t> PackGreeting(const Greeting& greeting);
// Nothing when not even the board version can be read.
std::optional<Greeting> ParseGreeting(std::span<const std::uint8_t> payload);

}  // namespace motionlink::link
