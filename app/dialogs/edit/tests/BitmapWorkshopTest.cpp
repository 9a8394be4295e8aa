#include "BitmapWorkshop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "CadBitmapPictures.h"
#include "CadMgrFixture.h"
#include "Progress.h"

namespace {

using namespace dialogs::edit;

constexpr int kPelsPerMetre = 3937;  // 100 dpi

// A disc of dark grey on a light ground, so that tracing finds one closed outline.
std::unique_ptr<CCadBitmap> MakeDisc(int side) {
    const int middle = side / 2;
    return MakeGreyBitmap(side, side, kPelsPerMetre, [middle](int x, int y) {
        const int dx = x - middle, dy = y - middle;
        return dx * dx + dy * dy < middle * middle / 4 ? 40 : 220;
    });
}

std::vector<std::uint8_t> BytesOf(const CCadBitmap& bitmap) {
    const std::span<const std::uint8_t> bytes = bitmap.dib.Bytes();
    return {bytes.begin(), bytes.end()};
}

void WaitUntilIdle(const BitmapWorkshop& workshop) {
    while (workshop.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST(BitmapToneTest, SlidersMapToToneValuesAndPercentages) {
    struct Case {
        int position;
        int tone;
        double percent;
    };
    for (const Case c : {Case{0, -255, -100.0}, Case{500, 0, 0.0}, Case{1000, 255, 100.0}, Case{750, 127, 50.0},
                         Case{499, 0, -0.2}}) {
        EXPECT_EQ(ToneFromSlider(c.position), c.tone) << c.position;
        EXPECT_NEAR(TonePercentFromSlider(c.position), c.percent, 1e-9) << c.position;
    }
    struct Back {
        int tone;
        int position;
    };
    for (const Back b : {Back{-255, 0}, Back{0, 500}, Back{255, 1000}, Back{100, 696}, Back{-300, 0}}) {
        EXPECT_EQ(SliderFromTone(b.tone), b.position) << b.tone;
    }
    EXPECT_NEAR(TonePercent(255), 100.0, 1e-9);
}

TEST(BitmapToneTest, RunsStartOnlyWithFrequencyAndResolutionInRange) {
    struct Case {
        int frequency;
        int resolution;
        bool startable;
    };
    for (const Case c : {Case{1, 4, true}, Case{1000, 10000, true}, Case{0, 300, false}, Case{1001, 300, false},
                         Case{100, 3, false}, Case{100, 10001, false}}) {
        BitmapProcessing processing;
        processing.frequencyLpi = c.frequency;
        processing.resolutionDpi = c.resolution;
        EXPECT_EQ(IsStartable(processing), c.startable) << c.frequency << " " << c.resolution;
    }
}

class BitmapWorkshopTest : public CadMgrFixture {
  protected:
    CCadBitmap* AddDisc(int side) {
        CCadBitmap* bitmap = Add(MakeDisc(side));
        manager->AddToSelection(bitmap);
        return bitmap;
    }
    static BitmapProcessing Dither(DitherMode mode) {
        BitmapProcessing processing;
        processing.dither = true;
        processing.mode = mode;
        processing.frequencyLpi = 60;
        processing.resolutionDpi = 100;
        return processing;
    }
};

TEST_F(BitmapWorkshopTest, OnlyASingleSelectedBitmapIsWorkedOn) {
    EXPECT_EQ(BitmapWorkshop::SelectedBitmap(*manager), nullptr);
    CCadBitmap* bitmap = AddDisc(8);
    EXPECT_EQ(BitmapWorkshop::SelectedBitmap(*manager), bitmap);
    manager->AddToSelection(AddSquare(0, 0, 5));
    EXPECT_EQ(BitmapWorkshop::SelectedBitmap(*manager), nullptr);
    manager->ClearSelection();
    manager->AddToSelection(AddSquare(10, 0, 5));
    EXPECT_EQ(BitmapWorkshop::SelectedBitmap(*manager), nullptr);
}

// Grey, then dot: each run ends at the full progress, starts again from the source, and the source's
// bytes stay as they were.
TEST_F(BitmapWorkshopTest, ApplyToViewLeavesTheSourceAndStartsFromItEachTime) {
    CCadBitmap* source = AddDisc(64);
    const std::vector<std::uint8_t> before = BytesOf(*source);
    BitmapWorkshop workshop(*source);
    ASSERT_TRUE(workshop.HasWorkingCopy());
    for (DitherMode mode : {DitherMode::kGrey, DitherMode::kDot}) {
        BitmapProcessing processing = Dither(mode);
        processing.invert = true;
        ASSERT_TRUE(workshop.StartProcessing(processing, false));
        WaitUntilIdle(workshop);
        EXPECT_DOUBLE_EQ(ProgressRatio.load(), 1.0);
        EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kViewed);
        EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kNothing);
        // Inverted once from the source: the disc's dark grey became light, whatever ran before.
        EXPECT_GT(workshop.WorkingCopy()->GetPixel(32, 32), workshop.WorkingCopy()->GetPixel(0, 0));
    }
    EXPECT_EQ(BytesOf(*source), before);
    EXPECT_FALSE(workshop.SourceChanged());
}

TEST_F(BitmapWorkshopTest, SecondStartIsRefusedWhileAWorkerRuns) {
    CCadBitmap* source = AddDisc(1500);
    const std::vector<std::uint8_t> before = BytesOf(*source);
    BitmapWorkshop workshop(*source);
    ASSERT_TRUE(workshop.StartProcessing(Dither(DitherMode::kDot), true));
    EXPECT_TRUE(workshop.IsBusy());
    EXPECT_FALSE(workshop.StartProcessing(Dither(DitherMode::kGrey), false));
    EXPECT_FALSE(workshop.StartOutline(0));
    EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kNothing);
    WaitUntilIdle(workshop);
    EXPECT_EQ(BytesOf(*source), before);
    EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kApplied);
    EXPECT_NE(BytesOf(*source), before);
    EXPECT_TRUE(workshop.SourceChanged());
}

