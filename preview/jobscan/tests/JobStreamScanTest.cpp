// A job checked in pieces cut anywhere (pages read back from the controller, chunks of a download)
// comes to what the whole bytes come to: one whole job or not, the same placement as the job read at
// once, and the same digest as the file's check, whatever the cut; bytes that are no job are told as
// such, and cost no more memory than a piece.
#include "JobStreamScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AtomicFile.h"
#include "JobReach.h"
#include "TempHome.h"
#include "TestJobs.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

jobscan::JobFileScan ScanInPieces(const Bytes& bytes, std::size_t pieceBytes) {
    jobscan::JobStreamScan scan;
    for (std::size_t at = 0; at < bytes.size(); at += pieceBytes) {
        scan.Take(std::span(bytes).subspan(at, std::min(pieceBytes, bytes.size() - at)));
    }
    return scan.Finish();
}

jobscan::JobFileScan ScanOfFile(const Bytes& bytes) {
    const std::filesystem::path path = cutrix::testing::TempHome() / "scanned.zint";
    EXPECT_TRUE(platform::WriteFileAtomically(path, bytes));
    jobscan::JobFileReader reader(path);
    const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    EXPECT_TRUE(scan);
    return scan.value_or(jobscan::JobFileScan{});
}

void ExpectSamePlacement(const JobPlacement& got, const JobPlacement& expected, const std::string& name) {
    EXPECT_EQ(got.reference, expected.reference) << name;
    EXPECT_DOUBLE_EQ(got.jobBox.x1, expected.jobBox.x1) << name;
    EXPECT_DOUBLE_EQ(got.jobBox.y1, expected.jobBox.y1) << name;
    EXPECT_DOUBLE_EQ(got.jobBox.x2, expected.jobBox.x2) << name;
    EXPECT_DOUBLE_EQ(got.jobBox.y2, expected.jobBox.y2) << name;
    for (std::size_t axis = 0; axis < kJobAxes; ++axis) {
        EXPECT_EQ(got.machinePlaces[axis].Empty(), expected.machinePlaces[axis].Empty()) << name;
        if (!expected.machinePlaces[axis].Empty()) {
            EXPECT_DOUBLE_EQ(got.machinePlaces[axis].low, expected.machinePlaces[axis].low) << name;
            EXPECT_DOUBLE_EQ(got.machinePlaces[axis].high, expected.machinePlaces[axis].high) << name;
        }
    }
    EXPECT_EQ(got.zFromStart.Empty(), expected.zFromStart.Empty()) << name;
    EXPECT_EQ(got.unknownAxisMove, expected.unknownAxisMove) << name;
}

TEST(JobStreamScanTest, PiecesCutAnywhereComeToWhatTheWholeBytesComeTo) {
    struct Job {
        const char* name;
        Bytes bytes;
    };
    const Job jobs[] = {
        {"squares", motionlink::testing::SampleJobBytes(20000, 100.0)},
        {"pen Z to 40 mm", motionlink::testing::AxisMoveJobBytes({3, 40.0, 0})},
        {"relative Z move", motionlink::testing::AxisMoveJobBytes({3, -5.0, 2})},
    };
    // One byte at a time, a prime, a chunk of the link, a page of the document store, more than the job.
    const std::size_t cuts[] = {1, 7, 1024, 2112, std::size_t{1} << 22};
    for (const Job& job : jobs) {
        const jobscan::JobFileScan file = ScanOfFile(job.bytes);
        ASSERT_TRUE(file.whole) << job.name;
        for (const std::size_t cut : cuts) {
            const std::string name = std::string(job.name) + " in pieces of " + std::to_string(cut);
            const jobscan::JobFileScan scan = ScanInPieces(job.bytes, cut);
            EXPECT_TRUE(scan.whole) << name;
            EXPECT_EQ(scan.bytes, job.bytes.size()) << name;
            EXPECT_EQ(scan.digest, file.digest) << name;
            ExpectSamePlacement(scan.placement, PlacementOfJob(job.bytes), name);
        }
    }
}

TEST(JobStreamScanTest, BytesThatAreNotOneWholeJobAreToldAsSuch) {
    const Bytes job = motionlink::testing::SampleJobBytes(500, 100.0);
    Bytes cutShort(job.begin(), job.end() - 1);
    Bytes withMore = job;
    withMore.push_back(job.front());
    const Bytes zeros(std::size_t{8} << 20, 0);
    struct Case {
        const char* name;
        const Bytes& bytes;
    };
    for (const Case& c : {Case{"cut by one byte", cutShort}, Case{"a byte after the end", withMore},
                          Case{"eight megabytes of zeros", zeros}, Case{"nothing", Bytes{}}}) {
        for (const std::size_t cut : {std::size_t{1}, std::size_t{2112}}) {
            if (c.bytes.size() > (std::size_t{1} << 20) && cut == 1) {
                continue;  // a byte at a time adds nothing for a megabyte of the same byte
            }
            const jobscan::JobFileScan scan = ScanInPieces(c.bytes, cut);
            EXPECT_FALSE(scan.whole) << c.name << ", pieces of " << cut;
            EXPECT_EQ(scan.bytes, c.bytes.size()) << c.name;
        }
    }
}

// The digest is FNV-1a over 64 bits, which the controller reports for its documents as well.
TEST(JobStreamScanTest, DigestIsSixtyFourBitFnv1a) {
    const struct {
        std::string text;
        std::uint64_t digest;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const auto& c : cases) {
        jobscan::JobDigest digest;
        digest.Add(std::span(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()));
        EXPECT_EQ(digest.Value(), c.digest) << c.text;
    }
}

}  // namespace
