// The rotary engraving test turn of the output page: the rotary axis, driven as the Y axis, turns once
// at the test speed, so that the operator sees whether the circle pulse fits the machine.
#pragma once

#include "MachineMove.h"

#include <optional>
#include <string>

enum class TestTurnResult {
    kTurned,
    kNoStatus,          // the controller's status could not be read, before the turn or while it ran
    kStopped,           // the operator stopped the status's reading: nothing moves
    kMachineBusy,       // a job is running or paused: nothing moves
    kOffMachine,        // the turn would take the Y axis beyond the machine's travel: nothing moves
    kControllerFailed,  // a call after the status failed: the operator sees the axis did not turn
    kTurnStopped,       // the operator stopped the turn's box: the move tells what the machine did
};

// Reads the machine status (its box, which the operator may stop), then, behind a box that says the
// rotary axis turns and has Stop: opens the program's connection, reads the Y axis precision
// (micrometres per pulse) and moves Y by circle pulse x precision x 0.001 mm relative to where it
// stands at the test speed, and waits while the machine runs the turn (MachineMove.h); each call only
// after the one before succeeded. The turn is a move of the Y axis like any other: one that would leave
// the machine's travel is refused before the speed or the move is sent. The connection is closed
// whenever it was opened. `move`, when given, receives how the move ended.
TestTurnResult RunRotaryTestTurn(double circlePulse, double testSpeedMmPerS, MoveRun* move = nullptr);

// What the page tells the operator: "Communication Error!" without a status, "Is Processing Or Pause!"
// while a job runs, the machine's travel for a turn beyond it, what a stop of the turn left; nothing
// otherwise.
std::optional<std::string> TestTurnMessage(TestTurnResult result, const MoveRun& move = {});
