// The one QApplication of a widget test program, made on first use (tests run with the offscreen
// platform) and kept until the program ends, and a fixture base that makes it before any member widget.
#pragma once

#include <gtest/gtest.h>

namespace platform {

void EnsureWidgetApplication();

class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest() { EnsureWidgetApplication(); }
};

// For a test that ends the application's event loops (QCoreApplication::exit), as the program's end
// does: Qt then refuses every later loop, each dialog's exec among them, for the rest of the process, so
// the tests after it would see no dialog at all. Once the test is done, this runs the application's own
// loop for nothing but its end, which takes that refusal back.
class ApplicationLoopsRestored {
  public:
    ApplicationLoopsRestored() = default;
    ~ApplicationLoopsRestored();
    ApplicationLoopsRestored(const ApplicationLoopsRestored&) = delete;
    ApplicationLoopsRestored& operator=(const ApplicationLoopsRestored&) = delete;
};

}  // namespace platform
