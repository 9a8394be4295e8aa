// What the output panel does on the machine besides sending jobs: pausing, resuming and stopping the
// job that runs, and running or cutting along the plate's frame. Each opens the controller through
// the link and leaves it closed on every path.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "CommitGate.h"
#include "LgpGeometry.h"
#include "MotionlinkLink.h"

namespace dotplate {

class CLgpLink;
struct LgpFrameSettings;

enum class LgpControlResult {
    kDone,
    kCommunicationError,  // the controller could not be opened
    kFailed,              // it refused the call, or a frame step failed
    kOffMachine,          // the frame would take the head beyond the machine's travel; nothing moved
    kNotSent,             // the operator stopped before the request (or the frame's first move) went
    kStoppedPartWay,      // the operator stopped the frame after moves went, and the machine took the stop
    kStopFailed,          // the frame ended after moves went, and the machine did not take the stop
};

// Pauses the running job, or resumes it when the machine reports it paused. The request goes through
// `gate` (CommitGate.h): a stop before it holds it back (kNotSent); once it went, it is waited for, and
// the gate tells a stop that came too late.
LgpControlResult PauseOrResume(CLgpLink& link, bool paused, platform::CommitGate& gate);
LgpControlResult StopProcessing(CLgpLink& link, platform::CommitGate& gate);

// One relative axis move: axis 1 is X, 2 is Y; mode 2 moves with the laser off, 3 cuts.
struct LgpAxisMove {
    std::uint32_t axis = kAxisX;
    double distanceMm = 0.0;
    std::uint32_t mode = 2;
    bool operator==(const LgpAxisMove&) const = default;
};
inline constexpr std::uint32_t kMoveLaserOff = 2;
inline constexpr std::uint32_t kMoveLaserOn = 3;

// The frame run from the head's position: to the first corner of the frame with the laser off, once
// round the frame (cutting with `cut`), and back. The frame is the plate box grown by the blank on
// every side, placed as a job of that box is placed; moves of length 0 are left out.
std::vector<LgpAxisMove> FrameMoves(const LgpBox& plate, double blankMm, std::uint16_t originCorner,
                                    std::uint16_t headPosition, bool cut);

// Runs the frame on the machine at the frame settings' speed and powers, once the controller's axis
// ranges and the head's place show that every move keeps the head on the machine. Each move goes once
// the machine has ended the one before; a stop is looked at before each move and while one runs, and a
// frame that ends early after a move went tells the machine to stop it (DirectMoves.h).
LgpControlResult RunFrame(CLgpLink& link, const LgpBox& plate, const LgpFrameSettings& settings,
                          std::uint16_t originCorner, std::uint16_t headPosition, bool cut,
                          std::stop_token stop = {});

}  // namespace dotplate
