// A job past the work area, in absolute or in relative coordinates, is refused on every road by which
// the panel lets a job go (Start, Download, SaveToUFile, Send job file) with one box that names the
// cause, says that nothing was sent (or saved) and what brings the job back onto the machine: a move
// for one that would fit, a smaller job for one larger than the machine; the emulated controller gets
// no byte of a job and stores no document, and no file is saved.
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
    "Move the drawing: with absolute coordinates the job runs where the drawing lies from the machine's "
    "zero, its leads and kerf included.";
constexpr const char* kMoveHead = "Move the head, or choose another start point.";
constexpr const char* kOtherStartPoint = "Choose another start point.";
constexpr const char* kTravel = "Travel: X 0 - 600.000, Y 0 - 400.000, Z 1000.000 mm";
constexpr const char* kMakeItSmaller =
    "This job reaches farther than the machine's travel from any start point, so it cannot run on this "
    "machine: make it smaller, or run it on a larger machine.";
constexpr const char* kLargeTravel = "Travel: X 0 - 1000.000, Y 0 - 1000.000, Z 1000.000 mm";

class JobRefusalRoadsTest : public JobFixture {
  protected:
    void SetUp() override {
        JobFixture::SetUp();
        WriteDefaultTexts();
        ConnectToLoopback();
    }
    void TearDown() override {
        gProcessCtrlSettings = ProcessCtrlSettings{};
        ForgetMachineTravel();
        JobFixture::TearDown();
    }

    RecordingProcessCtrlUi ui_;
    ProcessCtrl panel_{theCadMgr, ui_};
};

// How the job lies past the machine: the letter L, 12 x 20 mm, past the 600 x 400 mm machine, or a plate
// of 1500 x 1200 mm, larger than the 1000 x 1000 mm machine, which no place or start point mends.
enum class Laid {
    kAbsolute,         // at (590, 100), absolute coordinates: its right part beyond X 600, page and travel
    kFromHead,         // from the head at (595, 10), the job's origin at its bottom-left: it runs to X 607
    kFromMachineZero,  // from the machine's zero, the origin at its top-left: it runs 20 mm below Y 0
    kLargerAbsolute,   // the plate at (0, 0), absolute coordinates
    kLargerFromHead,   // the plate from the head at (300, 10), the job's origin at its bottom-left
};

bool IsThePlate(Laid laid) {
    return laid == Laid::kLargerAbsolute || laid == Laid::kLargerFromHead;
}

void LayTheJob(Laid laid) {
    gProcessCtrlSettings.absoluteCoordinate =
        laid == Laid::kAbsolute || laid == Laid::kLargerAbsolute ? 1 : 0;
    gProcessCtrlSettings.positionChoice = laid == Laid::kFromMachineZero ? 2 : 0;
    gGeneralSettings.laserHeadPosition = laid == Laid::kFromMachineZero ? 0 : 6;  // top left, bottom left
}

// The machine's travel, and the page, which is its work area as choosing the connection makes it.
struct Machine {
    double widthMm;
    double heightMm;
};

Machine MachineFor(Laid laid) {
    return IsThePlate(laid) ? Machine{1000.0, 1000.0} : Machine{600.0, 400.0};
}

std::unique_ptr<CCadCurve> DrawingFor(Laid laid) {
    if (IsThePlate(laid)) {
        return Polyline({{0, 0}, {1500, 0}, {1500, 1200}, {0, 1200}, {0, 0}}, true);
    }
    return LetterL(laid == Laid::kAbsolute ? 590 : 0, 100);
}

