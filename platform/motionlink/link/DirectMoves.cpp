// Direct moves followed to their end, and stopped on the machine when the caller stops.
#include "DirectMoves.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace motionlink {

namespace {

// How often the machine is asked whether it still runs a move: short beside any move a person waits
// on, long beside a request on the link.
constexpr std::chrono::milliseconds kFollowInterval{20};

enum class Followed { kEnded, kNoAnswer, kStopped };

// Waits until the machine's status shows it idle; a stop wakes the wait at once.
Followed FollowToEnd(std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any woken;
    for (;;) {
        std::array<std::uint8_t, 5> status{};
        if (Zint_GetMachineStauts(status.data()) != 0) {
            // A stop pressed while the machine went silent is still the operator's stop.
            return stop.stop_requested() ? Followed::kStopped : Followed::kNoAnswer;
        }
        if (status[0] == 0) {
            return Followed::kEnded;
        }
        std::unique_lock lock(mutex);
        woken.wait_for(lock, stop, kFollowInterval, [] { return false; });
        if (stop.stop_requested()) {
            return Followed::kStopped;
        }
    }
}

DirectMovesRun::Ended SendAndFollow(std::span<const AxisStep> moves, std::stop_token stop,
                                    std::size_t& movesSent) {
    for (const AxisStep& move : moves) {
        if (stop.stop_requested()) {
            return DirectMovesRun::Ended::kStopped;
        }
        if (Zint_AxisMove(move.axis, move.distanceMm, 0, 0, move.mode) != 0) {
            return DirectMovesRun::Ended::kFailed;
        }
        ++movesSent;
        switch (FollowToEnd(stop)) {
            case Followed::kEnded:
                break;
            case Followed::kNoAnswer:
                return DirectMovesRun::Ended::kFailed;
            case Followed::kStopped:
                return DirectMovesRun::Ended::kStopped;
        }
    }
    return DirectMovesRun::Ended::kDone;
}

}  // namespace

DirectMovesRun RunDirectMoves(std::span<const AxisStep> moves, std::stop_token stop) {
    DirectMovesRun run;
    run.ended = SendAndFollow(moves, stop, run.movesSent);
    if (run.ended != DirectMovesRun::Ended::kDone && run.movesSent > 0) {
        run.stopRequest = Zint_StopProcess() == 0 ? DirectMovesRun::StopRequest::kTaken
                                                  : DirectMovesRun::StopRequest::kFailed;
    }
    return run;
}

}  // namespace motionlink
