// The frame settings form: what OK stores into the process-control settings for a run with and without
// the laser, and which entries keep the dialog open.
#include "ScaleSettingForm.h"

#include <gtest/gtest.h>

#include "FieldText.h"
#include "MachineParaRecords.h"
#include "MachineTravel.h"
#include "RecordForm.h"
#include "SettingsRecords.h"

namespace {

using namespace dialogs::layer;

struct Typed {
    const char* speed;
    const char* minPower;
    const char* maxPower;
    const char* blank;
};

std::optional<dialogkit::FormProblem> Submit(ScaleSettingForm& form, const Typed& typed) {
    dialogkit::FormEntries entries;
    entries.EnterText(kFrameSpeedEdit, typed.speed);
    entries.EnterText(kFrameMinPowerEdit, typed.minPower);
    entries.EnterText(kFrameMaxPowerEdit, typed.maxPower);
    entries.EnterText(kFrameBlankEdit, typed.blank);
    return dialogkit::SubmitEntries(form, entries);
}

// A machine of 700 x 500 mm whose axes run at up to 1000 mm/s: a frame's blank of at most 250 mm.
FrameLimits MachineLimits() {
    return FrameLimits::OfMachine(motionlink::MachineTravel({700.0, 500.0, 50.0}), CVendorPara{});
}

// The form loaded from the settings, on that machine.
ScaleSettingForm LoadedForm(std::uint32_t withLaser, const ProcessCtrlSettings& settings) {
    ScaleSettingForm form(withLaser);
    form.Load(ScaleSettingForm::RecordOf(settings, MachineLimits()));
    return form;
}

ProcessCtrlSettings StoredSettings() {
    ProcessCtrlSettings settings;
    settings.cutFrameSpeedMmPerS = 20.0;
    settings.cutFrameMinPowerPercent = 12.0;
    settings.cutFrameMaxPowerPercent = 34.0;
    settings.cutFrameBlankMm = 1.5;
    return settings;
}

TEST(ScaleSettingFormTest, OkStoresTheValuesWithinTheirRanges) {
    struct Case {
        std::uint32_t withLaser;
        Typed typed;
        double speed, minPower, maxPower, blank;
    };
    const Case cases[] = {
        {1, {"50", "10", "60", "5"}, 50, 10, 60, 5},
        {1, {"1000", "0", "100", "250"}, 1000, 0, 100, 250},  // the machine's maximum speed, the edges
        // Without the laser the powers stay as stored, whatever the greyed edits hold.
        {0, {"80", "90", "95", "2"}, 80, 12, 34, 2},
        {0, {"80", "0", "100", "0"}, 80, 12, 34, 0},
    };
    for (const Case& c : cases) {
        ProcessCtrlSettings settings = StoredSettings();
        ScaleSettingForm form = LoadedForm(c.withLaser, settings);
        ASSERT_FALSE(Submit(form, c.typed)) << c.typed.speed << " " << c.typed.minPower;
        form.Apply(settings);
        EXPECT_DOUBLE_EQ(settings.cutFrameSpeedMmPerS, c.speed) << c.typed.minPower;
        EXPECT_DOUBLE_EQ(settings.cutFrameMinPowerPercent, c.minPower) << c.typed.minPower;
        EXPECT_DOUBLE_EQ(settings.cutFrameMaxPowerPercent, c.maxPower) << c.typed.maxPower;
        EXPECT_DOUBLE_EQ(settings.cutFrameBlankMm, c.blank) << c.typed.blank;
    }
}

// A blank of 1e307 mm made the frame run ask the controller for moves of 2e307 mm, and any speed was
// sent: every frame value is now held to what the machine can run, and a refused entry stores nothing.
TEST(ScaleSettingFormTest, FrameValuesBeyondTheMachineAreRefusedAndTheSettingsKeepTheirValues) {
    struct Case {
        Typed typed;
        int controlId;
        const char* range;
    };
    const Case cases[] = {
        {{"50", "10", "60", "1e307"}, kFrameBlankEdit, "0.000 - 250.000 mm"},
        {{"50", "10", "60", "100000.5"}, kFrameBlankEdit, "0.000 - 250.000 mm"},
        {{"50", "10", "60", "-2"}, kFrameBlankEdit, "0.000 - 250.000 mm"},
        {{"1000.5", "10", "60", "5"}, kFrameSpeedEdit, "0.001 - 1000.000 mm/s"},  // the machine's maximum
        {{"2000000", "10", "60", "5"}, kFrameSpeedEdit, "0.001 - 1000.000 mm/s"},
        {{"1e308", "10", "60", "5"}, kFrameSpeedEdit, "0.001 - 1000.000 mm/s"},
        {{"50", "-3", "60", "5"}, kFrameMinPowerEdit, "0.0 - 100.0 %"},
        {{"50", "10", "150", "5"}, kFrameMaxPowerEdit, "0.0 - 100.0 %"},
    };
    for (const Case& c : cases) {
        ScaleSettingForm form = LoadedForm(1, StoredSettings());
        const std::optional<dialogkit::FormProblem> problem = Submit(form, c.typed);
        ASSERT_TRUE(problem) << c.typed.speed << " " << c.typed.blank;
        EXPECT_EQ(*problem, (dialogkit::FormProblem{c.controlId, dialogkit::kOutOfRangeMessage, c.range}))
            << c.typed.speed << " " << c.typed.blank;
    }
}

TEST(ScaleSettingFormTest, SpeedOfZeroOrBelowOrNoNumberKeepsTheDialogOpenOnItsControl) {
    struct Case {
        Typed typed;
        int controlId;
    };
    const Case cases[] = {
        {{"0", "10", "60", "5"}, kFrameSpeedEdit},    {{"-10", "10", "60", "5"}, kFrameSpeedEdit},
        {{"fast", "10", "60", "5"}, kFrameSpeedEdit}, {{"50", "10", "x", "5"}, kFrameMaxPowerEdit},
        {{"50", "10", "60", ""}, kFrameBlankEdit},
    };
    for (const Case& c : cases) {
        ScaleSettingForm form = LoadedForm(1, StoredSettings());
        const std::optional<dialogkit::FormProblem> problem = Submit(form, c.typed);
        ASSERT_TRUE(problem) << c.typed.speed;
        EXPECT_EQ(problem->controlId, c.controlId) << c.typed.speed;
    }
}

// The texts the dialog shows for the form's copy: what OK reads back when the user typed nothing.
Typed AsShown(const FrameRunRecord& record, std::string (&texts)[4]) {
    int at = 0;
    FrameRunRecord shown = record;
    VisitFields(shown, [&](const FieldInfo& field, double& value) {
        texts[at++] = dialogkit::ShowFieldNumber(value, field.decimals);
    });
    return Typed{texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str()};
}

// Opening the dialog brought stored values into range (a blank of -4 mm became 0, one of 1e9 mm became
// 100,000, one of 1.23456 mm 1.235), and OK wrote them back although the user had changed nothing. The
// dialog shows what is stored; OK refuses a value out of its range until the user changes it, and
// stores only what the user changed.
TEST(ScaleSettingFormTest, StoredValuesAreShownAsTheyAreAndOnlyWhatTheUserChangesIsStored) {
    struct Case {
        const char* name;
        std::uint32_t withLaser;
        ProcessCtrlSettings stored;
        int changedControl;  // 0: OK as the dialog opened
        const char* typed;
        std::optional<dialogkit::FormProblem> problem;
        ProcessCtrlSettings expected;  // what OK leaves in the settings
    };
    const auto settings = [](double speed, double minPower, double maxPower, double blank) {
        ProcessCtrlSettings values;
        values.cutFrameSpeedMmPerS = speed;
        values.cutFrameMinPowerPercent = minPower;
        values.cutFrameMaxPowerPercent = maxPower;
        values.cutFrameBlankMm = blank;
        return values;
    };
    using dialogkit::FormProblem;
    using dialogkit::kOutOfRangeMessage;
    const Case cases[] = {
        {"digits beyond the shown decimals stay", 1, settings(20.00004, 12.34, 34.06, 1.23456), 0, "",
         std::nullopt, settings(20.00004, 12.34, 34.06, 1.23456)},
        {"only the changed blank is stored", 1, settings(20.00004, 12.34, 34.06, 1.23456), kFrameBlankEdit,
         "2", std::nullopt, settings(20.00004, 12.34, 34.06, 2)},
        {"a stored negative blank is refused as it is", 1, settings(20, 12, 34, -4), 0, "",
         FormProblem{kFrameBlankEdit, kOutOfRangeMessage, "0.000 - 250.000 mm"}, settings(20, 12, 34, -4)},
        {"a stored blank of a billion is refused as it is", 0, settings(20, 12, 34, 1e9), 0, "",
         FormProblem{kFrameBlankEdit, kOutOfRangeMessage, "0.000 - 250.000 mm"}, settings(20, 12, 34, 1e9)},
        {"a stored blank wider than the machine can carry", 0, settings(20, 12, 34, 300), 0, "",
         FormProblem{kFrameBlankEdit, kOutOfRangeMessage, "0.000 - 250.000 mm"}, settings(20, 12, 34, 300)},
        {"a stored speed of 0 is refused as it is", 0, settings(0, 12, 34, 5), 0, "",
         FormProblem{kFrameSpeedEdit, kOutOfRangeMessage, "0.001 - 1000.000 mm/s"}, settings(0, 12, 34, 5)},
        {"the user mends the blank", 1, settings(20, 12, 34, -4), kFrameBlankEdit, "3", std::nullopt,
         settings(20, 12, 34, 3)},
        {"a stored speed above the machine's is refused as it is", 0, settings(1500, 12, 34, 5), 0, "",
         FormProblem{kFrameSpeedEdit, kOutOfRangeMessage, "0.001 - 1000.000 mm/s"},
         settings(1500, 12, 34, 5)},
        {"a run without the laser keeps the greyed powers' digits", 0, settings(20, 12.34, 34.06, 5), 0, "",
         std::nullopt, settings(20, 12.34, 34.06, 5)},
    };
    for (const Case& c : cases) {
        ProcessCtrlSettings result = c.stored;
        ScaleSettingForm form = LoadedForm(c.withLaser, c.stored);
        EXPECT_DOUBLE_EQ(form.Edited().blankMm, c.stored.cutFrameBlankMm) << c.name;
        EXPECT_DOUBLE_EQ(form.Edited().speedMmPerS, c.stored.cutFrameSpeedMmPerS) << c.name;
        std::string texts[4];
        Typed typed = AsShown(form.Edited(), texts);
        if (c.changedControl == kFrameBlankEdit) {
            typed.blank = c.typed;
        }
        const std::optional<dialogkit::FormProblem> problem = Submit(form, typed);
        EXPECT_EQ(problem, c.problem) << c.name;
        if (!problem) {
            form.Apply(result);
        }
        EXPECT_EQ(result.cutFrameSpeedMmPerS, c.expected.cutFrameSpeedMmPerS) << c.name;
        EXPECT_EQ(result.cutFrameMinPowerPercent, c.expected.cutFrameMinPowerPercent) << c.name;
        EXPECT_EQ(result.cutFrameMaxPowerPercent, c.expected.cutFrameMaxPowerPercent) << c.name;
        EXPECT_EQ(result.cutFrameBlankMm, c.expected.cutFrameBlankMm) << c.name;
    }
}

// The frame dialog took a blank of up to 100,000 mm, which no frame on the machine can carry and the run
// then refused; a blank below 0 ran the frame turned inside out. The blank's range is what a frame can
// carry on this machine, and text that is no number is refused with the field's message, never read as 0.
TEST(ScaleSettingFormTest, TypedBlankAndSpeedAreHeldToWhatThisMachineCanRun) {
    using dialogkit::FormProblem;
    const FormProblem noNumber{kFrameBlankEdit, dialogkit::kNoNumberMessage, ""};
    const FormProblem beyond{kFrameBlankEdit, dialogkit::kOutOfRangeMessage, "0.000 - 250.000 mm"};
    struct Case {
        const char* blank;
        std::optional<FormProblem> problem;
        double stored;  // the blank OK stores when it takes the text
    };
    const Case cases[] = {
        {"250", std::nullopt, 250.0}, {"0", std::nullopt, 0.0}, {"12mm", std::nullopt, 12.0},
        {"250.001", beyond, 0.0},     {"100000", beyond, 0.0},  {"-1", beyond, 0.0},
        {"nan", noNumber, 0.0},       {"inf", noNumber, 0.0},   {"-inf", noNumber, 0.0},
        {"abc", noNumber, 0.0},       {"", noNumber, 0.0},      {"1e999", noNumber, 0.0},
    };
    for (const Case& c : cases) {
        ProcessCtrlSettings settings = StoredSettings();
        ScaleSettingForm form = LoadedForm(0, settings);
        const std::optional<FormProblem> problem = Submit(form, {"50", "12", "34", c.blank});
        EXPECT_EQ(problem, c.problem) << c.blank;
        if (!problem) {
            form.Apply(settings);
            EXPECT_EQ(settings.cutFrameBlankMm, c.stored) << c.blank;
        }
    }
    for (const char* speed : {"nan", "inf", "abc", "-1", "0"}) {
        ScaleSettingForm form = LoadedForm(0, StoredSettings());
        const std::optional<FormProblem> problem = Submit(form, {speed, "12", "34", "5"});
        ASSERT_TRUE(problem) << speed;
        EXPECT_EQ(problem->controlId, kFrameSpeedEdit) << speed;
    }
}

// In a new program folder the dialog opened on a speed of 0, which its OK refused: the settings' own
// frame values are ones the machine takes.
TEST(ScaleSettingFormTest, TheDefaultFrameValuesPassOkUntouched) {
    ScaleSettingForm form = LoadedForm(0, ProcessCtrlSettings{});
    std::string texts[4];
    EXPECT_EQ(Submit(form, AsShown(form.Edited(), texts)), std::nullopt);
}

TEST(ScaleSettingFormTest, OnlyARunWithoutTheLaserGreysThePowers) {
    for (const std::uint32_t withLaser : {0u, 1u}) {
        const ScaleSettingForm form(withLaser);
        for (const dialogkit::ControlState& control : form.Enabled()) {
            EXPECT_EQ(control.enabled, withLaser != 0) << control.controlId;
        }
    }
}

}  // namespace
