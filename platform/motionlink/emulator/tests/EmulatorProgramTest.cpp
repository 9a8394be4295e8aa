// The motionlink-emulator program: it serves on the port it reports, stops on SIGTERM, and keeps its
// parameters in its state file across runs.
#include "AtomicFile.h"
#include "ControllerConnection.h"
#include "JobDigest.h"
#include "MotionlinkLink.h"
#include "SendOutcome.h"
#include "SharedLink.h"
#include "TempHome.h"
#include "TestControllers.h"
#include "TestJobs.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

extern char** environ;

namespace motionlink::emulator {
namespace {

// How long a freshly started program (under the sanitizers, on a busy machine) may take to report.
constexpr int kStartupTimeoutMs = 30000;

class EmulatorProcess {
  public:
    explicit EmulatorProcess(std::vector<std::string> arguments) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        arguments.insert(arguments.begin(), MOTIONLINK_EMULATOR_PROGRAM);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&pid_, MOTIONLINK_EMULATOR_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        output_ = pipe[0];
        if (spawned != 0) {
            pid_ = -1;
        }
    }

    ~EmulatorProcess() {
        Stop();
        ::close(output_);
    }

    // The first line the program printed, or empty when it printed none in time.
    std::string ReadyLine() {
        std::string line;
        char byte = 0;
        pollfd ready{output_, POLLIN, 0};
        while (::poll(&ready, 1, kStartupTimeoutMs) > 0 && ::read(output_, &byte, 1) == 1 && byte != '\n') {
            line += byte;
        }
        return line;
    }

    // Stops the program where it stands (SIGSTOP), as a controller busy with something else, or lets
    // it go on (SIGCONT).
    void Signal(int signal) const { ::kill(pid_, signal); }

