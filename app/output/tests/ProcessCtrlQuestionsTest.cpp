// Start asks the operator about curves cut resized in place of their kerf after it has read where the
// head stands and whether the machine is idle, and the operator may take as long as they like to answer:
// what the machine told before the question must not decide where the job runs after it.
#include "ControllerFixture.h"
#include "JobTestSupport.h"
#include "MachineReach.h"
#include "Motionlink.h"
#include "PanelTestSupport.h"
#include "ProcessCtrl.h"
#include "Protocol.h"
#include "RecordingProcessCtrlUi.h"
#include "SendOutcome.h"
#include "TestJobs.h"

#include <functional>
#include <utility>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
namespace emulator = motionlink::emulator;
using Texts = std::vector<std::string>;

// The panel's window with an operator who takes their time over the first question: `meanwhile` runs
// while it waits, as a head jogged at the machine's keypad or a job started there would.
class SlowOperator final : public ProcessCtrlUi, public platform::MessageSink {
  public:
    platform::MessageSink& Messages() override { return *this; }
    bool EditFrameSettings(ProcessCtrlSettings& settings, std::uint32_t withLaser) override {
        return recorded.EditFrameSettings(settings, withLaser);
    }
    std::optional<std::string> ChooseJobFileToSave() override { return recorded.ChooseJobFileToSave(); }
    std::optional<std::string> ChooseJobFileToSend() override { return recorded.ChooseJobFileToSend(); }
    std::optional<std::string> AskDocumentName(const std::string& proposed) override {
        return recorded.AskDocumentName(proposed);
    }
    void ChooseConnection() override { recorded.ChooseConnection(); }

    void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        recorded.messages.PostMessage(message, wParam, lParam);
    }
    int ShowMessageBox(std::string_view text, std::string_view caption, std::uint32_t style) override {
        if ((style & platform::kYesNo) != 0 && meanwhile) {
            std::exchange(meanwhile, {})();
        }
        return recorded.messages.ShowMessageBox(text, caption, style);
    }

    RecordingProcessCtrlUi recorded;
    std::function<void()> meanwhile;
};

class ProcessCtrlQuestionsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        motionlink::ForgetUnknownSendOutcome();
        theCadMgr.pageWidth = 1000.0;
        theCadMgr.pageHeight = 1000.0;
        // The job's origin at the bottom-left of its box: it runs up and right of the head.
        gGeneralSettings.laserHeadPosition = 6;
        // A figure of eight cut with a kerf has no offset contour, so Start asks before it sends:
        //
        //   (0,10) *   * (10,10)
        //          | X |
        //   (0,0)  *   * (10,0)
        CCadCurve* eight = Add(Polyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, true));
        VectorLayerParams& params = VectorLayerOf(eight).vectorParams;
        params.COM_WorkType = VectorLayerParams::kCut;
        params.Cut_EnSew = 1;
        params.Cut_SewWidth = 0.3;
        operator_.recorded.messages.ScriptAnswers({platform::kResultYes});
    }
    void TearDown() override {
        ForgetMachineTravel();
        JobFixture::TearDown();
    }

    static emulator::EmulatorOptions Options() {
        emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.keepJobsFolder = platform::ProgramFile("kept");
        return options;
    }
    Texts Shown() const { return operator_.recorded.ShownTexts(); }
    static std::string KerfQuestion() {
        return GetLangText("OutputMsg", "KerfResized") + "\n" + GetLangText("OutputMsg", "KerfCrossing") +
               " 1\n" + GetLangText("OutputMsg", "KerfGoOn");
    }

    SlowOperator operator_;
    ProcessCtrl panel_{theCadMgr, operator_};
};

// Where the head was jogged while the kerf question waited, and what Start then did.
struct JoggedCase {
    const char* name;
    double xMm;
    double yMm;
    bool sent;
};

// The head's place was read in the check box before the kerf question, and the send judged the job by
// that place however long the question waited: a head jogged to the machine's far corner meanwhile
// had the job sent to run past the travel. The job is now held to where the head stands once the
// operator has answered, before any byte of it goes.
TEST_F(ProcessCtrlQuestionsTest, AHeadJoggedWhileTheKerfQuestionWaitedIsWhereTheJobIsJudged) {
    const JoggedCase cases[] = {
        {"to the far corner, where the job leaves the travel", 595.0, 395.0, false},
        {"elsewhere on the machine, where the job still fits", 300.0, 200.0, true},
    };
    int machines = 0;
    for (const JoggedCase& c : cases) {
        emulator::EmulatorOptions options = Options();
        const std::string machine = "jogged-" + std::to_string(++machines);
        options.controller.stateFolder /= machine;
        options.controller.keepJobsFolder = platform::ProgramFile(machine);
        InProcessEmulator controller(options);
        PlaceHead(0.0, 0.0);
        operator_.recorded.messages.Clear();
        operator_.recorded.messages.ScriptAnswers({platform::kResultYes});
        std::size_t afterJog = 0;
        operator_.meanwhile = [&] {
            PlaceHead(c.xMm, c.yMm);
            afterJog = controller.Server().Journal().size();
        };
        panel_.Start();
        const Texts shown = Shown();
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.front(), KerfQuestion()) << c.name;
        EXPECT_EQ(AnyJobBytesOrMovesSent(controller, afterJog), c.sent) << c.name;
        EXPECT_EQ(std::filesystem::exists(platform::ProgramFile(machine) / "job-1.zint"), c.sent) << c.name;
        if (c.sent) {
            EXPECT_EQ(shown.size(), 1u) << c.name << ": " << shown.back();
        } else {
            ASSERT_EQ(shown.size(), 2u) << c.name;
            EXPECT_EQ(shown[1].rfind(GetLangText("OutputMsg", "JobOffMachine"), 0), 0u)
                << c.name << ": " << shown[1];
        }
    }
}

// The machine was idle when Start asked, before the job was written; a job started at the machine while
// the kerf question waited did not stop the send, whose first piece the controller refused. Whether
// the machine is idle is asked again once the operator has answered, and nothing of the job goes.
TEST_F(ProcessCtrlQuestionsTest, AMachineThatBecameBusyWhileTheKerfQuestionWaitedGetsNothing) {
    InProcessEmulator controller(Options());
    PlaceHead(0.0, 0.0);
    std::size_t afterBusy = 0;
    operator_.meanwhile = [&] {
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ASSERT_EQ(motionlink::testing::WriteSampleJob(nullptr, 20, 1.0), 0);
        ConnectSetting.Close();
        afterBusy = controller.Server().Journal().size();
    };
    panel_.Start();
    EXPECT_EQ(Shown(), (Texts{KerfQuestion(), GetLangText("MsgInfo", "6")}));
    EXPECT_FALSE(AnyJobBytesOrMovesSent(controller, afterBusy));
    EXPECT_EQ(panel_.machineState, RunState::kProcessing);
}

}  // namespace
}  // namespace joboutput::testing
