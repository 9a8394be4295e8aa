// What a controller keeps of each client session so that it carries out every request once: a client
// that missed an answer sends the same request again under the same sequence number, and must get the
// answer it missed, not a second move of the head or a second copy of a file.
#pragma once

#include "Frame.h"

#include <cstdint>
#include <vector>

namespace motionlink::link {

class LastAnswer {
  public:
    // The encoded answer to send again when `request` repeats the request answered last; nullptr when
    // it is a new request that must be carried out.
    const std::vector<std::uint8_t>* RepeatFor(const Frame& request) const;
    // Keeps the answer to `request` and gives it back, to be sent.
    const std::vector<std::uint8_t>& Remember(const Frame& request, std::vector<std::uint8_t> encodedAnswer);

  private:
    std::uint16_t sequence_ = 0;
    std::vector<std::uint8_t> answer_;  // empty until the first answer
};

}  // namespace motionlink::link
