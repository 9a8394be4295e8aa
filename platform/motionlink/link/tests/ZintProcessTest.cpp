// Jobs streamed into the connection, process control and direct moves.
#include "JobFileSink.h"
#include "MotionlinkJob.h"
#include "MotionlinkLink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "AtomicFile.h"

namespace motionlink::testing {
namespace {

std::array<std::uint8_t, 5> MachineStatus() {
    std::array<std::uint8_t, 5> status{9, 9, 9, 9, 9};
    EXPECT_EQ(Zint_GetMachineStauts(status.data()), 0);
    return status;
}

class ZintProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0); }
    InProcessEmulator controller_;
};

// A job streamed into a download arrives as exactly the bytes that the same job has in a job file.
TEST_F(ZintProcessTest, StreamedJobIsByteForByteTheJobFile) {
    const std::filesystem::path file = cutrix::testing::TempHome() / "job.zint";
    JobFileSink fileSink(file);
    ASSERT_EQ(WriteSampleJob(&fileSink, 300, 50.0), 0);  // several chunks' worth
    const std::optional<std::vector<std::uint8_t>> fileBytes = platform::ReadWholeFile(file);
    ASSERT_TRUE(fileBytes);
    ASSERT_GT(fileBytes->size(), 3000u);

    ASSERT_EQ(Zint_StrtDownFile("STREAM"), 0);
    ASSERT_EQ(WriteSampleJob(nullptr, 300, 50.0), 0);
    std::uint16_t status = 0;
    EXPECT_EQ(UploadDocument(1, status), *fileBytes);
    EXPECT_EQ(status, 0);
}