    // Sends SIGTERM and waits; the exit status, or -1.
    int Stop() {
        if (pid_ <= 0) {
            return -1;
        }
        ::kill(pid_, SIGTERM);
        ::kill(pid_, SIGCONT);  // a program left stopped ends too
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int output_ = -1;
};

// The port out of "ready udp=<port> serial=...".
std::string PortOf(const std::string& readyLine) {
    const std::size_t start = readyLine.find("udp=");
    return start == std::string::npos ? ""
                                      : readyLine.substr(start + 4, readyLine.find(' ', start) - start - 4);
}

// Unsynced, the emulator leaves out only the wait for the disk: its state still outlives it.
TEST(EmulatorProgramTest, ServesOnItsReportedPortAndKeepsParametersAcrossRuns) {
    for (const bool unsynced : {false, true}) {
        SCOPED_TRACE(unsynced ? "unsynced" : "synced");
        const std::string state = (cutrix::testing::TempHome() / (unsynced ? "unsynced" : "synced")).string();
        {
            std::vector<std::string> arguments{"--port", "0", "--state", state};
            if (unsynced) {
                arguments.emplace_back("--unsynced");
            }
            EmulatorProcess emulator(arguments);
            const std::string port = PortOf(emulator.ReadyLine());
            ASSERT_FALSE(port.empty());
            motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
            ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
            EXPECT_EQ(Zint_SetG0Vel(321.5), 0);
            Zint_Close();
            EXPECT_EQ(emulator.Stop(), 0);
        }
        EmulatorProcess emulator({"--port", "0", "--state", state});
        const std::string port = PortOf(emulator.ReadyLine());
        ASSERT_FALSE(port.empty());
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        double speed = 0;
        EXPECT_EQ(Zint_GetG0Vel(&speed), 0);
        EXPECT_EQ(speed, 321.5);
        Zint_Close();
    }
}

TEST(EmulatorProgramTest, MismatchOptionMakesOpenReportTheMismatch) {
    EmulatorProcess emulator(
        {"--port", "0", "--state", (cutrix::testing::TempHome() / "e").string(), "--mismatch"});
    const std::string port = PortOf(emulator.ReadyLine());
    ASSERT_FALSE(port.empty());
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
    EXPECT_EQ(Zint_Open(1, 0, "127.0.0.1"), kLinkMismatch);
    Zint_Close();
}

// Both ways a job starts, streamed and as a stored document, leave a numbered copy of what was run.
TEST(EmulatorProgramTest, KeepJobsOptionKeepsEveryStartedJobAsANumberedFile) {
    const std::filesystem::path kept = cutrix::testing::TempHome() / "kept";
    EmulatorProcess emulator({"--port", "0", "--state", (cutrix::testing::TempHome() / "k").string(),
                              "--keep-jobs", kept.string()});
    const std::string port = PortOf(emulator.ReadyLine());
    ASSERT_FALSE(port.empty());
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
    const std::vector<std::uint8_t> streamed = testing::SampleJobBytes(1, 1000.0);
    const std::vector<std::uint8_t> stored = testing::SampleJobBytes(2, 1000.0);
    ASSERT_EQ(testing::DownloadDocument("KEPT", stored), 0);
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    ASSERT_EQ(testing::WriteSampleJob(nullptr, 1, 1000.0), 0);
    ASSERT_EQ(Zint_StopProcess(), 0);
    ASSERT_EQ(Zint_StrtSelDocument(1), 0);
    Zint_Close();
    EXPECT_EQ(platform::ReadWholeFile(kept / "job-1.zint"), streamed);
    EXPECT_EQ(platform::ReadWholeFile(kept / "job-2.zint"), stored);
    EXPECT_FALSE(std::filesystem::exists(kept / "job-3.zint"));
}

TEST(EmulatorProgramTest, RefuseAtOptionRefusesThatRequestOfEveryConnection) {
    EmulatorProcess emulator(
        {"--port", "0", "--state", (cutrix::testing::TempHome() / "r").string(), "--refuse-at", "2"});
    const std::string port = PortOf(emulator.ReadyLine());
    ASSERT_FALSE(port.empty());
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
    for (int connection = 0; connection < 2; ++connection) {
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        double speed = 0;
        EXPECT_EQ(Zint_GetG0Vel(&speed), 0);
        EXPECT_EQ(Zint_GetG0Vel(&speed), kLinkRefused);
        EXPECT_EQ(Zint_GetG0Vel(&speed), 0);
        Zint_Close();
    }
}

// Every connection is answered up to the named request and then not at all, greeting again included:
// the link gives up with the communication error.
TEST(EmulatorProgramTest, SilentAfterOptionStopsAnsweringEachConnectionAfterThatRequest) {
    EmulatorProcess emulator(
        {"--port", "0", "--state", (cutrix::testing::TempHome() / "s").string(), "--silent-after", "1"});
    const std::string port = PortOf(emulator.ReadyLine());
    ASSERT_FALSE(port.empty());
    motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
    ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
    double speed = 0;
    EXPECT_EQ(Zint_GetG0Vel(&speed), 0);
    EXPECT_EQ(Zint_GetG0Vel(&speed), kLinkCommunicationError);
    Zint_Close();
}

// The program speaks the link version it is given: the first link knows no document digest, which the
// current one tells. One that checks for ever keeps a download's end waiting (here beyond a short bound),
// and stores nothing.
TEST(EmulatorProgramTest, LinkVersionAndCheckForEverOptionsMakeTheControllerOfThatFirmware) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::uint16_t downloadEnd;
        std::uint16_t digest;  // of the document downloaded
    };
    const Case cases[] = {
        {"current", {}, kLinkOk, kLinkOk},
        {"first link", {"--link-version", "1"}, kLinkOk, kLinkNotKnown},
        {"checks for ever", {"--check-for-ever"}, kLinkCommunicationError, kLinkRefused},
    };
    const std::vector<std::uint8_t> document = testing::SampleJobBytes(1, 1000.0);
    motionlink::link::SharedLink& shared = motionlink::link::TheSharedLink();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"--port", "0", "--state",
                                           (cutrix::testing::TempHome() / c.name).string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EmulatorProcess emulator(arguments);
        const std::string port = PortOf(emulator.ReadyLine());
        ASSERT_FALSE(port.empty());
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
        {
            std::lock_guard guard(shared.lock);
            shared.timing.checkBound = std::chrono::milliseconds(500);
        }
        EXPECT_EQ(testing::DownloadDocument("FIRST", document), c.downloadEnd);
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        std::uint64_t bytes = 0;
        std::uint64_t digest = 0;
        EXPECT_EQ(Zint_GetDocumentDigest(1, &bytes, &digest), c.digest);
        Zint_Close();
        std::lock_guard guard(shared.lock);
        shared.timing = {};
    }
}

// The program plays a controller of the third link whose every answer to the verdict request arrives
// "malformed", and one whose check refuses what it takes: a job refused is never told as taken, neither by
// the send's end nor by a streamed job's file end, and a job it takes is told as running, and runs.
TEST(EmulatorProgramTest, MalformedVerdictsAndCheckRefusesAllOptionsPlayAControllerWithoutAVerdict) {
    const std::vector<std::uint8_t> job = testing::SampleJobBytes(20, 40.0);
    jobscan::JobDigest digest;
    digest.Add(job);
    const SentJob sent{std::string(), job.size(), digest.Value()};
    for (const bool refuses : {true, false}) {
        SCOPED_TRACE(refuses ? "its check refuses every job" : "it takes the job");
        const std::filesystem::path kept = cutrix::testing::TempHome() / (refuses ? "kept-refused" : "kept-taken");
        const std::filesystem::path state = cutrix::testing::TempHome() / (refuses ? "refusing" : "taking");
        std::vector<std::string> arguments{"--port", "0", "--state", state.string(),
                                           "--link-version", "3", "--malformed-verdicts", "always",
                                           "--time-scale", "0.001", "--keep-jobs", kept.string()};
        if (refuses) {
            arguments.emplace_back("--check-refuses-all");
        }
        EmulatorProcess emulator(arguments);
        const std::string port = PortOf(emulator.ReadyLine());
        ASSERT_FALSE(port.empty());
        motionlink::link::SetLinkEnvironment("CUTRIX_MOTIONLINK_PORT", port.c_str());
        ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
        ASSERT_EQ(testing::WriteToPortInPieces(job), 0);
        EXPECT_EQ(EndSend(sent, {}, {}), refuses ? SendOutcome::kNotTaken : SendOutcome::kRuns);
        Zint_Close();
        EXPECT_EQ(std::filesystem::exists(kept / "job-1.zint"), !refuses);
        if (refuses) {
            ASSERT_EQ(Zint_Open(1, 0, "127.0.0.1"), 0);
            EXPECT_NE(testing::WriteSampleJob(nullptr, 20, 40.0), 0);
            Zint_Close();
            EXPECT_FALSE(std::filesystem::exists(kept / "job-1.zint"));
        }
        ForgetUnknownSendOutcome();
        EXPECT_EQ(emulator.Stop(), 0);
    }
}

