// The machine-status box: OK with the controller's status bytes, Cancel when the controller cannot be
// read, and a second read when the first one fails.
#include "ControllerFixture.h"
#include "MachineStatusDlg.h"
#include "MessageSink.h"
#include "Motionlink.h"
#include "Payload.h"
#include "Progress.h"
#include "TestJobs.h"

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using motionlink::testing::NoController;
using motionlink::testing::ScriptedController;
using Status = std::array<std::uint8_t, 5>;

class MachineStatusDlgTest : public ControllerFixture {};

TEST_F(MachineStatusDlgTest, IdleControllerGivesOkWithZeroBytes) {
    InProcessEmulator controller;
    CMachineStatusDlg dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kResultOk);
    EXPECT_EQ(dialog.status, Status{});
    EXPECT_EQ(WaitText.Get(), "Asking the machine whether it is idle,Please wait...");
}

TEST_F(MachineStatusDlgTest, RunningJobShowsInByteZero) {
    InProcessEmulator controller;
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);  // minutes of cutting
    Zint_Close();
    CMachineStatusDlg dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kResultOk);
    EXPECT_NE(dialog.status[0], 0);
    EXPECT_EQ(dialog.status[1], 0);
}

TEST_F(MachineStatusDlgTest, UnreachableControllerGivesCancelAndZeroBytes) {
    NoController nobody;
    motionlink::testing::UseControllerPort(nobody.Port());
    ConnectSetting.defaultAddress = {127, 83, 91, 7};
    CMachineStatusDlg dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kResultCancel);
    EXPECT_EQ(dialog.status, Status{});
}

// A controller that refuses the first status request and answers the ones after it.
TEST_F(MachineStatusDlgTest, FailedFirstReadIsReadOnceMore) {
    std::mutex lock;
    std::set<std::uint16_t> statusRequests;
    ScriptedController controller([&](const motionlink::link::Frame& request) {
        using motionlink::link::Command;
        if (request.command != static_cast<std::uint16_t>(Command::kGetMachineStatus)) {
            return std::optional(
                ScriptedController::AnswerTo(request, 0, motionlink::link::Pack(std::string("B"))));
        }
        std::lock_guard guard(lock);
        statusRequests.insert(request.sequence);
        return std::optional(statusRequests.size() == 1
                                 ? ScriptedController::AnswerTo(request, motionlink::kLinkRefused)
                                 : ScriptedController::AnswerTo(request, 0, {1, 1, 0, 0, 0}));
    });
    motionlink::testing::UseControllerPort(controller.Port());
    CMachineStatusDlg dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kResultOk);
    EXPECT_EQ(dialog.status, (Status{1, 1, 0, 0, 0}));
    std::lock_guard guard(lock);
    EXPECT_EQ(statusRequests.size(), 2u);
}

// Presses the box's stop button as soon as the controller has taken the box's first request; the
// controller holds its answers, so the box still waits for that answer then.
class StopAtFirstRequest final : public ModalRunner {
  public:
    explicit StopAtFirstRequest(InProcessEmulator& controller) : controller_(controller) {
        SetModalRunner(this);
    }
    ~StopAtFirstRequest() override { SetModalRunner(nullptr); }
    StopAtFirstRequest(const StopAtFirstRequest&) = delete;
    StopAtFirstRequest& operator=(const StopAtFirstRequest&) = delete;

    int Run(WorkerTask& task) override {
        layout = task.Layout();
        const std::size_t before = controller_.Server().Journal().size();
        task.Start();
        while (task.threadHandle && controller_.Server().Journal().size() == before) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        task.RequestStop();
        task.Join();
        return task.Result();
    }

    WorkerBoxLayout layout;

  private:
    InProcessEmulator& controller_;
};

// The box said "Please wait" with nothing to press while a slow controller kept it waiting. It says what
// it asks and has a stop button, and a stop ends it with Cancel as stopped, read or not, so that no caller
// tells a communication error that did not happen.
TEST_F(MachineStatusDlgTest, PleaseWaitCouldOnlyBeWaitedOutOnASlowController) {
    motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
    motionlink::testing::HoldEveryAnswer(options, motionlink::testing::kAnswerHeld);
    InProcessEmulator controller(options);
    StopAtFirstRequest runner(controller);
    CMachineStatusDlg dialog;
    EXPECT_EQ(dialog.DoModal(), platform::kResultCancel);
    EXPECT_TRUE(dialog.Stopped());
    EXPECT_NE(runner.layout.stopButtonId, 0);
    EXPECT_EQ(runner.layout.waitText, "Asking the machine whether it is idle,Please wait...");
}

}  // namespace
}  // namespace joboutput::testing
