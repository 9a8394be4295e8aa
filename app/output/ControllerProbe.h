// Probing many places for a controller at once, as the device search does: each probe greets on a
// connection of its own with a short deadline, so that a subnet of silent hosts costs about one deadline
// instead of 256 full ones, and the shared connection is never touched. The state line's look at the
// machine, by contrast, goes over the shared connection.
#pragma once

#include "ControllerConnection.h"
#include "SharedLink.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

// The open's status at each target, in the targets' order: 0 where a controller of the program's card
// version answered, kLinkPortHeldByAnotherProgram where another program holds the serial port. With
// `refusals`, also why each serial port was left alone or could not be opened, in the same order.
std::vector<std::uint16_t> ProbeControllers(const std::vector<motionlink::link::ConnectionTarget>& targets,
                                            std::vector<motionlink::link::PortRefusal>* refusals = nullptr);

// The machine's five status bytes, as Zint_GetMachineStauts gives them.
using MachineStatusBytes = std::array<std::uint8_t, 5>;

// The state line's look at the machine: over the program's one connection, opened for the look alone
// with the link's own deadline, so that a controller that answers slowly shows as there, and one shows as
// gone only when it would count as gone for a command; not made while a command holds the connection
// (LookAtMachineStatus). `stop` cuts it short for a command that comes meanwhile.
motionlink::link::MachineStatusLook LookAtMachine(const motionlink::link::ConnectionTarget& target,
                                                  std::stop_token stop);
