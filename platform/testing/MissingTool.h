// A check that needs a tool from outside the project (an independent reader, a converter, a capability
// of an installed library) is skipped on a developer's machine that lacks it, and fails under CI ($CI is
// "true"), where the project's own set-up installs every tool: CI never passes a check it did not run.
//
//     if (!HasEzdxf()) {
//         CUTRIX_SKIP_WITHOUT_TOOL() << "python3-ezdxf not installed";
//     }
#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace cutrix::testing {

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace cutrix::testing

#define CUTRIX_SKIP_WITHOUT_TOOL()                                                                    \
    return GTEST_MESSAGE_("", ::cutrix::testing::UnderCi() ? ::testing::TestPartResult::kFatalFailure \
                                                           : ::testing::TestPartResult::kSkip)
