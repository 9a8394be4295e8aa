// A direct move of the machine's axes sent from a step box's worker and waited out there: the box stays
// while the machine runs the move, and its stop, once the move went, sends the machine its stop request
// so that the move does not run on. The axis test page's jog and home and the rotary test turn share it;
// the frames' runs of several moves share what lies beneath it (DirectMoves.h).
#pragma once

#include "MachineTravel.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

// How a move behind its box ended.
enum class MoveEnd {
    kMoved,        // the machine took the move and ended it
    kNotSent,      // the operator stopped before the move went: nothing moved
    kStopTaken,    // a stop after the move went: the machine took its stop request
    kStopRefused,  // a stop after the move went: the stop request was refused or unanswered
    kRefused,      // the controller refused the move, its speed or its power: nothing moved
    kNoAnswer,     // the move went, then the machine could not be asked whether it had ended
};

struct MoveRun {
    MoveEnd ended = MoveEnd::kRefused;
    // Where the head stood once the machine took the stop request, when it could be read.
    std::optional<motionlink::HeadPlace> headAfterStop;
};

// On the open connection: `prepare` (speed and power; false when refused), then the move run as a
// direct move (DirectMoves.h), which follows the machine's status while it works. A stop before the move
// went sends nothing more; a stop seen at any point after it, and a machine that went silent after it,
// send Zint_StopProcess at once; once the machine took a stop, the head's place is read. On a step box's
// worker.
MoveRun SendMoveAndWait(const motionlink::AxisStep& move, const std::function<bool()>& prepare,
                        std::stop_token stop);

// What the page tells of a move that a stop ended or held back; nothing for the other ends, which each
// command tells in its own words.
std::optional<std::string> StoppedMoveText(const MoveRun& run);
