// The emulated machine running a job: where the head stands on each axis, how far the material has been
// fed, and the travel that holds the axes. Every command of the job is carried out as the controller
// carries it out, from where the head stands. A controller refuses a job that would leave its travel
// before it moves anything, so the whole run is made here first; the job starts only when it keeps every
// axis on the machine.
//
// How the machine runs a job:
// - The job's origin is the head's X and Y as the job starts when the job is placed from the head; the
//   machine's zero with absolute processing or when placed there; else the anchor point, which an
//   operator sets on the machine's panel (here: the place nearest the machine's zero from which the job
//   keeps off the near ends of X and Y).
// - The header's frame is the box each cell declares it reaches: its corners must lie on the travel.
// - The cell (the body of the job) runs columns x rows times, row after row, each laid from the origin
//   moved by its column and row times the pitch, towards the side the array direction gives; its
//   commands run in its coordinates, from its (0, 0). Z and U are not laid: each cell goes on from where
//   the one before left them.
// - With feeding, the whole job runs again after the material is fed; the head is not moved by a feed.
// - A move or cut of the body goes to its place counted from where the cell's body is laid; a ramp goes
//   there in ten steps, one for each tenth of its power change.
// - An axis move carries one axis by its distance (modes 2 and 3) or to it as a machine position
//   (modes 0 and 1); odd modes with the laser on. Z and U go by their distance from where they stand;
//   X and Y from where the body stands in the cell's coordinates (its last place, or the cell's (0, 0)
//   before any), and they carry the body with them: the later moves of the cell are counted from where
//   the axis move left the head. An axis move of an axis or in a mode this machine does not have
//   refuses the job.
// - Every place X, Y, Z and U stand at must lie within 0 to the axis's length; with rotary engraving Y
//   turns the work piece and has no ends. A machine whose U length is no positive number has no U.
// - The run is measured as it goes (JobMeasure.h): its time, light time and travel are those of the
//   steps the head makes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "JobMeasure.h"

namespace motionlink::emulator {

inline constexpr std::size_t kMachineAxes = 4;  // X, Y, Z, U

// Where each axis stands, micrometres from the machine's zero: X, Y, Z, U.
using AxisPlaces = std::array<std::int64_t, kMachineAxes>;

// The most cells (columns x rows x feed runs) this machine runs of one job; a job that asks for more is
// refused as a controller refuses a repeat it cannot count.
inline constexpr std::int64_t kMostCellRuns = std::int64_t{1} << 20;

// One step of the head's path: where the head stands after it (mm from the machine's zero), whether the
// laser was on on the way there, and how far the material had been fed under it.
struct HeadStep {
    enum class Kind : std::uint8_t {
        kBody,  // a move, a cut or a tenth of a ramp of the job's body
        kAxis,  // an axis move
        kFeed,  // the material fed; the head stays
    };
    Kind kind = Kind::kBody;
    std::array<double, kMachineAxes> placeMm{};
    bool laserOn = false;
    double fedMm = 0.0;
};

struct JobExecution {
    bool withinTravel = false;  // false: the job is refused, and nothing moved
    AxisPlaces endUm{};         // where the head stands after the job; where it stood when refused
    std::array<std::int64_t, 2> originUm{};  // the job's (0, 0) on the machine, X and Y
    std::vector<HeadStep> path;              // every step, when asked for; up to the refusing one
    JobMeasure measure;                      // of the steps made
};

// Runs the job (stored bytes, up to its end command) on a machine whose axes are `travelMm` long, from
// the head at `headUm`; a speed not above 0 in the job is the machine's idle speed.
JobExecution ExecuteJob(std::span<const std::uint8_t> storedBytes,
                        const std::array<double, kMachineAxes>& travelMm, const AxisPlaces& headUm,
                        bool keepPath, double idleSpeedMmPerS = kStartSpeedMmPerS);

// The measure of the job run from the machine's zero on a machine without ends, wherever the head
// stands: the work time the controller works out for a stored job. Of a job that asks for more cells
// than the machine runs, the cells up to that many count.
JobMeasure MeasureJob(std::span<const std::uint8_t> storedBytes, double idleSpeedMmPerS);

}  // namespace motionlink::emulator
