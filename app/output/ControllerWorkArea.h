// What a newly chosen controller tells of itself for the panel's page and the vendor parameters: the
// machine's state, its axis ranges (which become the machine's travel), the X and Y precision and the
// laser tubes' configuration.
#pragma once

#include "ControllerProbe.h"
#include "MachineTravel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>

// Read in the order the panel takes it; the reading ends at the first value the controller does not
// tell, and what came before counts.
struct ControllerWorkArea {
    bool opened = false;
    std::optional<MachineStatusBytes> status;
    std::array<std::optional<double>, motionlink::MachineTravel::kAxes> rangesMm;
    std::array<std::optional<double>, 2> precisions;  // X and Y
    std::optional<std::uint8_t> tubeByte;
};

// On a box's worker: opens the controller, reads, and closes it; a stop ends the reading before its next
// request. The ranges read become the machine's travel (MachineReach.h).
ControllerWorkArea ReadWorkArea(std::stop_token stop);
