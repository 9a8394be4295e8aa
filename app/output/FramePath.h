// The path a frame run takes round the job's box, and the axis moves that run it: worked out without a
// controller, so that the process-control panel only has to send them.
#pragma once

#include "CadRect.h"
#include "MachineTravel.h"
#include "SDPoint.h"

#include <cstdint>
#include <vector>

// One relative move of a frame run: Zint_AxisMove(axis, distance, 0, 0, mode).
struct FrameMove {
    std::uint32_t axis;  // 1 X, 2 Y
    double distanceMm;
    std::uint32_t mode;  // 2 laser off, 3 laser on
    bool operator==(const FrameMove&) const = default;
};

// The frame a frame run goes round: the job's box with `blankMm` of blank on every side.
CCadRect FrameAroundBox(const CCadRect& box, double blankMm);

// The corners and edge midpoints of the frame that a frame run visits, by the laser-head position code
// (the point the job starts from): the path starts there, goes round the frame and ends there again.
// Codes above 8 give no path.
//
//   G0 -- G1 -- G2
//   |            |
//   G3    G4    G5      the centre code 4 starts from the top-left corner G0
//   |            |
//   G6 -- G7 -- G8
std::vector<SDPoint> FramePathPoints(const CCadRect& frame, std::uint16_t positionCode);
// The moves along the path (in job coordinates, relative to the head): to its first point with the
// laser off, along it with the laser on when `withLaser`, and back to where the head started with the
// laser off. X before Y; a zero distance is no move.
std::vector<FrameMove> FrameRunMoves(const std::vector<SDPoint>& path, std::uint32_t withLaser);
// The moves as the travel check takes them.
std::vector<motionlink::AxisStep> FrameAxisSteps(const std::vector<FrameMove>& moves);
