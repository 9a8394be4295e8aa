// A job file is checked and sent in pieces through a buffer of fixed size: a job far longer than the
// buffer is read whole and placed as the whole bytes are, a file of gigabytes that is no job costs one
// piece, and a file changed between the check and the send never hands over its end.
#include "JobFileScan.h"

#include <gtest/gtest.h>

#include <fstream>

#include "AtomicFile.h"
#include "JobFileSink.h"
#include "TempHome.h"
#include "TestJobs.h"
#include "WholeJob.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path WriteJobFile(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = cutrix::testing::TempHome() / name;
    EXPECT_TRUE(platform::WriteFileAtomically(path, bytes));
    return path;
}

// A job several pieces long: the samples' squares, with the job's axis moves among them.
Bytes LongJob() {
    return motionlink::testing::SampleJobBytes(250000, 100.0);
}

TEST(JobFileScanTest, AJobLongerThanTheBufferIsReadInPiecesAndPlacedAsTheWholeBytesAre) {
    const Bytes job = LongJob();
    ASSERT_GT(job.size(), 4 * jobscan::kJobFilePieceBytes);
    const std::filesystem::path file = WriteJobFile("long.zint", job);

    jobscan::JobFileReader reader(file);
    ASSERT_TRUE(reader.Opened());
    std::size_t pieces = 0;
    std::size_t total = 0;
    jobscan::WholeJobStream whole;
    for (std::optional<std::span<const std::uint8_t>> piece = reader.Next(); piece && !piece->empty();
         piece = reader.Next()) {
        EXPECT_LE(piece->size(), jobscan::JobFileReader::BufferBytes());
        EXPECT_TRUE(whole.Take(*piece));
        total += piece->size();
        ++pieces;
    }
    EXPECT_EQ(total, job.size());
    EXPECT_GT(pieces, 4u);
    EXPECT_TRUE(whole.Whole());

    const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    ASSERT_TRUE(scan);
    EXPECT_TRUE(scan->whole);
    EXPECT_EQ(scan->bytes, job.size());
    const JobPlacement placement = PlacementOfJob(job);
    EXPECT_DOUBLE_EQ(scan->placement.jobBox.x1, placement.jobBox.x1);
    EXPECT_DOUBLE_EQ(scan->placement.jobBox.x2, placement.jobBox.x2);
    EXPECT_DOUBLE_EQ(scan->placement.jobBox.y1, placement.jobBox.y1);
    EXPECT_DOUBLE_EQ(scan->placement.jobBox.y2, placement.jobBox.y2);

    Bytes sent;
    EXPECT_TRUE(jobscan::SendScannedJob(reader, *scan, 1024, [&](std::span<const std::uint8_t> chunk) {
        EXPECT_LE(chunk.size(), 1024u);
        sent.insert(sent.end(), chunk.begin(), chunk.end());
        return true;
    }));
    EXPECT_TRUE(sent == job);
}

TEST(JobFileScanTest, ThreeGigabytesOfZerosAreNoJobAndCostOnePiece) {
    const std::filesystem::path file = cutrix::testing::TempHome() / "zeros.zint";
    { std::ofstream{file}; }
    std::filesystem::resize_file(file, std::uintmax_t{3} << 30);  // sparse: no disk is written
    jobscan::JobFileReader reader(file);
    const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    ASSERT_TRUE(scan);
    EXPECT_FALSE(scan->whole);
    EXPECT_LE(scan->bytes, jobscan::kJobFilePieceBytes);
}

TEST(JobFileScanTest, WhatIsNoRegularFileIsNotOpened) {
    EXPECT_FALSE(jobscan::JobFileReader(cutrix::testing::TempHome()).Opened());
    EXPECT_FALSE(jobscan::JobFileReader(cutrix::testing::TempHome() / "missing.zint").Opened());
}

// Changed in place after the check, the job's last piece, which holds its end, is never handed over.
TEST(JobFileScanTest, AFileChangedAfterTheCheckNeverHandsOverItsEnd) {
    const Bytes job = motionlink::testing::AxisMoveJobBytes({1, 10.0, 2});
    const std::filesystem::path file = WriteJobFile("changed.zint", job);
    jobscan::JobFileReader reader(file);
    const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
    ASSERT_TRUE(scan && scan->whole);
    const Bytes far = motionlink::testing::AxisMoveJobBytes({1, 5000.0, 2});
    ASSERT_EQ(far.size(), job.size());
    {
        std::fstream inPlace(file, std::ios::in | std::ios::out | std::ios::binary);
        inPlace.write(reinterpret_cast<const char*>(far.data()), static_cast<std::streamsize>(far.size()));
    }
    std::size_t handed = 0;
    EXPECT_FALSE(jobscan::SendScannedJob(reader, *scan, 1024, [&](std::span<const std::uint8_t> chunk) {
        handed += chunk.size();
        return true;
    }));
    EXPECT_EQ(handed, 0u);
}

}  // namespace
