// A direct move waited out on the controller: against a scripted controller that reports itself working
// for a while after the move, the wait lasts while it works; a stop before the move sends nothing, and a
// stop after it sends the machine its stop request at once, whether the machine takes it or not; a
// refused move and a machine gone silent after the move are told apart.
#include "MachineMove.h"
#include "Motionlink.h"
#include "Payload.h"
#include "TransferTestSupport.h"

#include <atomic>
#include <limits>
#include <stop_token>

namespace machine::testing {
namespace {

namespace link = motionlink::link;
using motionlink::testing::ScriptedController;

constexpr int kWorksForEver = std::numeric_limits<int>::max();

// How the scripted controller answers.
struct MoveScript {
    int workingLooks = 0;  // status questions answered "working" before "idle"
    std::uint16_t stopAnswer = 0;
    int stopAfterLooks = 0;  // the operator's stop, pressed as that many status questions are answered
    std::uint16_t moveAnswer = 0;
    std::uint16_t statusAnswer = 0;  // non-zero: every status question is refused
};

// A controller that takes the move (or answers it with `moveAnswer`), then says it works for
// `workingLooks` status questions before it says it is idle; it answers the stop request with
// `stopAnswer`. `stopAfterLooks`, when given, has the operator press Stop as the controller answers that
// many status questions: the box's stop, at a moment the move is known to have gone.
class MovingController {
  public:
    MovingController(const MoveScript& script, std::stop_source& stop)
        : controller_(
              [=, &stop, this](const link::Frame& request) { return Answer(request, script, stop); }) {
        motionlink::testing::UseControllerPort(controller_.Port());
    }
    int StatusLooks() const { return looks_; }
    int Moves() const { return moves_; }
    int StopRequests() const { return stops_; }

  private:
    std::optional<link::Frame> Answer(const link::Frame& request, const MoveScript& script,
                                      std::stop_source& stop) {
        switch (static_cast<link::Command>(request.command)) {
            case link::Command::kHello:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::string("B")));
            case link::Command::kAxisMove:
                ++moves_;
                return ScriptedController::AnswerTo(request, script.moveAnswer);
            case link::Command::kGetMachineStatus: {
                const int look = ++looks_;
                if (look == script.stopAfterLooks) {
                    stop.request_stop();
                }
                const std::uint8_t working = look <= script.workingLooks ? 1 : 0;
                return ScriptedController::AnswerTo(request, script.statusAnswer, {working, 0, 0, 0, 0});
            }
            case link::Command::kStop:
                ++stops_;
                return ScriptedController::AnswerTo(request, script.stopAnswer);
            case link::Command::kGetAxisPosition:
                return ScriptedController::AnswerTo(request, 0, link::Pack(std::int32_t{12345}));
            default:
                return ScriptedController::AnswerTo(request, 0);
        }
    }

    std::atomic<int> looks_{0};
    std::atomic<int> moves_{0};
    std::atomic<int> stops_{0};
    ScriptedController controller_;
};

class MachineMoveTest : public TransferFixture {};

// A refused move never went: nothing is asked of the machine after it. A machine that answers no status
// question after the move went is asked twice, then told to stop, since the move may still run.
TEST_F(MachineMoveTest, TheWaitLastsWhileTheMachineWorksAndAMoveThatWentIsStoppedWhenTheWaitEndsEarly) {
    struct Case {
        const char* name;
        MoveScript script;
        bool stopBefore;  // the stop was pressed before the move could go
        MoveEnd ended;
        int moves;
        int looks;  // status questions asked
        int stopRequests;
    };
    const Case cases[] = {
        {"the machine works three looks, then has ended", {3}, false, MoveEnd::kMoved, 1, 4, 0},
        {"stopped before the move", {kWorksForEver}, true, MoveEnd::kNotSent, 0, 0, 0},
        {"stopped while the machine works, which takes the stop", {kWorksForEver, 0, 2}, false,
         MoveEnd::kStopTaken, 1, 2, 1},
        {"stopped while the machine works, which refuses the stop", {kWorksForEver, 1, 2}, false,
         MoveEnd::kStopRefused, 1, 2, 1},
        {"stopped as the machine says it has ended", {1, 0, 2}, false, MoveEnd::kStopTaken, 1, 2, 1},
        {"the move refused", {kWorksForEver, 0, 0, 1}, false, MoveEnd::kRefused, 1, 0, 0},
        {"no status answered after the move", {kWorksForEver, 0, 0, 0, 1}, false, MoveEnd::kNoAnswer, 1, 2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::stop_source stop;
        MovingController controller(c.script, stop);
        if (c.stopBefore) {
            stop.request_stop();
        }
        ASSERT_EQ(ConnectSetting.Open(), 0);
        int prepared = 0;
        const MoveRun run = SendMoveAndWait(
            {kAxisX, 10.0, 2},
            [&prepared] {
                ++prepared;
                return true;
            },
            stop.get_token());
        ConnectSetting.Close();
        EXPECT_EQ(run.ended, c.ended);
        EXPECT_EQ(prepared, c.stopBefore ? 0 : 1);
        EXPECT_EQ(controller.Moves(), c.moves);
        EXPECT_EQ(controller.StatusLooks(), c.looks);
        EXPECT_EQ(controller.StopRequests(), c.stopRequests);
        EXPECT_EQ(run.headAfterStop.has_value(), c.ended == MoveEnd::kStopTaken);
        if (run.headAfterStop) {
            EXPECT_EQ(StoppedMoveText(run),
                      "Stopped: the machine took the stop request and ended the move. The head stands at "
                      "X=12.345 mm, Y=12.345 mm, Z=12.345 mm.");
        }
    }
}

}  // namespace
}  // namespace machine::testing
