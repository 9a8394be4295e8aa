// The header of a job is read up to its end command, as the reader's walk and the controller read the
// job: a setting after the end, in the end's piece or a later one, belongs to no job.
#include "JobHeaderScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormatJob.h"

namespace {

using motionlink::emulator::testing::FormatJob;
namespace format = motionlink::emulator::testing::format;

std::vector<std::uint8_t> RepeatOf(std::int32_t columns, bool ended) {
    FormatJob job;
    job.Opcode(format::kRepeat).Absolute(columns).Absolute(1).Absolute(1000).Absolute(0);
    if (ended) {
        job.Opcode(format::kEnd);
    }
    return job.Stored();
}

struct PiecesCase {
    std::string name;
    std::vector<std::vector<std::uint8_t>> pieces;
    std::int64_t columns;
};

TEST(JobHeaderScanTest, NothingAfterTheEndCommandIsRead) {
    std::vector<std::uint8_t> endedThenRepeat = RepeatOf(2, true);
    const std::vector<std::uint8_t> later = RepeatOf(40, false);
    endedThenRepeat.insert(endedThenRepeat.end(), later.begin(), later.end());
    const PiecesCase cases[] = {
        {"a repeat after the end in the same piece", {endedThenRepeat}, 2},
        {"a repeat in a piece after the one that ended", {RepeatOf(2, true), RepeatOf(40, false)}, 2},
        {"a later repeat in a piece of its own before the end", {RepeatOf(2, false), RepeatOf(3, true)}, 3},
    };
    for (const PiecesCase& c : cases) {
        SCOPED_TRACE(c.name);
        jobscan::JobHeaderScan scan;
        for (const std::vector<std::uint8_t>& piece : c.pieces) {
            scan.Scan(piece);
        }
        EXPECT_EQ(scan.Header().repeat.columns, c.columns);
    }
    EXPECT_EQ(jobscan::HeaderOfJob(endedThenRepeat).repeat.columns, 2);
}

}  // namespace
