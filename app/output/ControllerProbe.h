// Probing many places for a controller at once, as the device search does: each probe greets on a
// connection of its own with a short deadline, so that a subnet of silent hosts costs about one deadline
// instead of 256 full ones, and the shared connection is never touched.
#pragma once

#include "ControllerConnection.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// A controller on the local network or a serial line answers a greeting within milliseconds.
inline constexpr std::chrono::milliseconds kProbeGreetingDeadline{400};

// Whether a controller of the program's card version answered at each target, in the targets' order.
std::vector<bool> ProbeControllers(const std::vector<motionlink::link::ConnectionTarget>& targets);

// The machine's five status bytes (Zint_GetMachineStauts), asked on a connection of its own with the
// greeting's short deadline: a watch that never holds the program's connection and learns within a
// fraction of a second that a controller has gone. Nothing when it did not answer.
using MachineStatusBytes = std::array<std::uint8_t, 5>;
std::optional<MachineStatusBytes> ProbeMachineStatus(const motionlink::link::ConnectionTarget& target);