TEST_F(BitmapWorkshopTest, RunOutOfRangeStartsNothing) {
    BitmapWorkshop workshop(*AddDisc(8));
    BitmapProcessing processing = Dither(DitherMode::kNet);
    processing.frequencyLpi = 0;
    EXPECT_FALSE(workshop.StartProcessing(processing, true));
    EXPECT_FALSE(workshop.IsBusy());
    EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kNothing);
}

TEST_F(BitmapWorkshopTest, ApplyToSourceTakesTheProcessedImage) {
    CCadBitmap* source = AddDisc(32);
    BitmapWorkshop workshop(*source);
    ASSERT_TRUE(workshop.StartProcessing(Dither(DitherMode::kBlackWhite), true));
    WaitUntilIdle(workshop);
    EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kApplied);
    EXPECT_EQ(source->GetBitCount(), 1);
}

// OK moves the working copy's image itself into the source and the traced curves into the drawing.
TEST_F(BitmapWorkshopTest, HandOverMovesTheImageAndAddsTheTracedCurves) {
    CCadBitmap* source = AddDisc(64);
    const CCadRect placed = source->rect;
    manager->drawColor = 0xFF0000;
    BitmapWorkshop workshop(*source);
    ASSERT_TRUE(workshop.StartOutline(manager->drawColor));
    WaitUntilIdle(workshop);
    EXPECT_EQ(workshop.Collect(), BitmapWorkshop::Finished::kTraced);
    const int traced = workshop.TracedCurves().GetCount();
    ASSERT_GT(traced, 0);
    const std::uint8_t* image = workshop.WorkingCopy()->dib.Bytes().data();

    workshop.HandOver(*manager);
    EXPECT_EQ(source->dib.Bytes().data(), image);
    EXPECT_EQ(source->rect.x1, placed.x1);
    EXPECT_EQ(manager->elementList.GetCount(), 1 + traced);
    const std::vector<CCadElement*> selected = manager->SelectedElements();
    ASSERT_EQ(static_cast<int>(selected.size()), traced);
    for (CCadElement* curve : selected) {
        EXPECT_EQ(curve->typeCode, 1);
        EXPECT_EQ(curve->color, 0xFF0000u);
    }
    EXPECT_EQ(workshop.TracedCurves().GetCount(), 0);
}

}  // namespace
