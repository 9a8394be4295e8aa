// The time the program's preview puts a job file at: what the controller's own times are checked against.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "PreviewJob.h"
#include "PreviewSettings.h"

namespace joboutput::testing {

inline double PreviewSeconds(const std::filesystem::path& jobFile) {
    simscope::PreviewJob job;
    EXPECT_TRUE(
        job.Load(jobFile.string(), simscope::Corner::BottomLeft, simscope::PreviewSettings{}.defaultSpeed, 0))
        << jobFile;
    return job.Totals().totalSeconds;
}

}  // namespace joboutput::testing