// Streams the job over the open connection in pieces of 1 KB, as the job writer hands them over, and
// calls `midway`, if given, once the first `midwayBytes` went; the first failing status, else the
// transfer's end.
std::uint16_t StreamJob(std::span<const std::uint8_t> job, std::size_t midwayBytes = 0,
                        const std::function<void()>& midway = {}) {
    constexpr std::size_t kPieceBytes = 1024;
    for (std::size_t at = 0; at < job.size(); at += kPieceBytes) {
        if (midway && at == midwayBytes) {
            midway();
        }
        const std::span<const std::uint8_t> piece = job.subspan(at, std::min(kPieceBytes, job.size() - at));
        const std::uint16_t status = Zint_WritePort(piece.data(), static_cast<std::uint32_t>(piece.size()));
        if (status != kLinkOk) {
            return status;
        }
    }
    return Zint_Close();
}

// A controller on a serial line that takes nothing for a while in the middle of a send (stopped, as a
// USB bridge that accepts nothing while the controller is busy): the line fills up, and the send ends
// by the write timeout with a frame cut short on the line. Once the controller goes on, the look that
// comes first is answered, an open succeeds, and the next job goes through whole, byte for byte.
TEST(EmulatorProgramTest, AFrameCutShortByAStalledControllerLeavesTheSerialLineAnswering) {
    using Outcome = link::MachineStatusLook::Outcome;
    const testing::SerialPortsInTheTestFolder ports;
    const link::ConnectionTarget com1{0, 1, ""};
    const std::filesystem::path kept = cutrix::testing::TempHome() / "kept";
    EmulatorProcess emulator({"--port", "0", "--state", (cutrix::testing::TempHome() / "stall").string(),
                              "--serial", "--serial-link", link::SerialDevicePath(1).string(), "--keep-jobs",
                              kept.string()});
    ASSERT_FALSE(PortOf(emulator.ReadyLine()).empty());

    // The state line's look waits as briefly as the program's own does.
    const auto look = [&] { return link::LookAtMachineStatus(com1, std::chrono::milliseconds(400)).outcome; };
    const std::vector<std::uint8_t> stalled = testing::WholeJobOfSize(std::size_t{20} << 20);
    ASSERT_EQ(Zint_Open(0, 1, ""), kLinkOk);
    EXPECT_EQ(StreamJob(stalled, 256 * 1024, [&] { emulator.Signal(SIGSTOP); }), kLinkCommunicationError);
    Zint_Close();
    // The state line looks on while the controller takes nothing: no answer, truly.
    EXPECT_EQ(look(), Outcome::kNoAnswer);
    emulator.Signal(SIGCONT);

    EXPECT_EQ(look(), Outcome::kRead);
    ASSERT_EQ(Zint_Open(0, 1, ""), kLinkOk);
    const std::vector<std::uint8_t> next = testing::WholeJobOfSize(std::size_t{1} << 20);
    EXPECT_EQ(StreamJob(next), kLinkOk);
    EXPECT_TRUE(motionlink::testing::FileBytes(kept / "job-1.zint") == next);
    EXPECT_FALSE(std::filesystem::exists(kept / "job-2.zint"));
}

TEST(EmulatorProgramTest, BadOptionsStopTheProgramBeforeItServes) {
    for (std::vector<std::string> arguments : {std::vector<std::string>{"--drop", "1.5"},
                                               {"--port", "x"},
                                               {"--refuse-at", "-1"},
                                               {"--silent-after", "x"},
                                               {"--nonsense"},
                                               {"--link-version", "0"},
                                               {"--link-version", "5"},
                                               {"--malformed-verdicts", "0"},
                                               {"--malformed-verdicts", "sometimes"}}) {
        EmulatorProcess emulator(arguments);
        EXPECT_EQ(emulator.ReadyLine(), "");
    }
}

}  // namespace
}  // namespace motionlink::emulator
