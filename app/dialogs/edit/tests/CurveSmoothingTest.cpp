#include "CurveSmoothing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "CadMgrFixture.h"
#include "Progress.h"

namespace {

using namespace dialogs::edit;

struct Segment {
    int type;
    double x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

void PrintTo(const Segment& segment, std::ostream* out) {
    *out << segment.type << " (" << segment.x1 << ", " << segment.y1 << ")-(" << segment.x2 << ", " << segment.y2 << ")";
}

std::vector<Segment> SegmentsOf(const CDbList<CFileLine>& list) {
    std::vector<Segment> segments;
    for (const CFileLine& line : list) segments.push_back({line.type, line.start.x, line.start.y, line.end.x, line.end.y});
    return segments;
}

// A wave drawn as short straight chords: smoothing fits curves through them.
std::vector<SDPoint> Zigzag(double y) {
    std::vector<SDPoint> points;
    for (int index = 0; index < 40; ++index) {
        points.push_back({index * 1.0, y + std::sin(index * 0.3) * 5.0});
    }
    return points;
}

TEST(SmoothingChoiceTest, PresetsAndSliderMapToDegrees) {
    struct Choice {
        std::uint16_t choice;
        double degree;
    };
    for (const Choice c : {Choice{0, 0.1}, Choice{1, 0.2}, Choice{2, 0.5}, Choice{3, 0.3}, Choice{9, 0.3}}) {
        EXPECT_DOUBLE_EQ(SmoothDegreeOfChoice(c.choice), c.degree) << c.choice;
    }
    struct Slider {
        int position;
        int percent;
        double degree;
    };
    for (const Slider s : {Slider{1000, 100, 1.0}, Slider{305, 30, 0.305}, Slider{0, 0, 0.0}, Slider{9, 0, 0.009}}) {
        EXPECT_EQ(SmoothPercentOfSlider(s.position), s.percent) << s.position;
        EXPECT_DOUBLE_EQ(SmoothDegreeOfSlider(s.position), s.degree) << s.position;
    }
    EXPECT_EQ(SmoothSliderOfDegree(0.3), 300);
    EXPECT_EQ(SmoothSliderOfDegree(1.5), 1000);
    EXPECT_EQ(SmoothSliderOfDegree(-0.2), 0);
}

TEST(SmoothingChoiceTest, PlotterAndEmbroideryFilesAreOfferedSmoothing) {
    struct Case {
        const char* file;
        bool offered;
    };
    for (const Case c : {Case{"a/shirt.dst", true}, Case{"B.DSB", true}, Case{"plan.Plt", true}, Case{"plan.dxf", false},
                         Case{"plan.plt.bak", false}, Case{"plt", false}}) {
        EXPECT_EQ(IsSmoothedOnImport(c.file), c.offered) << c.file;
    }
}

class CurveSmoothingTest : public CadMgrFixture {
  protected:
    int ModifiedNotices() const {
        int notices = 0;
        for (const platform::PostedMessage& posted : owner.Posted()) notices += posted.message == kDrawingModifiedMessage;
        return notices;
    }
    static void WaitFor(const SmoothingRun& run) {
        while (run.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// Three curves and a bitmap: four steps to the end; the bitmap is left alone and the curves keep their
// segments until the run is kept.
TEST_F(CurveSmoothingTest, RunFillsPreviewsAndKeepReplacesSegmentsOnce) {
    std::vector<CCadCurve*> curves;
    for (double y : {0.0, 10.0, 20.0}) curves.push_back(Add(MakeCurve(Zigzag(y))));
    CCadBitmap* bitmap = Add(MakeBitmap(8, 8, {60, 60}));
    for (CCadCurve* curve : curves) manager->AddToSelection(curve);
    manager->AddToSelection(bitmap);
    const std::vector<Segment> before = SegmentsOf(curves[0]->pathList);
    const std::vector<std::uint8_t> picture(bitmap->dib.Bytes().begin(), bitmap->dib.Bytes().end());

    SmoothingRun run(*manager);
    ASSERT_TRUE(run.Start(0.5, false));
    WaitFor(run);
    EXPECT_TRUE(run.HasResult());
    EXPECT_DOUBLE_EQ(ProgressRatio.load(), 1.0);
    EXPECT_EQ(SegmentsOf(curves[0]->pathList), before);
    const std::vector<Segment> preview = SegmentsOf(curves[0]->smoothList);
    ASSERT_FALSE(preview.empty());
    EXPECT_NE(preview, before);

    owner.Clear();
    EXPECT_EQ(run.Keep(), 3);
    EXPECT_EQ(SegmentsOf(curves[0]->pathList), preview);
    EXPECT_EQ(curves[0]->smoothList.IsEmpty(), 1);
    EXPECT_EQ(ModifiedNotices(), 1);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap->dib.Bytes().begin(), bitmap->dib.Bytes().end()), picture);
}

TEST_F(CurveSmoothingTest, RunNotKeptLeavesTheCurvesAsTheyWere) {
    CCadCurve* curve = Add(MakeCurve(Zigzag(0)));
    manager->AddToSelection(curve);
    const std::vector<Segment> before = SegmentsOf(curve->pathList);
    {
        SmoothingRun run(*manager);
        ASSERT_TRUE(run.Start(0.8, true));
        WaitFor(run);
        ASSERT_EQ(run.Start(0.2, false), true);  // a second Apply refills the preview
        WaitFor(run);
    }
    EXPECT_EQ(SegmentsOf(curve->pathList), before);
    EXPECT_EQ(curve->smoothList.IsEmpty(), 1);
}

// The worker once walked the manager's own selection cursor: a selection changed during the run moved
// it under the worker. The run now keeps the curves it was made over.
TEST_F(CurveSmoothingTest, WorkerWalksTheSelectionAsItWasWhenTheRunWasMade) {
    CCadCurve* chosen = Add(MakeCurve(Zigzag(0)));
    CCadCurve* later = Add(MakeCurve(Zigzag(20)));
    manager->AddToSelection(chosen);
    const std::vector<Segment> laterBefore = SegmentsOf(later->pathList);
    SmoothingRun run(*manager);
    ASSERT_TRUE(run.Start(0.5, false));
    manager->ClearSelection();
    manager->AddToSelection(later);
    WaitFor(run);
    EXPECT_EQ(run.Keep(), 1);
    EXPECT_EQ(chosen->smoothList.IsEmpty(), 1);
    EXPECT_NE(chosen->pathList.GetCount(), 39);
    EXPECT_EQ(SegmentsOf(later->pathList), laterBefore);
    EXPECT_EQ(later->smoothList.IsEmpty(), 1);
}

TEST_F(CurveSmoothingTest, EmptySelectionRunsToAnEndThatChangesNothing) {
    Add(MakeCurve(Zigzag(0)));
    SmoothingRun run(*manager);
    ASSERT_TRUE(run.Start(0.3, false));
    WaitFor(run);
    EXPECT_TRUE(run.HasResult());
    owner.Clear();
    EXPECT_EQ(run.Keep(), 0);
    EXPECT_EQ(ModifiedNotices(), 0);
}

TEST_F(CurveSmoothingTest, DirectSmoothingChangesSelectedCurvesInOneStep) {
    CCadCurve* smoothed = Add(MakeCurve(Zigzag(0)));
    CCadCurve* untouched = Add(MakeCurve(Zigzag(10)));
    manager->AddToSelection(smoothed);
    manager->AddToSelection(Add(MakePoint(3, 3)));
    const std::vector<Segment> before = SegmentsOf(smoothed->pathList);
    const std::vector<Segment> other = SegmentsOf(untouched->pathList);
    EXPECT_TRUE(HasSelectedCurve(*manager));
    owner.Clear();
    SmoothSelection(*manager, 0.5);
    EXPECT_NE(SegmentsOf(smoothed->pathList), before);
    EXPECT_EQ(SegmentsOf(untouched->pathList), other);
    EXPECT_EQ(ModifiedNotices(), 1);

    manager->ClearSelection();
    manager->AddToSelection(Add(MakePoint(5, 5)));
    EXPECT_FALSE(HasSelectedCurve(*manager));
    owner.Clear();
    SmoothSelection(*manager, 0.5);
    EXPECT_EQ(ModifiedNotices(), 0);
}

}  // namespace
