// Every test of this program that reaches a controller on a serial port makes that port the machine used
// last (or the one picked), which the automatic port of each later test in the process would then keep
// to. Both are put back, after every test, as the test found them.
#include <gtest/gtest.h>

#include "ModelledAdapters.h"

#include <optional>

namespace motionlink::testing {
namespace {

class MachinesKeptAcrossTests final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { givenBack_.emplace(); }
    void OnTestEnd(const ::testing::TestInfo&) override { givenBack_.reset(); }

    std::optional<MachinesGivenBack> givenBack_;
};

// Appended before the tests run: the program's main knows nothing of the link.
const bool kept = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MachinesKeptAcrossTests);
    return true;
}();

}  // namespace
}  // namespace motionlink::testing
