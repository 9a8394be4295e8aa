// The preview's fit jobs.
#include "FitJobs.h"

#include <algorithm>

#include "JobFileSink.h"
#include "LogicalUnits.h"
#include "MotionlinkJob.h"

namespace simscope::testing {
namespace {

constexpr std::uint32_t kZAxis = 3;

void Rectangle(double x, double y, double width, double height) {
    Zint_wMoveTo(nullptr, nullptr, x, y);
    Zint_wLineTo(nullptr, nullptr, x + width, y);
    Zint_wLineTo(nullptr, nullptr, x + width, y + height);
    Zint_wLineTo(nullptr, nullptr, x, y + height);
    Zint_wLineTo(nullptr, nullptr, x, y);
}

void CuttingSpeedAndPower() {
    Zint_wSetEngVel(50.0);
    Zint_ExwSetMaxPower(60.0, 60.0, 1);
}

// From the head, which stands at the rectangle's bottom left corner.
void OneRectangle() {
    Zint_wSetRefPointMode(0);
    Zint_wStrtProcess();
    CuttingSpeedAndPower();
    Rectangle(0.0, 0.0, 50.0, 30.0);
}

// The cell written once; the controller lays it 2 x 2 at a pitch of 60 x 40 mm.
void TwoByTwoArray() {
    Zint_wSetRefPointMode(0);
    Zint_wStrtProcess();
    Zint_wSetProcessRepeat(2, 2, 60.0, 40.0);
    Zint_wArrayDir(1, 1);
    CuttingSpeedAndPower();
    Rectangle(0.0, 0.0, 50.0, 30.0);
}

// Two squares at their own places from the machine's zero, the right-hand one far out.
void AbsoluteCoordinates() {
    Zint_wSetRefPointMode(2);
    Zint_wSetAbsProcess();
    Zint_wStrtProcess();
    CuttingSpeedAndPower();
    Rectangle(100.0, 100.0, 40.0, 40.0);
    Rectangle(600.0, 100.0, 40.0, 40.0);
}

// Each outline drawn with the pen down at Z 40 and lifted to Z 0 after it, as a pen layer writes it.
void PenLayer() {
    Zint_wSetRefPointMode(0);
    Zint_wStrtProcess();
    CuttingSpeedAndPower();
    for (const double x : {10.0, 40.0}) {
        Zint_wMoveTo(nullptr, nullptr, x, 10.0);
        Zint_wAxisMove(kZAxis, 40.0, 0, 0, 0);
        Rectangle(x, 10.0, 20.0, 20.0);
        Zint_wAxisMove(kZAxis, 0.0, 0, 0, 0);
    }
    Zint_wMoveTo(nullptr, nullptr, 0.0, 0.0);
}

constexpr FitJob kFitJobs[] = {
    {"a 50 x 30 mm rectangle", OneRectangle, {0.0, 50.0, 0.0, 30.0}},
    {"a 2 x 2 array", TwoByTwoArray, {0.0, 110.0, 0.0, 70.0}},
    {"absolute coordinates", AbsoluteCoordinates, {0.0, 640.0, 0.0, 140.0}},
    {"a pen layer", PenLayer, {0.0, 60.0, 0.0, 30.0}},
};

}  // namespace

std::span<const FitJob> FitJobs() {
    return kFitJobs;
}

bool WriteFitJob(const FitJob& job, const std::filesystem::path& path) {
    motionlink::JobFileSink sink(path);
    if (Zint_StrtWFile(&sink) != 0) {
        return false;
    }
    job.body();
    return Zint_wSetFileEnd() == 0;
}

BoxOnPicture MapBox(platform::Size area, ViewState view, const JobBox& box) {
    const platform::Mapping mapping = ViewMappingFor(area, view);
    const platform::Point low = mapping.LPtoDP({ToLogicalUnits(box.minX), ToLogicalUnits(box.minY)});
    const platform::Point high = mapping.LPtoDP({ToLogicalUnits(box.maxX), ToLogicalUnits(box.maxY)});
    return {platform::Rect{low.x, low.y, high.x, high.y}.Normalized(), PictureSize(area)};
}

bool InsideWithMargin(const BoxOnPicture& shown) {
    const auto margin = [](std::int32_t side) { return std::max(0, side / 100 - 1); };
    const std::int32_t marginX = margin(shown.picture.width);
    const std::int32_t marginY = margin(shown.picture.height);
    return shown.box.left >= marginX && shown.box.right <= shown.picture.width - 1 - marginX &&
           shown.box.top >= marginY && shown.box.bottom <= shown.picture.height - 1 - marginY;
}

bool FillsOneSide(const BoxOnPicture& shown) {
    return shown.box.Width() >= shown.picture.width * 97 / 100 ||
           shown.box.Height() >= shown.picture.height * 97 / 100;
}

std::string Describe(const BoxOnPicture& shown) {
    return "box " + std::to_string(shown.box.left) + "," + std::to_string(shown.box.top) + ".." +
           std::to_string(shown.box.right) + "," + std::to_string(shown.box.bottom) + " in a picture of " +
           std::to_string(shown.picture.width) + "x" + std::to_string(shown.picture.height);
}

int JobPixelsOnTheEdge(const QImage& picture, QRgb background) {
    const QRgb notTheJob[] = {background, qRgb(255, 255, 255), qRgb(0, 255, 0)};
    int drawn = 0;
    const auto look = [&](int x, int y) {
        const QRgb pixel = picture.pixel(x, y) | 0xFF000000u;
        drawn +=
            std::ranges::none_of(notTheJob, [pixel](QRgb other) { return (other | 0xFF000000u) == pixel; });
    };
    for (int x = 0; x < picture.width(); ++x) {
        look(x, 0);
        look(x, picture.height() - 1);
    }
    for (int y = 1; y + 1 < picture.height(); ++y) {
        look(0, y);
        look(picture.width() - 1, y);
    }
    return drawn;
}

}  // namespace simscope::testing
