// A job past the work area, in absolute or in relative coordinates, is refused on every road by which
// the panel lets a job go (Start, Download, SaveToUFile, Send job file) with one box that names the
// cause, says that nothing was sent (or saved) and what brings the job back onto the machine; the
// emulated controller gets no byte of a job and stores no document, and no file is saved.
#include "ControllerFixture.h"
#include "JobTestSupport.h"
#include "MachineReach.h"
#include "PanelTestSupport.h"
#include "ProcessCtrl.h"
#include "ProgramFolder.h"
#include "RecordingProcessCtrlUi.h"

#include <filesystem>

namespace joboutput::testing {
namespace {

using motionlink::testing::InProcessEmulator;
using Texts = std::vector<std::string>;

enum class Road { kStart, kDownload, kSaveJobFile, kSendJobFile };

// The texts as the operator reads them, in English.
constexpr const char* kOffPage = "Data is out of the work area!";
constexpr const char* kOffTravel =
    "The job, placed at its start point, would take the head beyond the machine's travel.";
constexpr const char* kNothingSent = "Nothing was sent to the machine.";
constexpr const char* kNothingSaved = "Nothing was saved.";
constexpr const char* kMoveDrawing =
    "Move the drawing: with absolute coordinates the job runs where the drawing lies from the machine's zero, "
    "its leads and kerf included.";
constexpr const char* kMoveHead = "Move the head, or choose another start point.";
constexpr const char* kOtherStartPoint = "Choose another start point.";
constexpr const char* kTravel = "Travel: X 0 - 600.000, Y 0 - 400.000, Z 1000.000 mm";

class JobRefusalRoadsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
        // The page is the machine's work area, as choosing the connection makes it.
        theCadMgr.pageWidth = 600.0;
        theCadMgr.pageHeight = 400.0;
    }
    void TearDown() override {
        gProcessCtrlSettings = ProcessCtrlSettings{};
        ForgetMachineTravel();
        JobFixture::TearDown();
    }

    RecordingProcessCtrlUi ui_;
    ProcessCtrl panel_{theCadMgr, ui_};
};

// The letter L, 12 x 20 mm, on the 600 x 400 mm machine:
//   absolute at (590, 100): its right part lies beyond X 600, off the page and the travel;
//   from the head at (595, 10), the job's origin at the letter's bottom-left: it runs to X 607;
//   from the machine's zero, the origin at the letter's top-left: it runs 20 mm below Y 0.
TEST_F(JobRefusalRoadsTest, AJobPastTheWorkAreaIsRefusedOnEveryRoadWithWhatWasNotDoneAndWhatHelps) {
    struct Case {
        const char* name;
        Road road;
        std::uint32_t absolute;
        std::uint16_t positionChoice;  // 0 the head, 2 the machine's zero
        std::uint16_t headPosition;    // the job's origin on the letter's box: 0 top left, 6 bottom left
        double letterX;
        double headX;
        Texts lines;  // of the one box shown
    };
    const Case cases[] = {
        {"start, absolute", Road::kStart, 1, 0, 6, 590, 0, {kOffPage, kNothingSent, kMoveDrawing}},
        {"start, from the head", Road::kStart, 0, 0, 6, 0, 595, {kOffTravel, kNothingSent, kMoveHead, kTravel}},
        {"start, from the machine's zero", Road::kStart, 0, 2, 0, 0, 300,
         {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
        {"download, absolute", Road::kDownload, 1, 0, 6, 590, 0, {kOffPage, kNothingSent, kMoveDrawing}},
        {"download, from the machine's zero", Road::kDownload, 0, 2, 0, 0, 300,
         {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
        {"save job file, absolute", Road::kSaveJobFile, 1, 0, 6, 590, 0, {kOffPage, kNothingSaved, kMoveDrawing}},
        {"save job file, from the machine's zero", Road::kSaveJobFile, 0, 2, 0, 0, 300,
         {kOffTravel, kNothingSaved, kOtherStartPoint, kTravel}},
        {"send job file, absolute", Road::kSendJobFile, 1, 0, 6, 590, 0,
         {kOffTravel, kNothingSent, kMoveDrawing, kTravel}},
        {"send job file, from the head", Road::kSendJobFile, 0, 0, 6, 0, 595,
         {kOffTravel, kNothingSent, kMoveHead, kTravel}},
        {"send job file, from the machine's zero", Road::kSendJobFile, 0, 2, 0, 0, 300,
         {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
    };
    int machines = 0;
    for (const Case& c : cases) {
        theCadMgr.DeleteAll();
        motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        const std::string machine = "past-" + std::to_string(++machines);
        options.controller.stateFolder /= machine;
        options.controller.keepJobsFolder = platform::ProgramFile(machine);
        InProcessEmulator controller(options);
        PlaceHead(c.headX, 10);
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ReadMachineTravel();  // as choosing the connection does
        ConnectSetting.Close();
        gProcessCtrlSettings.absoluteCoordinate = c.absolute;
        gProcessCtrlSettings.positionChoice = c.positionChoice;
        gGeneralSettings.laserHeadPosition = c.headPosition;
        Add(LetterL(c.letterX, 100));
        const std::filesystem::path jobFile = platform::ProgramFile(machine + ".zint");
        if (c.road == Road::kSendJobFile) {
            ASSERT_EQ(WriteJob(jobFile), 0u) << c.name;  // written as the drawing lies, whatever the page
        }
        ui_.messages.Clear();
        ui_.documentName = "PAST";
        ui_.fileToSave = jobFile.string();
        ui_.fileToSend = jobFile.string();
        const std::size_t placing = controller.Server().Journal().size();
        switch (c.road) {
            case Road::kStart:
                panel_.Start();
                break;
            case Road::kDownload:
                panel_.Download();
                break;
            case Road::kSaveJobFile:
                panel_.SaveJobFile();
                break;
            case Road::kSendJobFile:
                panel_.SendJobFile();
                break;
        }
        std::string expected;
        for (const std::string& line : c.lines) {
            expected += (expected.empty() ? "" : "\n") + line;
        }
        EXPECT_EQ(ui_.ShownTexts(), Texts{expected}) << c.name;
        EXPECT_FALSE(AnyJobBytesOrMovesSent(controller, placing)) << c.name;
        EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint")) << c.name;
        EXPECT_EQ(std::filesystem::exists(jobFile), c.road == Road::kSendJobFile) << c.name;
    }
}

}  // namespace
}  // namespace joboutput::testing
