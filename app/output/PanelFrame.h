// The process-control panel's frame run round the output's box: the path worked out on the interface
// thread, then sent as direct moves behind a box with Stop that waits while the machine runs them. A
// Stop there tells the machine to stop the move it runs, so that no side goes on cutting after it, and
// the words say what the machine did.
#pragma once

#include "CadRect.h"
#include "MachineAnswers.h"

#include <cstdint>
#include <string>

// What the panel tells and learns after a frame run.
struct PanelFrameOutcome {
    std::string text;             // what the operator is told; empty when the frame went round
    bool connectionLost = false;  // the controller did not answer, nor took a stop request
    bool machineStopped = false;  // the machine took the stop request of a stopped frame
};

// Runs the frame round `dataBox` (the output's box in drawing millimetres) with the stored frame
// settings, the laser on along the frame when `withLaser`; `answers` holds what the command learnt of
// the machine, and the run asks what it lacks.
PanelFrameOutcome RunPanelFrame(const CCadRect& dataBox, std::uint32_t withLaser, MachineAnswers& answers);
