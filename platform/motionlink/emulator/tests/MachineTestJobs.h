// Jobs for the tests that hold the program's own models of a job (its reach rule, its preview) against
// the emulated machine running it: random jobs of every command the writer has, with the header's
// choices and places near and past every end of the machine's travel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "JobExecution.h"

namespace motionlink::emulator::testing {

// A machine of the tests: X 700, Y 500, Z 100 and U 300 mm long.
inline constexpr std::array<double, kMachineAxes> kTestTravelMm = {700.0, 500.0, 100.0, 300.0};

// Where the job places its origin.
enum class JobPlacing { kHead, kMachineZero, kAbsolute, kAnchor };

struct RandomJobChoices {
    JobPlacing placing = JobPlacing::kHead;
    bool unknownAxes = true;  // now and then an axis or a mode no machine has
};

// A machine place on an axis `travelMm` long, in whole micrometres: now and then at one of its ends or a
// hair beside it, inside or past it, else anywhere on it or a little past its ends.
double PlaceNearEnds(std::mt19937& random, double travelMm);

// A head on the machine, now and then at an end of an axis, in whole micrometres.
AxisPlaces RandomHead(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm);

// The stored bytes of a random whole job for a machine of `travelMm` with the head at `headUm`: the
// header (reference point, feeding, rotary, frame, repeat, array direction), a speed and a power, and
// a body of moves, cuts, ramps, dots and axis moves of X, Y, Z and U in every mode, laser on and off.
// Places are drawn near the ends of the axes as seen from where the job starts, inside and past them.
std::vector<std::uint8_t> RandomJob(std::mt19937& random, const std::array<double, kMachineAxes>& travelMm,
                                    const AxisPlaces& headUm, const RandomJobChoices& choices);

// A maker of random jobs of the choices: RandomJob, or RandomFormatJob (FormatJob.h).
using RandomJobMaker = std::vector<std::uint8_t> (*)(std::mt19937& random,
                                                     const std::array<double, kMachineAxes>& travelMm,
                                                     const AxisPlaces& headUm,
                                                     const RandomJobChoices& choices);

// The header choices of a job written by hand, each as the writer's call takes it.
struct JobHeaderChoices {
    std::uint8_t reference = 0;  // 0 head, 2 machine zero
    std::uint32_t feedCount = 0;
    double feedMm = 0.0;
    bool rotary = false;
    std::optional<std::array<double, 4>> frame = std::nullopt;  // left, top, right, bottom
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;
    double pitchXMm = 0.0;
    double pitchYMm = 0.0;
    std::uint32_t directionX = 1;
    std::uint32_t directionY = 1;
};

// Writes the header of those choices, then a speed and a power, into the job being written.
void WriteJobHeader(const JobHeaderChoices& header);

// The stored bytes of the job that `body` writes through the job calls between the start of a job and
// its end; empty when a call fails.
std::vector<std::uint8_t> WrittenJob(const std::function<void()>& body);

}  // namespace motionlink::emulator::testing
