// Whether a placed job keeps the head on the machine; see the header.
#include "JobReach.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kAxisX = 1;
constexpr std::uint32_t kAxisY = 2;
constexpr std::uint32_t kFromOrigin = 0;
constexpr std::uint32_t kFromHead = 2;
constexpr std::uint16_t kChoiceHead = 0;
constexpr std::uint16_t kChoiceMachineZero = 2;

// Whether some anchor on the machine lays the span [low, high] of one axis within [0, range]: the
// lowest anchor that keeps the span's low end on the machine does, if any does.
bool AnchorHolds(double low, double high, double rangeMm) {
    const double anchor = std::max(0.0, -low);
    return anchor <= rangeMm + motionlink::MachineTravel::kEdgeSlackMm &&
           anchor + high <= rangeMm + motionlink::MachineTravel::kEdgeSlackMm;
}

}  // namespace

JobReference ReferenceOfJob(std::uint32_t absoluteCoordinate, std::uint16_t positionChoice) {
    if (absoluteCoordinate != 0 || positionChoice == kChoiceMachineZero) {
        return JobReference::kMachineZero;
    }
    return positionChoice == kChoiceHead ? JobReference::kHead : JobReference::kAnchor;
}

CCadRect JobBoxInJobCoordinates(const JobFrame& frame) {
    const double xA = (frame.box[0] - frame.originX) * frame.xSign;
    const double xB = (frame.box[2] - frame.originX) * frame.xSign;
    const double yA = (frame.box[1] - frame.originY) * frame.ySign;
    const double yB = (frame.box[3] - frame.originY) * frame.ySign;
    return CCadRect(std::min(xA, xB), std::min(yA, yB), std::max(xA, xB), std::max(yA, yB), 0);
}

// The box's edges as moves the travel's own rule checks: from the head they are relative to it, from
// the machine's zero they are positions.
bool JobStaysOnMachine(const CCadRect& jobBox, JobReference reference, const motionlink::HeadPlace& head,
                       const motionlink::MachineTravel& travel, bool holdY) {
    const bool finite = std::isfinite(jobBox.x1) && std::isfinite(jobBox.y1) && std::isfinite(jobBox.x2) &&
                        std::isfinite(jobBox.y2);
    if (!finite) {
        return false;
    }
    if (reference == JobReference::kAnchor) {
        return AnchorHolds(jobBox.x1, jobBox.x2, travel.RangeMm(kAxisX)) &&
               (!holdY || AnchorHolds(jobBox.y1, jobBox.y2, travel.RangeMm(kAxisY)));
    }
    std::vector<motionlink::AxisStep> edges;
    if (reference == JobReference::kHead) {
        edges = {{kAxisX, jobBox.x1, kFromHead}, {kAxisX, jobBox.x2 - jobBox.x1, kFromHead}};
        if (holdY) {
            edges.insert(edges.end(), {{kAxisY, jobBox.y1, kFromHead}, {kAxisY, jobBox.y2 - jobBox.y1, kFromHead}});
        }
    } else {
        edges = {{kAxisX, jobBox.x1, kFromOrigin}, {kAxisX, jobBox.x2, kFromOrigin}};
        if (holdY) {
            edges.insert(edges.end(), {{kAxisY, jobBox.y1, kFromOrigin}, {kAxisY, jobBox.y2, kFromOrigin}});
        }
    }
    return travel.Holds(head, edges);
}
