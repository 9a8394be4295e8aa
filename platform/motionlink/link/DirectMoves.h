// Direct axis moves that the machine runs while the caller's box waits on them: each goes once the
// machine has ended the one before, so that a stop pressed in the box finds at most one move running,
// and the machine is then told to stop it: a move already sent never runs on, laser on, after a stop.
// The frames run their sides through it, and the machine dialogs their single moves (jog, home, turn).
#pragma once

#include <cstddef>
#include <span>
#include <stop_token>

#include "MachineTravel.h"

namespace motionlink {

struct DirectMovesRun {
    enum class Ended {
        kDone,      // every move went and the machine has run them
        kRefused,   // the controller refused a move: that one never went
        kNoAnswer,  // a move went, then the machine could not be asked whether it had ended
        kStopped,   // the caller's stop ended the run
    };
    // What became of the stop request sent when the run ended early after moves had gone. None when no
    // move went, or the run was done.
    enum class StopRequest { kNone, kTaken, kFailed };

    Ended ended = Ended::kRefused;
    std::size_t movesSent = 0;
    StopRequest stopRequest = StopRequest::kNone;
};

// Sends the moves in turn on the open connection, waiting after each until the machine's status shows
// it idle again; the stop is looked at before each move, while the machine runs one and as it reports
// the last one ended. A run that ends early after a move went tells the machine to stop
// (Zint_StopProcess), whatever ended it.
DirectMovesRun RunDirectMoves(std::span<const AxisStep> moves, std::stop_token stop);

}  // namespace motionlink
