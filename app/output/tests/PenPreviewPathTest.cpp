// A pen layer's job, written by the job writer, previewed where the machine draws it: the preview took
// each of the pen's Z moves for a feed of the material and drew every part after one 40 mm off in Y.
// The emulated machine runs the same file; the preview's path must be its head's path on the material,
// with feeding, the controller's repeat of an array and rotary engraving as well.
#include <algorithm>
#include <limits>

#include "CadArray.h"
#include "JobTestSupport.h"
#include "MachinePathCheck.h"

namespace joboutput::testing {
namespace {

using simscope::Corner;

constexpr std::uint32_t kPenColour = 0x00FF00;
// The head of the machine of the tests (X 700, Y 500, Z 100, U 300 mm), in its middle.
constexpr motionlink::emulator::AxisPlaces kHeadUm = {350000, 250000, 0, 0};

std::unique_ptr<CCadCurve> Rectangle(double x, double y, double width, double height) {
    return Polyline({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}, {x, y}}, true);
}

class PenPreviewPathTest : public JobFixture {
  protected:
    // Two squares side by side and a rectangle above them, drawn with the pen lowered to Z 40.
    void AddPenParts() {
        Add(Rectangle(10, 10, 20, 20), kPenColour);
        Add(Rectangle(40, 10, 20, 20), kPenColour);
        CCadCurve* rectangle = Add(Rectangle(10, 40, 60, 25), kPenColour);
        CCadVectorLayer& layer = VectorLayerOf(rectangle);
        layer.vectorParams.COM_WorkType = VectorLayerParams::kPen;
        LayerCommonParams& common = layer.commonParams;
        common.COM_EnZ = 1;
        common.COM_EnZDown = 1;
        common.COM_EnZUp = 1;
        common.COM_ZDownPos = 40.0;
        common.COM_ZUpPos = 0.0;
    }

    void ExpectThePreviewFollowsTheMachine(const std::string& name) {
        const std::filesystem::path path = JobFile(name);
        ASSERT_EQ(WriteJob(path), 0u);
        for (const Corner corner : {Corner::BottomLeft, Corner::TopLeft, Corner::TopRight}) {
            SCOPED_TRACE(static_cast<int>(corner));
            simscope::testing::ExpectThePreviewFollowsTheMachine(path, kHeadUm, corner);
        }
    }
};

TEST_F(PenPreviewPathTest, APenLayerAtZ40IsPreviewedWhereTheMachineDrawsIt) {
    AddPenParts();
    ExpectThePreviewFollowsTheMachine("pen.zint");
    // The squares stay side by side and the rectangle above them: the cuts span the drawing's 55 mm.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const simscope::testing::PathPoint& point :
         simscope::testing::PreviewPath(JobFile("pen.zint"), Corner::BottomLeft)) {
        if (point.cut) {
            low = std::min(low, point.y);
            high = std::max(high, point.y);
        }
    }
    EXPECT_NEAR(high - low, 55.0, 1e-6);
}

TEST_F(PenPreviewPathTest, FeedingRunsOfAPenLayerArePreviewedOnTheFedMaterial) {
    AddPenParts();
    gOutputOptions.feedingOn = 1;
    gOutputOptions.feedingCount = 3;
    gOutputOptions.feedingDistanceMm = 80.0;
    ExpectThePreviewFollowsTheMachine("feeding.zint");
}

TEST_F(PenPreviewPathTest, AnArrayRepeatedByTheControllerIsPreviewedCellByCell) {
    auto array = std::make_unique<CCadArray>();
    array->children.AddTail(Rectangle(0, 0, 10, 10).release());
    array->columnCount = 3;
    array->rowCount = 2;
    array->columnSpacing = 5;
    array->rowSpacing = 5;
    array->CalRect();
    Add(std::move(array));
    ExpectThePreviewFollowsTheMachine("array.zint");
}

TEST_F(PenPreviewPathTest, ARotaryJobWithThePenIsPreviewedWhereTheMachineDrawsIt) {
    AddPenParts();
    gOutputOptions.rotateEngraveOn = 1;
    gOutputOptions.rotaryDiameterMm = 50.0;
    gOutputOptions.circlePulse = 10000.0;
    ExpectThePreviewFollowsTheMachine("rotary.zint");
}

}  // namespace
}  // namespace joboutput::testing
