// A job file is checked and sent in pieces through a buffer of fixed size: a job far longer than the
// buffer is read whole and placed as the whole bytes are, a file of gigabytes that is no job costs one
// piece, and a file changed after the check hands over nothing but checked pieces.
#include "JobFileScan.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "AtomicFile.h"
#include "JobFileChanges.h"
#include "JobFileSink.h"
#include "TempHome.h"
#include "TestJobs.h"
#include "WholeJob.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using motionlink::testing::JobFileChange;

std::filesystem::path WriteJobFile(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = cutrix::testing::TempHome() / name;
    EXPECT_TRUE(platform::WriteFileAtomically(path, bytes));
    return path;
}

// The sample job's cuts that fill fourteen pieces of the reader's buffer.
constexpr int kCutsOfFourteenPieces = 260000;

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

// A job file was compared with its check only once the bytes read had reached the checked length:
// rewritten in place with a shorter job, the whole of that job went, its end included, before the send
// failed; only a rewrite of the same length was caught. Each piece is compared before it goes now, and
// what is handed over is always the checked job's start, up to the end of the last piece that still
// matched, or the whole checked job: never a byte of what the file became. A file renamed over the name,
// a pipe there, or none, change nothing: the send reads the file it checked.
TEST(JobFileScanTest, AChangedJobFileHandsOverOnlyCheckedPiecesAndNeverTheEndOfAnyOtherJob) {
    const Bytes small = motionlink::testing::SampleJobBytes(300, 100.0);
    const Bytes fourteenPieces = motionlink::testing::SampleJobBytes(kCutsOfFourteenPieces, 100.0);
    struct Case {
        const char* name;
        const Bytes* job;
        JobFileChange change;
        std::size_t piecesHanded;  // of the checked job; all of them: it went whole
    };
    const Case cases[] = {
        {"unchanged", &small, JobFileChange::kNone, 1},
        {"shorter, in place", &small, JobFileChange::kShorterInPlace, 0},
        {"longer, in place", &small, JobFileChange::kLongerInPlace, 0},
        {"same length, in place", &small, JobFileChange::kSameLengthInPlace, 0},
        {"first piece of fourteen", &fourteenPieces, JobFileChange::kFirstPiece, 0},
        {"seventh piece of fourteen, during the send", &fourteenPieces, JobFileChange::kSeventhPiece, 6},
        {"another file renamed over it", &small, JobFileChange::kRenamedOver, 1},
        {"a pipe in its place", &small, JobFileChange::kPipe, 1},
        {"removed", &small, JobFileChange::kRemoved, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = WriteJobFile("changed.zint", *c.job);
        jobscan::CheckedJobFile checked(file);
        ASSERT_TRUE(checked.Check());
        jobscan::JobFileReader reader(file);
        const std::optional<jobscan::JobFileScan> scan = jobscan::ScanJobFile(reader);
        ASSERT_TRUE(scan);
        if (c.job == &fourteenPieces) {
            ASSERT_EQ(scan->pieces.size(), 14u);
        }
        const std::vector<std::uint64_t> pieceEnds = motionlink::testing::PieceEnds(scan->pieces);
        // The seventh piece is changed by the send itself, once the sixth has gone.
        const bool duringTheSend = c.change == JobFileChange::kSeventhPiece;
        if (!duringTheSend) {
            motionlink::testing::ChangeJobFile(c.change, file, pieceEnds);
        }
        const std::uint64_t sixthPieceEnd = scan->pieces.size() > 6 ? scan->pieces[5].end : 0;

        Bytes handed;
        const bool whole = checked.Send(1024, [&](std::span<const std::uint8_t> chunk) {
            handed.insert(handed.end(), chunk.begin(), chunk.end());
            if (duringTheSend && handed.size() == sixthPieceEnd) {
                motionlink::testing::ChangeJobFile(c.change, file, pieceEnds);
            }
            return true;
        });
        const bool allPieces = c.piecesHanded == scan->pieces.size();
        EXPECT_EQ(whole, allPieces);
        const std::uint64_t expected = c.piecesHanded == 0 ? 0 : scan->pieces[c.piecesHanded - 1].end;
        ASSERT_EQ(handed.size(), expected);
        EXPECT_TRUE(std::equal(handed.begin(), handed.end(), c.job->begin()));
        // What the send refused is still one whole job: only the comparison with the checked pieces
        // tells it from the checked job.
        if (!allPieces) {
            EXPECT_TRUE(jobscan::CheckedJobFile(file).Check()) << "a second check alone would refuse it";
        }
        std::filesystem::remove(file);
    }
}

// A check of anything but a regular file reads nothing and finds no job; the send then hands nothing.
TEST(JobFileScanTest, WhatIsNoRegularFileIsNotOpenedAndSendsNothing) {
    const std::filesystem::path pipe = cutrix::testing::TempHome() / "pipe.zint";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path cases[] = {cutrix::testing::TempHome(),
                                           cutrix::testing::TempHome() / "missing.zint", pipe, "/dev/zero"};
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(jobscan::JobFileReader(path).Opened());
        jobscan::CheckedJobFile job(path);
        EXPECT_FALSE(job.Check());
        EXPECT_EQ(job.Bytes(), 0u);
        EXPECT_FALSE(job.Send(1024, [](std::span<const std::uint8_t>) {
            ADD_FAILURE() << "a byte was handed over";
            return true;
        }));
    }
}

// The check reads the file once, and the send once more: however often it is asked, a check does not
// read again, and a job that was read as a whole job is handed over as it was read.
TEST(JobFileScanTest, ACheckedJobIsReadOnceByItsCheckAndOnceByItsSend) {
    const Bytes job = motionlink::testing::SampleJobBytes(300, 100.0);
    const std::filesystem::path file = WriteJobFile("once.zint", job);
    jobscan::CheckedJobFile checked(file);
    ASSERT_TRUE(checked.Check());
    motionlink::testing::ChangeJobFile(JobFileChange::kShorterInPlace, file,
                                       std::vector<std::uint64_t>{job.size()});
    EXPECT_TRUE(checked.Check()) << "a second check read the file again";
    EXPECT_EQ(checked.Bytes(), job.size());
    EXPECT_FALSE(checked.Send(1024, [](std::span<const std::uint8_t>) { return true; }));
}

}  // namespace
