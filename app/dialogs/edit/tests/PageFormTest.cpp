#include "PageForm.h"

#include <gtest/gtest.h>

#include "CadMgrFixture.h"
#include "RecordForm.h"

namespace {

using namespace dialogs::edit;

TEST(PageGridTest, GridSpacingIsAtLeastTenAndAtMostAFifthOfTheSmallerSide) {
    struct Case {
        double width, height, typed, spacing;
    };
    for (const Case c : {Case{100, 40, 50, 8}, Case{100, 40, 5, 8}, Case{100, 33, 50, 6},
                         Case{1200, 800, 50, 50}, Case{4, 100, 50, 0}, Case{1200, 800, 3, 10}}) {
        EXPECT_DOUBLE_EQ(PageGridSpacing(c.width, c.height, c.typed), c.spacing)
            << c.width << "x" << c.height;
    }
}

class PageFormTest : public CadMgrFixture {};

TEST_F(PageFormTest, PageSizeIsBroughtIntoRangeAndStoredAsTheWorkSizeToo) {
    PageForm form;
    form.Load(PageForm::RecordOf(*manager));
    dialogkit::FormEntries entries;
    entries.EnterText(kPageWidthEdit, "0.5");
    entries.EnterText(kPageHeightEdit, "200000");
    entries.EnterText(kNudgeEdit, "2.5");  // the keyboard steps are stored as typed
    ASSERT_FALSE(dialogkit::SubmitEntries(form, entries));
    form.Apply(*manager);
    EXPECT_DOUBLE_EQ(manager->pageWidth, 1.0);
    EXPECT_DOUBLE_EQ(manager->workWidth, 1.0);
    EXPECT_DOUBLE_EQ(manager->pageHeight, 100000.0);
    EXPECT_DOUBLE_EQ(manager->workHeight, 100000.0);
    EXPECT_DOUBLE_EQ(manager->gridStep, 0.0);
    EXPECT_DOUBLE_EQ(manager->nudgeDistanceMm, 2.5);
}

// A negative or huge nudge distance and Shift ratio were stored as typed, outside what the view's
// settings keep for them: an arrow key then moved the selection backwards or by 1e300 mm.
TEST_F(PageFormTest, KeyboardStepsOutsideTheirRangesAreRefusedAndTheManagerKeepsItsSteps) {
    struct Case {
        int editId;
        const char* typed;
        const char* range;
    };
    const Case cases[] = {
        {kNudgeEdit, "-3", "0.000 - 100000.000 mm"},
        {kNudgeEdit, "1e300", "0.000 - 100000.000 mm"},
        {kLargeStepEdit, "-1", "0.000 - 100.000"},
        {kLargeStepEdit, "1e300", "0.000 - 100.000"},
        {kRotationEdit, "1e308", "-3600.000 - 3600.000 \u00b0"},
    };
    for (const Case& c : cases) {
        PageForm form;
        form.Load(PageForm::RecordOf(*manager));
        dialogkit::FormEntries entries;
        entries.EnterText(c.editId, c.typed);
        const std::optional<dialogkit::FormProblem> problem = dialogkit::SubmitEntries(form, entries);
        ASSERT_TRUE(problem) << c.typed;
        EXPECT_EQ(problem->controlId, c.editId) << c.typed;
        EXPECT_EQ(problem->detail, c.range) << c.typed;
        EXPECT_EQ(manager->nudgeDistanceMm, 1.0);
        EXPECT_EQ(manager->largeStepRatio, 10.0);
        EXPECT_EQ(manager->rotationAngleDeg, 1.0);
    }
}

TEST_F(PageFormTest, NonFiniteEntryIsRefused) {
    PageForm form;
    form.Load(PageForm::RecordOf(*manager));
    dialogkit::FormEntries entries;
    entries.EnterText(kLargeStepEdit, "1e999");
    const auto problem = dialogkit::SubmitEntries(form, entries);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->controlId, kLargeStepEdit);
}

TEST_F(PageFormTest, ColoursReachTheManagerOnlyThroughApply) {
    PageForm form;
    form.Load(PageForm::RecordOf(*manager));
    form.Edited().gridColor = 0x123456;
    EXPECT_EQ(manager->gridColor, 0x0099A8ACu);
    form.Apply(*manager);
    EXPECT_EQ(manager->gridColor, 0x123456u);
}

}  // namespace
