// How far the head may go, and whether a series of direct axis moves keeps it there. Every caller that
// moves the head with Zint_AxisMove asks this first, so that no typed, stored or computed distance sends
// it past the machine's ends.
//
// The controller counts the head's positions (Zint_GetAxisPrfPos) from the machine's zero, and each of
// X, Y and Z runs from 0 to its axis's range: a Z move is held to where it takes the head, as an X or Y
// move is, so that moves which each fit cannot add up past the end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "MotionlinkLink.h"

namespace motionlink {

// One direct move as Zint_AxisMove takes it: axis 1 X, 2 Y, 3 Z, 5 X and Y home; modes 0 and 1 go to
// the distance from the origin, 2 and 3 by the distance from where the head is.
struct AxisStep {
    std::uint32_t axis = kAxisX;
    double distanceMm = 0.0;
    std::uint32_t mode = 2;
};

// Where the head is, in mm from the machine's zero.
struct HeadPlace {
    double xMm = 0.0;
    double yMm = 0.0;
    double zMm = 0.0;
};

class MachineTravel {
  public:
    static constexpr std::size_t kAxes = 3;  // X, Y, Z
    // A target this close beyond an end still counts as on it: positions are whole micrometres, and a
    // frame computed to an edge may land a rounding error past it.
    static constexpr double kEdgeSlackMm = 0.0005;

    // The length of each axis in mm: X, Y, Z.
    explicit MachineTravel(const std::array<double, kAxes>& rangesMm) : ranges_(rangesMm) {}

    // The axis ranges the controller reports on the open connection. An axis whose range cannot be read
    // or is not a length keeps the fallback's.
    static MachineTravel Read(const MachineTravel& fallback);
    // The travel of axis ranges already read (nothing where an axis's could not be), taken as Read takes
    // them: for a caller that needs the ranges themselves too, so that nothing is asked twice.
    static MachineTravel FromRanges(const std::array<std::optional<double>, kAxes>& rangesMm,
                                    const MachineTravel& fallback);

    // The length of axis 1, 2 or 3.
    double RangeMm(std::uint32_t axis) const { return ranges_.at(axis - 1); }
    // The longest axis: no single move can be longer and stay on the machine.
    double LongestMm() const;

    // Whether the moves, made in turn from `head`, keep the head within the travel at every step. A move
    // on an axis the program does not move, of a distance that is no finite number, or in a mode the
    // controller does not know leaves it.
    bool Holds(const HeadPlace& head, std::span<const AxisStep> steps) const;

  private:
    bool HoldsX(double xMm) const;
    bool HoldsY(double yMm) const;
    bool HoldsZ(double zMm) const;

    std::array<double, kAxes> ranges_;
};

// The head's position on the open connection; nothing when it cannot be read.
std::optional<HeadPlace> ReadHeadPlace();

}  // namespace motionlink
