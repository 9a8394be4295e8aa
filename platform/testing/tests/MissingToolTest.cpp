// A check whose outside tool is missing fails under CI, where the set-up installs every tool, rather
// than pass as skipped.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "MissingTool.h"
#include "ScopedEnvironment.h"

namespace {

void CheckWithoutItsTool() {
    CUTRIX_SKIP_WITHOUT_TOOL() << "the reader not installed";
}

TEST(MissingToolTest, ACheckWithoutItsToolFailsUnderCi) {
    cutrix::testing::ScopedEnvironment environment;
    environment.Set("CI", "true");
    EXPECT_FATAL_FAILURE(CheckWithoutItsTool(), "the reader not installed");
}

}  // namespace
