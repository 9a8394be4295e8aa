// The window of chunks over a slow line that hands its bytes over in bursts, as a USB bridge does at
// each tick of its latency timer, and loses a share of them, on a line in memory with a clock of its own:
// jobs of minutes of line time at every pace, burst and loss, in milliseconds. A job goes whole, each
// chunk on the line once but for the lost ones, in about the line's time. Once, a wait learnt short was
// never pulled back: each resend lengthened the line's queue, the answers came later still, and nothing
// backed off, so that most chunks went three to five times.
#include "BurstyLineInMemory.h"
#include "LinkClient.h"
#include "LinkStatus.h"
#include "Payload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace motionlink::testing {
namespace {

using Seconds = std::chrono::duration<double>;

struct BurstyCase {
    double bytesPerSecond;
    int burstMs;
    int lostPercent;
};

std::string NameOf(const BurstyCase& line) {
    return "At" + std::to_string(static_cast<int>(line.bytesPerSecond)) + "BytesPerSecondIn" +
           std::to_string(line.burstMs) + "msBurstsLosing" + std::to_string(line.lostPercent) + "Percent";
}

void PrintTo(const BurstyCase& line, std::ostream* out) {
    *out << NameOf(line);
}

class LinkClientPaceTest : public ::testing::TestWithParam<BurstyCase> {};

// A greeting, then 256 chunks; each case sent with five seeds of its losses.
TEST_P(LinkClientPaceTest, JobGoesWholeWithFewChunksTwiceWithinTheLinesTime) {
    constexpr std::uint32_t kChunks = 256;
    constexpr int kRuns = 5;
    const BurstyCase& line = GetParam();
    for (int run = 1; run <= kRuns; ++run) {
        auto carrier = std::make_unique<BurstyLineInMemory>(
            BurstyLineShape{.bytesPerSecond = line.bytesPerSecond,
                            .burstEvery = std::chrono::milliseconds(line.burstMs),
                            .lostChunkShare = line.lostPercent / 100.0,
                            .seed = static_cast<std::uint32_t>(run)});
        BurstyLineInMemory& bursty = *carrier;
        link::LinkClient client(std::move(carrier), 5, {});
        const link::Clock::time_point began = bursty.Now();
        // As every session begins, with a greeting, whose answer shows the line's pace first.
        std::uint16_t status = client.Call(link::Command::kHello, {}) ? kLinkOk : kLinkCommunicationError;
        for (std::uint32_t chunk = 0; chunk < kChunks && status == kLinkOk; ++chunk) {
            std::vector<std::uint8_t> payload = link::Pack(chunk);
            payload.resize(payload.size() + link::kChunkBytes, static_cast<std::uint8_t>(chunk));
            status = client.PostChunk(link::Command::kDataChunk, chunk, payload);
        }
        if (status == kLinkOk) {
            status = client.DrainChunks();
        }
        const Seconds took = bursty.Now() - began;
        const BurstyLineInMemory::Counts& carried = bursty.Carried();
        const Seconds lineTime = carried.busy * (static_cast<double>(kChunks) /
                                                 static_cast<double>(carried.chunks + carried.sentAgain + carried.lost));
        SCOPED_TRACE("run " + std::to_string(run) + ": took " + std::to_string(took.count()) + " s for " +
                     std::to_string(lineTime.count()) + " s of line; " + std::to_string(carried.lost) +
                     " lost, " + std::to_string(carried.sentAgain) + " sent again for nothing");
        ASSERT_EQ(status, kLinkOk);
        EXPECT_TRUE(bursty.HoldsChunksBelow(kChunks));
        EXPECT_LE(static_cast<double>(carried.sentAgain), std::floor(0.05 * kChunks));
        EXPECT_LT(took.count(), 1.3 * lineTime.count());
    }
}

std::vector<BurstyCase> BurstyCases() {
    std::vector<BurstyCase> cases;
    for (const double bytesPerSecond : {960.0, 1920.0, 3840.0, 11520.0}) {
        for (const int burstMs : {0, 10, 30, 60}) {
            for (const int lostPercent : {0, 1, 5}) {
                cases.push_back({bytesPerSecond, burstMs, lostPercent});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Line, LinkClientPaceTest, ::testing::ValuesIn(BurstyCases()),
                         [](const ::testing::TestParamInfo<BurstyCase>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace motionlink::testing
