// A virtual array written by the job writer is one cell that the controller repeats: the preview's light
// time and work length counted that one cell, so four 50 x 30 rectangles read as 1.6 s and 160 mm while
// the machine cut 640 mm. The preview's figures are checked against the closed form, against the emulated
// machine's head running the same file, and against the machine's measure of one rectangle alone.
#include "CadArray.h"
#include "JobTestSupport.h"
#include "MachinePathCheck.h"
#include "MachineTestJobs.h"

namespace joboutput::testing {
namespace {

constexpr double kSpeedMmPerS = 100.0;
constexpr double kRectangleWorkMm = 2 * 50.0 + 2 * 30.0;
// The head of the machine of the tests (X 700, Y 500 mm), in its middle.
constexpr motionlink::emulator::AxisPlaces kHeadUm = {350000, 250000, 0, 0};

std::unique_ptr<CCadCurve> Rectangle50By30() {
    return Polyline({{0, 0}, {50, 0}, {50, 30}, {0, 30}, {0, 0}}, true);
}

class ArrayPreviewTotalsTest : public JobFixture {
  protected:
    // The element's layer (an array's cell is on its children's) cuts at its own speed, which the job
    // then carries.
    static void CutAtTheTestSpeed(const CCadElement* element) {
        LayerCommonParams& common = VectorLayerOf(element).commonParams;
        common.COM_SpeedDefault = 0;
        common.COM_Speed = kSpeedMmPerS;
    }

    static std::vector<std::uint8_t> Written(const std::filesystem::path& path) {
        return platform::ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
    }
};

TEST_F(ArrayPreviewTotalsTest, TheLightTimeAndWorkLengthOfAVirtualArrayCountEveryCopy) {
    CutAtTheTestSpeed(Add(Rectangle50By30()));
    const std::filesystem::path single = JobFile("single.zint");
    ASSERT_EQ(WriteJob(single), 0u);
    const motionlink::emulator::JobMeasure singleMeasure =
        motionlink::emulator::MeasureJob(Written(single), kSpeedMmPerS);
    theCadMgr.DeleteAll();

    auto array = std::make_unique<CCadArray>();
    CCadCurve* cell = Rectangle50By30().release();
    array->children.AddTail(cell);
    array->columnCount = 2;
    array->rowCount = 2;
    array->columnSpacing = 10;
    array->rowSpacing = 10;
    array->CalRect();
    Add(std::move(array));
    CutAtTheTestSpeed(cell);
    const std::filesystem::path arrayFile = JobFile("array.zint");
    ASSERT_EQ(WriteJob(arrayFile), 0u);
    const std::vector<std::uint8_t> arrayJob = Written(arrayFile);
    // The job holds one cell and the controller's repeat, not the four rectangles.
    const jobscan::JobCellRepeat repeat = jobscan::HeaderOfJob(arrayJob).repeat;
    ASSERT_EQ(repeat.columns * repeat.rows, 4);
    ASSERT_EQ(OfKinds(ReadJob(arrayFile), {JobCommand::Cut}).size(), 4u);

    simscope::PreviewJob preview;
    ASSERT_TRUE(preview.Load(arrayFile.string(), simscope::Corner::BottomLeft, kSpeedMmPerS, 0));
    const simscope::JobTotals& totals = preview.Totals();
    EXPECT_NEAR(totals.workMm, 4 * kRectangleWorkMm, 1e-6);
    EXPECT_NEAR(totals.laserOnSeconds, 4 * kRectangleWorkMm / kSpeedMmPerS, 1e-6);
    // The machine times one rectangle alone as the preview's quarter of four.
    EXPECT_NEAR(totals.laserOnSeconds, 4 * singleMeasure.laserOnS, 1e-6);

    const motionlink::emulator::JobExecution run = motionlink::emulator::ExecuteJob(
        arrayJob, motionlink::emulator::testing::kTestTravelMm, kHeadUm, true);
    ASSERT_TRUE(run.withinTravel);
    const simscope::testing::HeadLengths head = simscope::testing::MachineHeadLengths(run);
    EXPECT_NEAR(totals.workMm, head.workMm, 1e-6);
    EXPECT_NEAR(totals.travelMm, head.travelMm, 1e-6);
    EXPECT_NEAR(totals.totalSeconds, (head.workMm + head.travelMm) / kSpeedMmPerS, 1e-6);
}

}  // namespace
}  // namespace joboutput::testing
