#include "MachineTravel.h"

#include "MotionlinkLink.h"

#include <algorithm>
#include <cmath>

namespace motionlink {
namespace {

constexpr std::uint32_t kLastMode = 3;
constexpr double kMmPerMicrometre = 0.001;

bool IsLength(double millimetres) {
    return std::isfinite(millimetres) && millimetres > 0.0;
}

bool Within(double value, double low, double high) {
    return value >= low - MachineTravel::kEdgeSlackMm && value <= high + MachineTravel::kEdgeSlackMm;
}

}  // namespace

MachineTravel MachineTravel::Read(const MachineTravel& fallback) {
    std::array<std::optional<double>, kAxes> read;
    for (std::uint32_t axis = kAxisX; axis <= kAxisZ; ++axis) {
        double rangeMm = 0.0;
        if (Zint_GetAxisRange(axis, &rangeMm) == 0) {
            read[axis - 1] = rangeMm;
        }
    }
    return FromRanges(read, fallback);
}

MachineTravel MachineTravel::FromRanges(const std::array<std::optional<double>, kAxes>& rangesMm,
                                        const MachineTravel& fallback) {
    std::array<double, kAxes> ranges = fallback.ranges_;
    for (std::size_t axis = 0; axis < kAxes; ++axis) {
        if (rangesMm[axis] && IsLength(*rangesMm[axis])) {
            ranges[axis] = *rangesMm[axis];
        }
    }
    return MachineTravel(ranges);
}

double MachineTravel::LongestMm() const {
    return *std::max_element(ranges_.begin(), ranges_.end());
}

bool MachineTravel::HoldsX(double xMm) const {
    return Within(xMm, 0.0, ranges_[0]);
}

bool MachineTravel::HoldsY(double yMm) const {
    return Within(yMm, 0.0, ranges_[1]);
}

bool MachineTravel::HoldsZ(double zMm) const {
    return Within(zMm, 0.0, ranges_[2]);
}

// Only the axes a step moves are looked at: a head that stands off one axis's travel (after a job that
// left it there) may still be moved along the other.
bool MachineTravel::Holds(const HeadPlace& head, std::span<const AxisStep> steps) const {
    HeadPlace at = head;
    for (const AxisStep& step : steps) {
        if (!std::isfinite(step.distanceMm) || step.mode > kLastMode) {
            return false;
        }
        const bool fromOrigin = step.mode <= 1;
        const auto moved = [&](double from) { return (fromOrigin ? 0.0 : from) + step.distanceMm; };
        switch (step.axis) {
            case kAxisX:
                at.xMm = moved(at.xMm);
                if (!HoldsX(at.xMm)) {
                    return false;
                }
                break;
            case kAxisY:
                at.yMm = moved(at.yMm);
                if (!HoldsY(at.yMm)) {
                    return false;
                }
                break;
            case kAxisZ:
                at.zMm = moved(at.zMm);
                if (!HoldsZ(at.zMm)) {
                    return false;
                }
                break;
            case kAxisXAndY:
                at.xMm = moved(at.xMm);
                at.yMm = moved(at.yMm);
                if (!HoldsX(at.xMm) || !HoldsY(at.yMm)) {
                    return false;
                }
                break;
            default:
                return false;
        }
    }
    return true;
}

std::optional<HeadPlace> ReadHeadPlace() {
    std::int32_t micrometres[MachineTravel::kAxes] = {};
    for (std::uint32_t axis = kAxisX; axis <= kAxisZ; ++axis) {
        if (Zint_GetAxisPrfPos(axis, &micrometres[axis - 1]) != 0) {
            return std::nullopt;
        }
    }
    return HeadPlace{micrometres[0] * kMmPerMicrometre, micrometres[1] * kMmPerMicrometre,
                     micrometres[2] * kMmPerMicrometre};
}

}  // namespace motionlink
