// How long a job takes on the emulated machine and how far it travels, from the commands as the machine
// reads them (MachineJobReader.h), timed as the program's preview times them, so that the work time the
// controller reports and the one the operator was shown agree: moves and cuts at the last speed the job
// set (100 mm/s before the first), a speed not above 0 taken as the idle speed, delays as given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace motionlink::emulator {

struct JobMeasure {
    double durationS = 0;
    double laserOnS = 0;
    double travelXMm = 0;
    double travelYMm = 0;
    double endXMm = 0;
    double endYMm = 0;
};

// Measures the job given as stored bytes (a job file's bytes).
JobMeasure MeasureJob(std::span<const std::uint8_t> storedBytes, double idleSpeedMmPerS);

}  // namespace motionlink::emulator
