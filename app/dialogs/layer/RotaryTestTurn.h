// The rotary engraving test turn of the output page: the rotary axis, driven as the Y axis, turns once
// at the test speed, so that the operator sees whether the circle pulse fits the machine.
#pragma once

#include <optional>

#include "FormProblem.h"

enum class TestTurnResult {
    kTurned,
    kNoStatus,          // the controller's status could not be read
    kMachineBusy,       // a job is running or paused: nothing moves
    kControllerFailed,  // a call after the status failed: the operator sees the axis did not turn
};

// Reads the machine status (the "Please wait" box), then opens the program's connection, sets the test
// speed, reads the Y axis precision (micrometres per pulse) and moves Y by circle pulse x precision
// x 0.001 mm relative to where it stands; each call only after the one before succeeded. The connection
// is closed whenever it was opened.
TestTurnResult RunRotaryTestTurn(double circlePulse, double testSpeedMmPerS);

// What the page tells the operator: "Communication Error!" without a status, "Is Processing Or Pause!"
// while a job runs; nothing otherwise.
std::optional<dialogkit::TextKey> TestTurnMessage(TestTurnResult result);
