// The clock of a direct axis move.
#include "DirectMove.h"

#include <algorithm>
#include <cmath>

namespace motionlink::emulator {

DirectMove::DirectMove(const AxisPlaces& fromUm, const AxisPlaces& toUm, double seconds, bool laserOn,
                       double timeScale, Clock::time_point now)
    : fromUm_(fromUm),
      toUm_(toUm),
      seconds_(seconds),
      laserOn_(laserOn),
      timeScale_(timeScale),
      startedAt_(now) {}

double DirectMove::ShareDoneAt(Clock::time_point now) const {
    if (!(seconds_ > 0)) {
        return 1.0;
    }
    const double simulated = std::chrono::duration<double>(now - startedAt_).count() * timeScale_;
    return std::clamp(simulated / seconds_, 0.0, 1.0);
}

bool DirectMove::EndedBy(Clock::time_point now) const {
    return ShareDoneAt(now) >= 1.0;
}

AxisPlaces DirectMove::PlaceAt(Clock::time_point now) const {
    const double share = ShareDoneAt(now);
    AxisPlaces place{};
    for (std::size_t axis = 0; axis < place.size(); ++axis) {
        const double span = static_cast<double>(toUm_[axis] - fromUm_[axis]);
        place[axis] = fromUm_[axis] + static_cast<std::int64_t>(std::llround(span * share));
    }
    return place;
}

}  // namespace motionlink::emulator
