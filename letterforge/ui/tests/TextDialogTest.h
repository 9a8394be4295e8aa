// What every test of the text dialogs starts from: the test fonts as the machine's fonts, the dialogs'
// messages recorded, a clock that stands still, and stroke fonts written into the program's fonts/ folder
// on request.
#pragma once

#include "DialogMessages.h"
#include "Letterforge.h"
#include "RecordingMessageSink.h"
#include "ShxFontWriter.h"
#include "TestFontConfig.h"
#include "WidgetTestApplication.h"

namespace letterforge::testing {

class TextDialogTest : public platform::WidgetTest {
  protected:
    static void SetUpTestSuite() { platform::testing::UseTestFontConfig(); }
    TextDialogTest() {
        dialogkit::SetMessageSink(&messages);
        // The date list shows the time to the second: two dialogs compared must see the same one.
        SetClock([] { return kStandingTime; });
    }
    ~TextDialogTest() override {
        dialogkit::SetMessageSink(nullptr);
        SetClock({});
    }

    // A stroke font of that name in fonts/ that draws the letter A.
    static void InstallShx(const char* name) { InstallFont(name, IndexLayoutFont({{65, {0x0}}})); }

    static constexpr LocalTime kStandingTime{
        .year = 2026, .month = 3, .dayOfWeek = 4, .day = 5, .hour = 14, .minute = 7, .second = 9};

    platform::RecordingMessageSink messages;
};

}  // namespace letterforge::testing