TEST_F(JobRefusalRoadsTest, AJobPastTheWorkAreaIsRefusedOnEveryRoadWithWhatWasNotDoneAndWhatHelps) {
    struct Case {
        Road road;
        Laid laid;
        Texts lines;  // of the one box shown
    };
    const Case cases[] = {
        {Road::kStart, Laid::kAbsolute, {kOffPage, kNothingSent, kMoveDrawing}},
        {Road::kStart, Laid::kFromHead, {kOffTravel, kNothingSent, kMoveHead, kTravel}},
        {Road::kStart, Laid::kFromMachineZero, {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
        {Road::kDownload, Laid::kAbsolute, {kOffPage, kNothingSent, kMoveDrawing}},
        {Road::kDownload, Laid::kFromMachineZero, {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
        {Road::kSaveJobFile, Laid::kAbsolute, {kOffPage, kNothingSaved, kMoveDrawing}},
        {Road::kSaveJobFile, Laid::kFromMachineZero, {kOffTravel, kNothingSaved, kOtherStartPoint, kTravel}},
        // A job file is written as the drawing lies, whatever the page: the travel refuses it.
        {Road::kSendJobFile, Laid::kAbsolute, {kOffTravel, kNothingSent, kMoveDrawing, kTravel}},
        {Road::kSendJobFile, Laid::kFromHead, {kOffTravel, kNothingSent, kMoveHead, kTravel}},
        {Road::kSendJobFile, Laid::kFromMachineZero, {kOffTravel, kNothingSent, kOtherStartPoint, kTravel}},
        // No place on the machine holds a job larger than its travel, absolute or not: make it smaller.
        {Road::kStart, Laid::kLargerAbsolute, {kMakeItSmaller, kNothingSent, kLargeTravel}},
        {Road::kStart, Laid::kLargerFromHead, {kMakeItSmaller, kNothingSent, kLargeTravel}},
        {Road::kDownload, Laid::kLargerAbsolute, {kMakeItSmaller, kNothingSent, kLargeTravel}},
        {Road::kDownload, Laid::kLargerFromHead, {kMakeItSmaller, kNothingSent, kLargeTravel}},
        {Road::kSaveJobFile, Laid::kLargerAbsolute, {kMakeItSmaller, kNothingSaved, kLargeTravel}},
        {Road::kSaveJobFile, Laid::kLargerFromHead, {kMakeItSmaller, kNothingSaved, kLargeTravel}},
        {Road::kSendJobFile, Laid::kLargerAbsolute, {kMakeItSmaller, kNothingSent, kLargeTravel}},
        {Road::kSendJobFile, Laid::kLargerFromHead, {kMakeItSmaller, kNothingSent, kLargeTravel}},
    };
    int machines = 0;
    for (const Case& c : cases) {
        const std::string machine = "past-" + std::to_string(++machines);
        SCOPED_TRACE("case " + std::to_string(machines));
        theCadMgr.DeleteAll();
        motionlink::emulator::EmulatorOptions options = InProcessEmulator::DefaultOptions();
        options.controller.stateFolder /= machine;
        options.controller.keepJobsFolder = platform::ProgramFile(machine);
        InProcessEmulator controller(options);
        const Machine travel = MachineFor(c.laid);
        PlaceHead(c.laid == Laid::kFromHead ? 595 : 300, 10, travel.widthMm, travel.heightMm);
        ASSERT_EQ(ConnectSetting.Open(), 0);
        ReadMachineTravel();  // as choosing the connection does
        ConnectSetting.Close();
        theCadMgr.pageWidth = travel.widthMm;
        theCadMgr.pageHeight = travel.heightMm;
        LayTheJob(c.laid);
        Add(DrawingFor(c.laid));
        const std::filesystem::path jobFile = platform::ProgramFile(machine + ".zint");
        if (c.road == Road::kSendJobFile) {
            ASSERT_EQ(WriteJob(jobFile), 0u);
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
        EXPECT_EQ(ui_.ShownTexts(), Texts{expected});
        EXPECT_FALSE(AnyJobBytesOrMovesSent(controller, placing));
        EXPECT_TRUE(controller.Server().StateSnapshot().documents.empty());
        EXPECT_FALSE(std::filesystem::exists(options.controller.keepJobsFolder / "job-1.zint"));
        EXPECT_EQ(std::filesystem::exists(jobFile), c.road == Road::kSendJobFile);
    }
}

}  // namespace
}  // namespace joboutput::testing
