// Job files for the transfer boxes' tests, in the test's program folder.
#pragma once

#include "AtomicFile.h"
#include "JobMemorySink.h"
#include "MotionlinkJob.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace joboutput::testing {

inline std::filesystem::path WriteTestFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = platform::ProgramFile(name);
    EXPECT_TRUE(platform::WriteFileAtomically(path, bytes));
    return path;
}

// A whole job of exactly `bytes` bytes (at least 5): the writer's opening, then, when there is room, a
// speed, a power and cuts to random points near and far, while the longest of them still fits, then
// one-byte block ends and the end command. Its bytes take most values, as arbitrary content would, yet
// the transfer roads take it, since it is one whole job and its cuts keep to a field of 300 x 200 mm
// up and right of the head, on any machine of the tests.
inline std::vector<std::uint8_t> WholeJobOfSize(std::size_t bytes) {
    constexpr std::size_t kLongestCut = 11;  // an absolute cut
    constexpr std::size_t kRoomForCuts = 64;
    motionlink::JobMemorySink sink;
    EXPECT_EQ(Zint_StrtWFile(&sink), 0);
    EXPECT_EQ(Zint_wSetRefPointMode(0), 0);
    EXPECT_EQ(Zint_wStrtProcess(), 0);
    const bool cuts = bytes >= kRoomForCuts;
    if (cuts) {
        EXPECT_EQ(Zint_wSetEngVel(100.0), 0);
        EXPECT_EQ(Zint_ExwSetMaxPower(40.0, 40.0, 1), 0);
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(bytes));
    constexpr double kFieldWidthMm = 300.0;
    constexpr double kFieldHeightMm = 200.0;
    std::uniform_real_distribution<double> near(-8.0, 8.0);
    std::uniform_real_distribution<double> far(0.0, 1.0);
    double x = 0.0;
    double y = 0.0;
    while (cuts && sink.Bytes().size() + kLongestCut + 1 <= bytes) {
        const bool farAway = random() % 2 == 0;
        x = farAway ? far(random) * kFieldWidthMm : std::clamp(x + near(random), 0.0, kFieldWidthMm);
        y = farAway ? far(random) * kFieldHeightMm : std::clamp(y + near(random), 0.0, kFieldHeightMm);
        EXPECT_EQ(Zint_wLineTo(nullptr, nullptr, x, y), 0);
    }
    while (sink.Bytes().size() + 1 < bytes) {
        EXPECT_EQ(Zint_wSetBlockEnd(), 0);
    }
    EXPECT_EQ(Zint_wSetFileEnd(), 0);
    EXPECT_EQ(sink.Bytes().size(), bytes);
    return sink.Bytes();
}

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    return platform::ReadWholeFile(path).value_or(std::vector<std::uint8_t>{});
}

}  // namespace joboutput::testing
