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

// The machine's status, asked a second time before the machine counts as silent: one answer lost on
// the link does not end a move that the machine runs.
bool ReadStatus(std::array<std::uint8_t, 5>& status) {
    return Zint_GetMachineStauts(status.data()) == 0 || Zint_GetMachineStauts(status.data()) == 0;
}

// Waits until the machine's status shows it idle; a stop wakes the wait at once. A stop seen at any
// point, even as the machine says the move has ended, is the operator's stop: the run ends there.
Followed FollowToEnd(std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any woken;
    for (;;) {
        std::array<std::uint8_t, 5> status{};
        const bool answered = ReadStatus(status);
        if (stop.stop_requested()) {
            return Followed::kStopped;
        }
        if (!answered) {
            return Followed::kNoAnswer;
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
            return DirectMovesRun::Ended::kRefused;
        }
        ++movesSent;
        switch (FollowToEnd(stop)) {
            case Followed::kEnded:
                break;
            case Followed::kNoAnswer:
                return DirectMovesRun::Ended::kNoAnswer;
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
