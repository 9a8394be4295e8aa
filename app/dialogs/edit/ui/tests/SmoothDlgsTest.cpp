#include "SmoothDlgs.h"

#include <chrono>
#include <cmath>
#include <thread>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "EditWindowFixture.h"

namespace {

using namespace dialogs::edit;
using namespace dialogs::edit::ui;

class SmoothDlgsTest : public EditWindowFixture {
  protected:
    // A wave of short chords, selected; smoothing fits curves through it.
    CCadCurve* AddWave(double y) {
        std::vector<SDPoint> points;
        for (int index = 0; index < 40; ++index) points.push_back({index * 1.0, y + std::sin(index * 0.3) * 5.0});
        CCadCurve* curve = AddCurve(points, false);
        manager->AddToSelection(curve);
        return curve;
    }
    static std::vector<SDPoint> EndsOf(const CCadCurve& curve) {
        std::vector<SDPoint> ends;
        for (const CFileLine& segment : curve.pathList) ends.push_back(segment.end);
        return ends;
    }
    static void WaitForWorker(CSmoothDlg& dialog) {
        while (dialog.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        dialog.Poll();
    }
    static bool OkEnabled(QWidget& dialog) {
        return dialogkit::Find<QPushButton>(dialog, dialogkit::kOkButton)->isEnabled();
    }
};

TEST_F(SmoothDlgsTest, PromptOffersTheRememberedChoice) {
    CSmoothTypeDlg prompt(nullptr, 2);
    prompt.show();
    QComboBox& list = *dialogkit::Find<QComboBox>(prompt, kSmoothChoiceList);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(3), "Custom");
    EXPECT_EQ(prompt.Choice(), 2);
    list.setCurrentIndex(3);
    Click(prompt, dialogkit::kOkButton);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Choice(), kCustomSmoothing);
}

TEST_F(SmoothDlgsTest, SliderShowsWholePercentAndSetsTheDegree) {
    AddWave(0);
    CSmoothDlg dialog(nullptr, *manager);
    dialog.show();
    QSlider& slider = *dialogkit::Find<QSlider>(dialog, kSmoothnessSlider);
    EXPECT_EQ(slider.value(), 300);
    struct Case {
        int position;
        const char* text;
        double degree;
    };
    for (const Case c : {Case{1000, "100%", 1.0}, Case{305, "30%", 0.305}, Case{0, "0%", 0.0}}) {
        slider.setValue(c.position);
        EXPECT_EQ(dialogkit::Find<QLabel>(dialog, kSmoothnessText)->text(), c.text);
        EXPECT_DOUBLE_EQ(dialog.Degree(), c.degree);
    }
}

// OK is offered only after a run; it replaces the segments by the preview in one undo step.
TEST_F(SmoothDlgsTest, ApplyThenOkReplacesTheSegments) {
    CCadCurve* curve = AddWave(0);
    const std::vector<SDPoint> before = EndsOf(*curve);
    StartHistory();
    CSmoothDlg dialog(nullptr, *manager);
    dialog.show();
    EXPECT_FALSE(OkEnabled(dialog));
    Click(dialog, kSmoothApplyButton);
    WaitForWorker(dialog);
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_EQ(EndsOf(*curve).size(), before.size());
    Click(dialog, dialogkit::kOkButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NE(EndsOf(*curve).size(), before.size());
    EXPECT_EQ(curve->smoothList.IsEmpty(), 1);
    EXPECT_EQ(UndoStepsTaken(), 1);
    EXPECT_DOUBLE_EQ(manager->smoothingValue, 0.3);
}

TEST_F(SmoothDlgsTest, CancelAfterApplyKeepsTheCurves) {
    CCadCurve* curve = AddWave(0);
    const std::vector<SDPoint> before = EndsOf(*curve);
    StartHistory();
    {
        CSmoothDlg dialog(nullptr, *manager);
        dialog.show();
        Click(dialog, kSmoothApplyButton);
        WaitForWorker(dialog);
        Click(dialog, dialogkit::kCancelButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(EndsOf(*curve).size(), before.size());
    EXPECT_EQ(curve->smoothList.IsEmpty(), 1);
    EXPECT_EQ(UndoStepsTaken(), 0);
}

// A second Apply, OK, Cancel, Escape and the close box while the worker runs: none of them gets through.
TEST_F(SmoothDlgsTest, NothingEndsOrRestartsTheRunWhileItWorks) {
    for (int index = 0; index < 3000; ++index) AddWave(index * 20.0);
    CSmoothDlg dialog(nullptr, *manager);
    dialog.show();
    Click(dialog, kSmoothApplyButton);
    ASSERT_TRUE(dialog.IsBusy());
    Click(dialog, kSmoothApplyButton);
    Click(dialog, dialogkit::kCancelButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    WaitForWorker(dialog);
    Click(dialog, dialogkit::kCancelButton);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
