// The panel's frame run stopped while the machine cuts a side: the box's Stop tells the machine to stop,
// so that no side runs on with the laser on, and the words say what the machine did.
#include "ControllerFixture.h"
#include "JobTestSupport.h"
#include "Motionlink.h"
#include "PanelTestSupport.h"
#include "ProcessCtrl.h"
#include "Protocol.h"
#include "RecordingProcessCtrlUi.h"
#include "TestControllers.h"
#include "WorkerTask.h"

#include <chrono>
#include <functional>
#include <thread>

namespace joboutput::testing {
namespace {

namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using motionlink::testing::InProcessEmulator;

// Runs each box as the program's window does, its worker on a thread of its own; in the frame's box it
// presses Stop once the machine reports that it cuts (after `beforeStop`, when given).
class StopWhileCutting final : public ModalRunner {
  public:
    explicit StopWhileCutting(InProcessEmulator& controller) : controller_(controller) {
        SetModalRunner(this);
    }
    ~StopWhileCutting() override { SetModalRunner(nullptr); }
    StopWhileCutting(const StopWhileCutting&) = delete;
    StopWhileCutting& operator=(const StopWhileCutting&) = delete;

    int Run(WorkerTask& task) override {
        task.Start();
        if (task.Layout().waitText == GetLangText("WaitText", "Frame")) {
            // The give-up only ends a run whose cut never came; the cut side lasts far longer.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (task.threadHandle && !controller_.Server().Motion().laserOn &&
                   std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            sawTheCut = controller_.Server().Motion().laserOn;
            if (beforeStop) {
                beforeStop();
            }
            task.RequestStop();
        }
        task.Join();
        return task.Result();
    }

    std::function<void()> beforeStop;
    bool sawTheCut = false;

  private:
    InProcessEmulator& controller_;
};

std::size_t Count(const std::vector<emulator::JournalEntry>& journal, link::Command command) {
    return static_cast<std::size_t>(std::count_if(
        journal.begin(), journal.end(),
        [command](const auto& entry) { return entry.command == static_cast<std::uint16_t>(command); }));
}

std::int32_t HeadYUm() {
    std::int32_t y = -1;
    EXPECT_EQ(ConnectSetting.Open(), 0);
    EXPECT_EQ(Zint_GetAxisPrfPos(2, &y), 0);
    ConnectSetting.Close();
    return y;
}

class PanelFrameTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        theCadMgr.pageWidth = 1000.0;
        theCadMgr.pageHeight = 1000.0;
        // The job's origin at the letter's bottom-left corner, where the head stands at the machine's
        // zero: the cut frame's first move is its first side, 20 mm up with the laser on.
        gGeneralSettings.laserHeadPosition = 6;
        Add(LetterL());
        ui_.frameSettings = gProcessCtrlSettings;
        ui_.frameSettings->cutFrameSpeedMmPerS = 0.2;  // 100 s for the side
        ui_.frameSettings->cutFrameMaxPowerPercent = 100.0;
        ui_.frameSettings->cutFrameBlankMm = 0.0;
    }
    void TearDown() override {
        ForgetMachineTravel();
        JobFixture::TearDown();
    }

    RecordingProcessCtrlUi ui_;
    ProcessCtrl panel_{theCadMgr, ui_};
};

// Stop during a cut side ended the frame's further moves, but the side already sent ran to its end with
// the laser on: no stop request went to the machine, and the words said the moves run. The machine is
// told to stop now: the side ends where the head is, the laser off, and the words say so.
TEST_F(PanelFrameTest, StopDuringACutSideStopsTheMachineWithTheLaserOff) {
    InProcessEmulator controller(InProcessEmulator::MovesTakingTime());
    StopWhileCutting runner(controller);
    panel_.CutScale();
    ASSERT_TRUE(runner.sawTheCut);
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    EXPECT_EQ(Count(journal, link::Command::kStop), 1u);
    EXPECT_EQ(Count(journal, link::Command::kAxisMove), 1u);  // the side it cut, and nothing after it
    EXPECT_FALSE(controller.Server().Motion().moving);
    EXPECT_FALSE(controller.Server().Motion().laserOn);
    const std::int32_t y = HeadYUm();
    EXPECT_LT(y, 20000);  // short of the side's end, and it stays there
    EXPECT_EQ(HeadYUm(), y);
    EXPECT_EQ(ui_.ShownTexts(), std::vector<std::string>{GetLangText("OutputMsg", "FramePartStopped")});
    EXPECT_EQ(panel_.machineState, RunState::kStopped);
}

// When the machine does not take the stop request, the operator is not told that it stopped: the words
// say that the side may run on with the laser on, and send the operator to the panel's or the machine's
// own Stop.
TEST_F(PanelFrameTest, AStopRequestTheMachineDidNotTakeSendsTheOperatorToTheOtherStops) {
    const std::string failed = GetLangText("OutputMsg", "FrameStopFailed");
    ASSERT_NE(failed.find("Press Stop on the panel or on the machine"), std::string::npos);
    struct Case {
        const char* name;
        bool garbled;         // the stop request reaches the controller garbled, and is not carried out
        bool controllerGone;  // the controller is gone before Stop is pressed
    };
    for (const Case c :
         {Case{"a garbled stop request", true, false}, Case{"the controller gone", false, true}}) {
        InProcessEmulator controller(InProcessEmulator::MovesTakingTime(c.garbled));
        StopWhileCutting runner(controller);
        if (c.controllerGone) {
            runner.beforeStop = [&controller] { controller.Server().Stop(); };
        }
        ui_.messages.Clear();
        panel_.CutScale();
        ASSERT_TRUE(runner.sawTheCut) << c.name;
        ASSERT_EQ(ui_.ShownTexts().size(), 1u) << c.name;
        const std::string told = ui_.ShownTexts()[0];
        EXPECT_EQ(told.substr(told.size() - std::min(told.size(), failed.size())), failed) << c.name;
        EXPECT_EQ(panel_.machineState, RunState::kLost) << c.name;
        if (c.garbled) {
            EXPECT_EQ(told, failed);
            // What the words warn of: the machine cuts on.
            EXPECT_TRUE(controller.Server().Motion().laserOn);
        }
    }
}

}  // namespace
}  // namespace joboutput::testing