TEST_F(ZintProcessTest, StreamedJobRunsAndCanBePausedResumedAndStopped) {
    ASSERT_EQ(WriteSampleJob(nullptr, 10, 1.0), 0);  // 400 s of cutting
    EXPECT_EQ(MachineStatus(), (std::array<std::uint8_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Zint_PauseProcess(), 0);
    EXPECT_EQ(MachineStatus(), (std::array<std::uint8_t, 5>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Zint_PauseProcess(), kLinkRefused);
    EXPECT_EQ(Zint_RestoreProcess(), 0);
    EXPECT_EQ(MachineStatus()[1], 0);
    EXPECT_EQ(WriteSampleJob(nullptr, 1, 1.0), kLinkRefused);  // the machine is busy
    EXPECT_EQ(Zint_StopProcess(), 0);
    EXPECT_EQ(MachineStatus(), (std::array<std::uint8_t, 5>{}));
    std::uint32_t jobs = 0;
    EXPECT_EQ(Zint_GetTotalWorkNum(&jobs), 0);
    EXPECT_EQ(jobs, 1u);
}

TEST_F(ZintProcessTest, IdleMachineRefusesPauseAndResume) {
    EXPECT_EQ(Zint_PauseProcess(), kLinkRefused);
    EXPECT_EQ(Zint_RestoreProcess(), kLinkRefused);
    EXPECT_EQ(Zint_StopProcess(), 0);
}

TEST_F(ZintProcessTest, AxisMovesGoFromTheOriginOrByTheDistanceAndHome) {
    auto position = [](std::uint32_t axis) {
        std::int32_t micrometres = -1;
        EXPECT_EQ(Zint_GetAxisPrfPos(axis, &micrometres), 0);
        return micrometres;
    };
    ASSERT_EQ(Zint_SetEngVel(50.0), 0);
    ASSERT_EQ(Zint_ExSetMinPower(10, 10, 1), 0);
    ASSERT_EQ(Zint_ExSetMaxPower(10, 10, 1), 0);
    EXPECT_EQ(Zint_AxisMove(1, 12.5, 0, 0, 2), 0);
    EXPECT_EQ(Zint_AxisMove(1, -2.5, 0, 0, 3), 0);
    EXPECT_EQ(position(1), 10000);
    EXPECT_EQ(Zint_AxisMove(2, 7.0, 0, 0, 0), 0);
    EXPECT_EQ(Zint_AxisMove(2, 1.0, 0, 0, 1), 0);
    EXPECT_EQ(position(2), 1000);
    EXPECT_EQ(Zint_AxisMove(3, 8.0, 0, 0, 2), 0);
    EXPECT_EQ(Zint_AxisMove(3, -4.0, 0, 0, 2), 0);
    EXPECT_EQ(position(3), 4000);
    EXPECT_EQ(Zint_AxisMove(5, 0.0, 0, 0, 0), 0);  // X and Y home
    EXPECT_EQ(position(1), 0);
    EXPECT_EQ(position(2), 0);
    EXPECT_EQ(position(3), 4000);
    EXPECT_EQ(Zint_AxisMove(4, 1.0, 0, 0, 2), kLinkRefused);
    EXPECT_EQ(Zint_AxisMove(1, 1.0, 0, 0, 4), kLinkRefused);
    EXPECT_EQ(Zint_ExSetMaxPower(150, 10, 1), kLinkRefused);
}

// A move the controller's positions cannot reach used to be reported as done: 1e308 went out, and the
// controller cut the target to the farthest position it holds.
TEST_F(ZintProcessTest, AxisMoveToAnUnreachableDistanceIsRefusedAndMovesNothing) {
    ASSERT_EQ(Zint_AxisMove(1, 12.5, 0, 0, 2), 0);
    const double unreachable[] = {1e308, -1e308, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), kLargestAxisMoveMm + 0.001};
    for (const double millimetres : unreachable) {
        for (const std::uint32_t mode : {0u, 2u}) {
            EXPECT_EQ(Zint_AxisMove(1, millimetres, 0, 0, mode), kLinkBadArgument) << millimetres;
        }
    }
    // Within what the link sends, but beyond the farthest position from where the head is.
    EXPECT_EQ(Zint_AxisMove(1, kLargestAxisMoveMm, 0, 0, 2), kLinkRefused);
    std::int32_t micrometres = 0;
    ASSERT_EQ(Zint_GetAxisPrfPos(1, &micrometres), 0);
    EXPECT_EQ(micrometres, 12500);
    std::size_t moves = 0;
    for (const emulator::JournalEntry& entry : controller_.Server().Journal()) {
        moves += entry.command == static_cast<std::uint16_t>(link::Command::kAxisMove) ? 1 : 0;
    }
    EXPECT_EQ(moves, 2u);  // the first move and the one the controller refused
}

std::size_t JournalCount(InProcessEmulator& controller, link::Command command) {
    std::size_t count = 0;
    for (const emulator::JournalEntry& entry : controller.Server().Journal()) {
        count += entry.command == static_cast<std::uint16_t>(command) ? 1 : 0;
    }
    return count;
}

// The emulator took a move to X 200 m with status 0; a controller's soft limits refuse any move past
// its axis range, and nothing moves.
TEST_F(ZintProcessTest, MovePastTheAxisRangeIsRefusedAndNothingMoves) {
    ASSERT_EQ(Zint_SetAxisRange(1, 700.0), 0);
    ASSERT_EQ(Zint_SetAxisRange(3, 50.0), 0);
    ASSERT_EQ(Zint_AxisMove(1, 100.0, 0, 0, 2), 0);
    struct Move {
        std::uint32_t axis;
        double distanceMm;
        std::uint32_t mode;
        std::uint16_t status;
    };
    const Move moves[] = {
        {1, 200100.0, 2, kLinkRefused},
        {1, 600.001, 3, kLinkRefused},
        {1, 700.001, 0, kLinkRefused},
        {1, -100.001, 2, kLinkRefused},
        {3, 50.001, 0, kLinkRefused},
        {3, -0.001, 2, kLinkRefused},
        {1, 600.0, 2, 0},
        {3, 50.0, 1, 0},
        {3, 1.0, 2, kLinkRefused},
    };
    for (const Move& move : moves) {
        EXPECT_EQ(Zint_AxisMove(move.axis, move.distanceMm, 0, 0, move.mode), move.status)
            << move.axis << " " << move.distanceMm << " " << move.mode;
    }
    std::int32_t x = 0;
    std::int32_t z = 0;
    ASSERT_EQ(Zint_GetAxisPrfPos(1, &x), 0);
    ASSERT_EQ(Zint_GetAxisPrfPos(3, &z), 0);
    EXPECT_EQ(x, 700000);
    EXPECT_EQ(z, 50000);
}

// A job whose axis move leaves the travel is refused when its end arrives, streamed or started as a
// stored document: the machine runs nothing.
TEST_F(ZintProcessTest, JobThatLeavesTheTravelIsRefusedAndNothingRuns) {
    ASSERT_EQ(Zint_SetAxisRange(1, 700.0), 0);
    const std::vector<std::uint8_t> far = AxisMoveJobBytes({1, 5000.0, 2});
    std::uint16_t status = Zint_WritePort(far.data(), static_cast<std::uint32_t>(far.size()));
    const std::uint16_t closed = Zint_Close();
    EXPECT_EQ(status != 0 ? status : closed, kLinkRefused);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    EXPECT_EQ(MachineStatus()[0], 0);

    ASSERT_EQ(DownloadDocument("FAR", far), 0);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    EXPECT_EQ(Zint_StrtSelDocument(1), kLinkRefused);
    EXPECT_EQ(MachineStatus()[0], 0);

    const std::vector<std::uint8_t> near = AxisMoveJobBytes({1, 500.0, 2});
    status = Zint_WritePort(near.data(), static_cast<std::uint32_t>(near.size()));
    EXPECT_EQ(status != 0 ? status : Zint_Close(), 0);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    EXPECT_EQ(MachineStatus()[0], 1);
    EXPECT_EQ(JournalCount(controller_, link::Command::kStartDocument), 1u);
}

TEST(ZintProcessWithoutConnectionTest, StreamingAJobNeedsAnOpenConnection) {
    Zint_Close();
    EXPECT_EQ(Zint_StrtWFile(nullptr), kLinkCommunicationError);
}

}  // namespace
}  // namespace motionlink::testing
