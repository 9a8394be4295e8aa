// The process-control panel on a slow link, offscreen with its real boxes: while Start or Download waits
// on a controller that holds every answer for a second, the window keeps answering, every box up
// meanwhile has a stop button, and the machine is asked its travel and where its head stands once.
#include <gtest/gtest.h>

#include <QPushButton>

#include <algorithm>
#include <chrono>

#include "CadMgr.h"
#include "ConnectSetting.h"
#include "ControllerFixture.h"
#include "DialogControls.h"
#include "LanguageTexts.h"
#include "MachineReach.h"
#include "PanelTestSupport.h"
#include "ProcessCtrlDlg.h"
#include "ProgramFolder.h"
#include "Protocol.h"
#include "RecordingProcessCtrlUi.h"
#include "SendOutcome.h"
#include "SettingsGlobals.h"
#include "SettingsRecords.h"
#include "TestControllers.h"
#include "WidgetTestApplication.h"
#include "WindowWatch.h"
#include "WorkerDlg.h"

namespace {

namespace emulator = motionlink::emulator;
namespace link = motionlink::link;
using Dlg = CProcessCtrlDlg;
using motionlink::testing::InProcessEmulator;

using motionlink::testing::kWindowAnswersWithin;
// One reading of the travel, or of the head's place, asks each of the machine's three axes once.
constexpr int kOneReading = 3;

int AxisQuestions(InProcessEmulator& controller, std::size_t from, link::Command command,
                  link::ParamId param = link::ParamId{}) {
    const std::vector<emulator::JournalEntry> journal = controller.Server().Journal();
    return static_cast<int>(std::count_if(journal.begin() + static_cast<std::ptrdiff_t>(from), journal.end(),
                                          [&](const emulator::JournalEntry& entry) {
                                              return static_cast<link::Command>(entry.command) == command &&
                                                     (command != link::Command::kGetParam ||
                                                      (entry.Param() && entry.Param()->id == param));
                                          }));
}

class ProcessCtrlDlgSlowLinkTest : public platform::WidgetTest {
  protected:
    void SetUp() override {
        LanguageIndex = kLanguageEnglish;
        WriteDefaultTexts();
        joboutput::testing::ConnectToLoopback();
        motionlink::ForgetUnknownSendOutcome();
        ForgetMachineTravel();
        gProcessCtrlSettings = ProcessCtrlSettings{};
        gProcessCtrlSettings.pathOptimise = 0;
        // The letter's job from its bottom-left corner, at the head at the machine's zero.
        gGeneralSettings.laserHeadPosition = 6;
        gGeneralSettings.xMirror = 0;
        gGeneralSettings.yMirror = 0;
        gGeneralSettings.speedLimitOn = 0;
        theCadMgr.DeleteAll();
        theCadMgr.pageWidth = 1000.0;
        theCadMgr.pageHeight = 1000.0;
        ASSERT_EQ(theCadMgr.AddElement(joboutput::testing::LetterL().release()), 1);
        auto recording = std::make_unique<RecordingProcessCtrlUi>();
        ui_ = recording.get();
        ui_->documentName = "LETTER";
        dialog_ = std::make_unique<Dlg>(theCadMgr, nullptr, std::move(recording));
        runner_ = std::make_unique<WorkerDlgRunner>(dialog_.get());
        SetModalRunner(runner_.get());
    }
    void TearDown() override {
        SetModalRunner(nullptr);
        runner_.reset();
        dialog_.reset();
        theCadMgr.DeleteAll();
        gProcessCtrlSettings = ProcessCtrlSettings{};
        ForgetMachineTravel();
    }

    static emulator::EmulatorOptions HeldASecond() {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = platform::ProgramFile("kept");
        motionlink::testing::HoldEveryAnswer(options, motionlink::testing::kAnswerHeld);
        return options;
    }

    void Click(int id) { dialogkit::Find<QPushButton>(*dialog_, id)->click(); }

    RecordingProcessCtrlUi* ui_ = nullptr;
    std::unique_ptr<Dlg> dialog_;
    std::unique_ptr<WorkerDlgRunner> runner_;
};

// Start held the window for six seconds before its first box on a link whose answers came a second
// late (the connection, the travel and the status asked on the interface thread), showed a "Please
// wait" without a stop button, and asked the travel three times and the head's place twice.
TEST_F(ProcessCtrlDlgSlowLinkTest, StartOnASlowLinkHeldTheWindowAndAskedTheTravelThreeTimes) {
    InProcessEmulator controller(HeldASecond());
    const std::size_t from = controller.Server().Journal().size();
    const platform::WindowWatch watch = platform::WatchWindow([this] { Click(Dlg::kStartButton); });
    EXPECT_LT(watch.largestGap, kWindowAnswersWithin);
    EXPECT_GT(watch.boxesShown, 0);
    EXPECT_EQ(watch.boxesWithoutStop, std::vector<std::string>{});
    EXPECT_EQ(AxisQuestions(controller, from, link::Command::kGetParam, link::ParamId::kAxisRange),
              kOneReading);
    EXPECT_EQ(AxisQuestions(controller, from, link::Command::kGetAxisPosition), kOneReading);
    EXPECT_TRUE(ui_->ShownTexts().empty()) << ui_->ShownTexts().front();
    EXPECT_TRUE(std::filesystem::exists(platform::ProgramFile("kept") / "job-1.zint"));
}

// Download held the window six seconds before its first box, waited on a "Please wait" without a stop
// button, and held it again while it read the stored documents' names after its name box.
TEST_F(ProcessCtrlDlgSlowLinkTest, DownloadOnASlowLinkHeldTheWindowWhileItReadTheNames) {
    InProcessEmulator controller(HeldASecond());
    const std::size_t from = controller.Server().Journal().size();
    const platform::WindowWatch watch = platform::WatchWindow([this] { Click(Dlg::kDownloadButton); });
    EXPECT_LT(watch.largestGap, kWindowAnswersWithin);
    EXPECT_GT(watch.boxesShown, 0);
    EXPECT_EQ(watch.boxesWithoutStop, std::vector<std::string>{});
    EXPECT_EQ(AxisQuestions(controller, from, link::Command::kGetParam, link::ParamId::kAxisRange),
              kOneReading);
    EXPECT_EQ(ui_->ShownTexts(), std::vector<std::string>{"File download success!"});
    const auto documents = controller.Server().StateSnapshot().documents;
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].name, "LETTER");
}

}  // namespace
