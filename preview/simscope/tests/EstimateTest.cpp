// The preview's total time against the controller's own estimate of the same job, downloaded to the
// emulator: the controller times a job as the preview does, every cell of a repeat, every feeding run and
// every X and Y axis move, so the two agree whatever the controller's own travel speed, and a Z move
// counts in neither.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AtomicFile.h"
#include "LabelTexts.h"
#include "MotionlinkJob.h"
#include "MotionlinkLink.h"
#include "SimscopeTestJobs.h"
#include "TestControllers.h"
#include "TestJobs.h"

namespace simscope {
namespace {

constexpr double kJobSpeed = 20.0;
constexpr double kEmulatorTravelSpeed = 200.0;  // the emulator's travel speed until one is set

struct EstimateCase {
    const char* name;
    std::function<void()> body;
    double travelSpeed;  // set in the controller before the estimate
};

void PrintTo(const EstimateCase& estimate, std::ostream* out) {
    *out << estimate.name;
}

void CutsAndDelays() {
    Zint_wSetEngVel(kJobSpeed);
    Zint_wLineTo(nullptr, nullptr, 10.0, 5.0);
    Zint_wLineTo(nullptr, nullptr, 30.0, 5.0);
    Zint_wSetLaserInterval(0.5);
    Zint_wLineTo(nullptr, nullptr, 30.0, 40.0);
    Zint_wSetLaserInterval(0.25);
}

// 50 mm of travel between the cuts.
void CutsWithTravel() {
    Zint_wSetEngVel(kJobSpeed);
    Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
    Zint_wMoveTo(nullptr, nullptr, 40.0, 40.0);
    Zint_wLineTo(nullptr, nullptr, 40.0, 60.0);
}

void CutsWithFeed() {
    Zint_wSetEngVel(kJobSpeed);
    Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
    Zint_wAxisMove(3, 12.5, 0, 0, 0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 10.0);
}

// A 10 mm cut out along X and back, from the cell's origin.
void CutOutAndBack() {
    Zint_wSetEngVel(kJobSpeed);
    Zint_wMoveTo(nullptr, nullptr, 0.0, 0.0);
    Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
    Zint_wLineTo(nullptr, nullptr, 0.0, 0.0);
}

void VirtualArrayOfTwoByTwo() {
    Zint_wSetProcessRepeat(2, 2, 25.0, 15.0);
    Zint_wArrayDir(1, 1);
    CutOutAndBack();
}

void JobFedAndRunThreeTimes() {
    Zint_wSetFeedRepeat(3, 30.0);
    CutOutAndBack();
}

// X on by 30 mm and Y by 15 mm with the laser on, each carrying the cut after it.
void CutsCarriedByXAndY() {
    Zint_wSetEngVel(kJobSpeed);
    Zint_wLineTo(nullptr, nullptr, 10.0, 0.0);
    Zint_wAxisMove(1, 30.0, 0, 0, 2);
    Zint_wLineTo(nullptr, nullptr, 20.0, 0.0);
    Zint_wAxisMove(2, 15.0, 0, 0, 3);
    Zint_wLineTo(nullptr, nullptr, 20.0, 10.0);
}

class EstimateAgainstController : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateAgainstController, AgreesWithThePreview) {
    const EstimateCase& c = GetParam();
    motionlink::testing::InProcessEmulator controller;
    if (c.travelSpeed != kEmulatorTravelSpeed) {
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        ASSERT_EQ(Zint_SetG0Vel(c.travelSpeed), 0);
        Zint_Close();
    }
    const std::filesystem::path file = testing::WriteJob(std::string(c.name) + ".zint", c.body);
    const std::optional<std::vector<std::uint8_t>> bytes = platform::ReadWholeFile(file);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(motionlink::testing::DownloadDocument("JOB", *bytes), 0);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(Zint_CalDocumentTime(1), 0);
    std::int32_t controllerMs = -1;
    ASSERT_EQ(Zint_GetDocumentTime(1, &controllerMs), 0);
    Zint_Close();

    const PreviewJob job = testing::LoadedJob(file);
    const double previewMs = job.Totals().totalSeconds * 1000.0;
    EXPECT_GT(controllerMs, 0);
    EXPECT_NEAR(controllerMs, previewMs, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, EstimateAgainstController,
    ::testing::Values(EstimateCase{"CutsAndDelays", CutsAndDelays, kEmulatorTravelSpeed},
                      EstimateCase{"TravelAtTheJobSpeed", CutsWithTravel, kJobSpeed},
                      EstimateCase{"TravelSpeedOfTheControllerFasterThanTheJob", CutsWithTravel,
                                   kEmulatorTravelSpeed},
                      EstimateCase{"FeedMoveBetweenCuts", CutsWithFeed, kEmulatorTravelSpeed},
                      EstimateCase{"VirtualArrayOfTwoByTwo", VirtualArrayOfTwoByTwo, kEmulatorTravelSpeed},
                      EstimateCase{"JobFedAndRunThreeTimes", JobFedAndRunThreeTimes, kEmulatorTravelSpeed},
                      EstimateCase{"CutsCarriedByXAndY", CutsCarriedByXAndY, kEmulatorTravelSpeed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace simscope
