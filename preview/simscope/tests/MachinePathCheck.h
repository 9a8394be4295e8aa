// The check that the preview shows what the machine does: a job file run by the emulated machine and
// walked by the preview gives one path, the head's places on the material in job coordinates.
#pragma once

#include <filesystem>
#include <vector>

#include "CornerCode.h"
#include "JobExecution.h"
#include "PreviewJob.h"

namespace simscope::testing {

struct PathPoint {
    bool cut = false;
    double x = 0.0;
    double y = 0.0;
};

// The moves and cuts the preview draws, in order and not mirrored. The preview draws in two axes, so a
// step that stays where the one before ended shows nothing and is left out.
std::vector<PathPoint> PreviewPath(const std::filesystem::path& jobFile, Corner corner);
std::vector<PathPoint> PreviewPath(const PreviewJob& preview);

// The head's path on the material: its places less the job's origin, moved along Y by the material fed
// so far, to the side the preview's corner gives the fed material; steps that stay put left out.
std::vector<PathPoint> MachinePath(const motionlink::emulator::JobExecution& run, Corner corner);

// How far the machine's head goes, X and Y, with the laser on and off, from the job's origin where the
// preview starts: its own steps on the machine, where a feed moves the material and not the head.
struct HeadLengths {
    double workMm = 0.0;
    double travelMm = 0.0;
};
HeadLengths MachineHeadLengths(const motionlink::emulator::JobExecution& run);

// Runs the job on a machine of the tests from the head at `headUm` and expects the machine to take it,
// the preview to draw the head's path, the preview's work and travel lengths to be the head's, and its
// total and light times to be the machine's measure of the run.
void ExpectThePreviewFollowsTheMachine(const std::filesystem::path& jobFile,
                                       const motionlink::emulator::AxisPlaces& headUm, Corner corner);

}  // namespace simscope::testing
