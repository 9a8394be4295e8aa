// The controller's memory of the request it answered last.
#include "LastAnswer.h"

#include <utility>

namespace motionlink::link {

const std::vector<std::uint8_t>* LastAnswer::RepeatFor(const Frame& request) const {
    return !answer_.empty() && sequence_ == request.sequence ? &answer_ : nullptr;
}

const std::vector<std::uint8_t>& LastAnswer::Remember(const Frame& request,
                                                     std::vector<std::uint8_t> encodedAnswer) {
    sequence_ = request.sequence;
    answer_ = std::move(encodedAnswer);
    return answer_;
}

}  // namespace motionlink::link
