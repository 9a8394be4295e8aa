// Every test of this program that reaches a controller on a serial port makes that port the machine used
// last, which the automatic port of each later test in the process would then keep to. The machine used
// last is put back, after every test, as the test found it.
#include <gtest/gtest.h>

#include "MachineUsedLast.h"

namespace motionlink::link {
namespace {

class MachineUsedLastKept final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { before_ = TheMachineUsedLast(); }
    void OnTestEnd(const ::testing::TestInfo&) override { SetMachineUsedLast(before_); }

    MachineUsedLast before_;
};

// Appended before the tests run: the program's main knows nothing of the link.
const bool kept = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new MachineUsedLastKept);
    return true;
}();

}  // namespace
}  // namespace motionlink::link
