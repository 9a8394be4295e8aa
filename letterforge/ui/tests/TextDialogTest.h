// What every test of the text dialogs starts from: the test fonts as the machine's fonts, the dialogs'
// messages recorded, and stroke fonts written into the program's fonts/ folder on request.
#pragma once

#include "DialogMessages.h"
#include "RecordingMessageSink.h"
#include "ShxFontWriter.h"
#include "TestFontConfig.h"
#include "WidgetTestApplication.h"

namespace letterforge::testing {

class TextDialogTest : public platform::WidgetTest {
  protected:
    static void SetUpTestSuite() { platform::testing::UseTestFontConfig(); }
    TextDialogTest() { dialogkit::SetMessageSink(&messages); }
    ~TextDialogTest() override { dialogkit::SetMessageSink(nullptr); }

    // A stroke font of that name in fonts/ that draws the letter A.
    static void InstallShx(const char* name) { InstallFont(name, IndexLayoutFont({{65, {0x0}}})); }

    platform::RecordingMessageSink messages;
};

}  // namespace letterforge::testing
