#include "HelperProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stop_token>
#include <string>
#include <thread>

#include "HangingHelper.h"
#include "ImportTestSupport.h"

namespace filebridge::testing {
namespace {

using namespace std::chrono_literals;
using Child = HangingHelper::Child;

// Long past any test: a helper that is still there afterwards was ended by nothing but this.
constexpr std::chrono::minutes kNoTimeBound{10};

// Looks again every few milliseconds until `done` holds; false when `given up` says the wait is over.
template <typename Done, typename GivenUp>
bool WaitUntil(Done done, GivenUp givenUp) {
    while (!done()) {
        if (givenUp()) {
            return false;
        }
        ::poll(nullptr, 0, 10);
    }
    return true;
}

class HelperProcessTest : public ::testing::Test {
  protected:
    std::string Script(const std::string& name, const std::string& body) const {
        const std::string path = folder_.Write(name, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0700);
        return path;
    }

    ScratchFolder folder_;
};

// Stop, pressed while the helper hangs, ends the helper, its own child and the run at once: the helper
// ran in a process group of its own, and nothing of that group is left running or unreaped.
TEST_F(HelperProcessTest, StopEndsTheHangingHelperWithItsWholeProcessGroup) {
    const std::pair<const char*, Child> cases[] = {
        {"alone", Child::kNone},
        {"with a child that sleeps", Child::kSleeping},
        {"with a child that holds its output", Child::kHoldingChannel},
    };
    for (const auto& [name, child] : cases) {
        SCOPED_TRACE(name);
        const HangingHelper helper =
            HangingHelper::Write(folder_.File(""), std::string("hang-") + name, child);
        std::stop_source stop;
        std::atomic<bool> ended{false};
        std::optional<std::string> output;
        std::string failure;
        std::jthread run([&] {
            const HelperStopScope stoppable(stop.get_token());
            output = RunHelper(helper.program, "request", {kNoTimeBound, 1024}, failure);
            ended = true;
        });
        ASSERT_TRUE(WaitUntil([&] { return helper.Started(); }, [&] { return ended.load(); })) << failure;
        const HangingHelper::Report report = helper.Read();
        EXPECT_EQ(::getpgid(report.helper), report.helper) << "the helper leads a group of its own";
        EXPECT_NE(::getpgid(report.helper), ::getpgrp());
        stop.request_stop();
        run.join();
        EXPECT_FALSE(output.has_value());
        EXPECT_EQ(failure, kHelperStoppedReason);
        EXPECT_TRUE(GroupGone(report.helper));
        if (report.child != 0) {
            EXPECT_TRUE(ProcessGone(report.child));
        }
    }
}

// The helper's time bound ends its whole group too, the child that keeps its output open among it.
TEST_F(HelperProcessTest, TheTimeBoundEndsTheHelperWithItsWholeProcessGroup) {
    const HangingHelper helper = HangingHelper::Write(folder_.File(""), "hang", Child::kHoldingChannel);
    std::string failure;
    EXPECT_FALSE(RunHelper(helper.program, "", {2s, 1024}, failure).has_value());
    EXPECT_NE(failure.find("did not finish in time"), std::string::npos) << failure;
    ASSERT_TRUE(helper.Started());
    const HangingHelper::Report report = helper.Read();
    EXPECT_TRUE(GroupGone(report.helper));
    EXPECT_TRUE(ProcessGone(report.child));
}

// A helper that answers and ends leaves no child of its own behind, whether that child let go of the
// helper's output (it would have run on, orphaned) or kept it (the run would have waited for it to the
// time bound and failed).
TEST_F(HelperProcessTest, AHelperThatAnswersTakesItsChildrenWithIt) {
    const std::string childFile = folder_.File("child.pid");
    const std::pair<const char*, const char*> cases[] = {
        {"child without the output", "</dev/null >/dev/null 2>&1"},
        {"child holding the output", "</dev/null"},
    };
    for (const auto& [name, redirection] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(childFile);
        const std::string program =
            Script("answers", std::string("cat >/dev/null\nsleep 300 ") + redirection + " &\necho $! > " +
                                  childFile + "\necho answer");
        std::string failure;
        const std::optional<std::string> output =
            RunHelper(program, "request", {kNoTimeBound, 1024}, failure);
        ASSERT_TRUE(output.has_value()) << failure;
        EXPECT_EQ(*output, "answer\n");
        const pid_t child = std::stoi(ReadFile(childFile));
        EXPECT_TRUE(ProcessGone(child)) << "the helper's child still runs or was not reaped";
    }
}

// Runs the helper on a thread of its own, left to run on, and returns once the helper has started: in
// the program that a death test forks, which then ends while the helper runs.
void RunInTheBackgroundUntilStarted(const HangingHelper& helper) {
    std::thread([&helper] {
        std::string failure;
        RunHelper(helper.program, "", {kNoTimeBound, 1024}, failure);
    }).detach();
    WaitUntil([&] { return helper.Started(); }, [] { return false; });
}

// However the program ends while a helper runs (here at once, with no clean-up of its own), the
// helper's group ends with it.
TEST_F(HelperProcessTest, TheProgramsExitEndsTheHelpersWholeProcessGroup) {
    // Forked where it stands, so that the ended program ran the helper written here.
    GTEST_FLAG_SET(death_test_style, "fast");
    const HangingHelper helper = HangingHelper::Write(folder_.File(""), "hang", Child::kSleeping);
    const auto endWhileTheHelperRuns = [&helper] {
        RunInTheBackgroundUntilStarted(helper);
        std::_Exit(0);
    };
    EXPECT_EXIT(endWhileTheHelperRuns(), ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(helper.Started());
    const HangingHelper::Report report = helper.Read();
    // The group's end is the keeper's work, in a process of its own: waited for, with a bound past which
    // it would never come.
    const auto givenUpAt = std::chrono::steady_clock::now() + 60s;
    EXPECT_TRUE(WaitUntil([&] { return GroupGone(report.helper); },
                          [&] { return std::chrono::steady_clock::now() > givenUpAt; }));
    EXPECT_TRUE(ProcessGone(report.child));
}

// The state the system shows for a process ('T' stopped, 'Z' ended but not yet reaped); 0 when there is
// no such process.
char ProcessState(pid_t process) {
    const std::string stat = ReadFile("/proc/" + std::to_string(process) + "/stat");
    const std::size_t nameEnd = stat.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() ? stat[nameEnd + 2] : '\0';
}

// Ended, reaped or not: a process orphaned by its parent's end belongs to whatever reaps orphans on the
// machine, which may leave it unreaped.
bool ProcessEnded(pid_t process) {
    const char state = ProcessState(process);
    return state == '\0' || state == 'Z';
}

// A keeper stopped together with its helper's whole group (by a debugger, or by job control) holds off
// every signal but SIGKILL and SIGCONT: killed then, the program must still take the keeper, the helper
// and the helper's child with it.
TEST_F(HelperProcessTest, AStoppedKeeperAndHelperEndWithTheKilledProgram) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const HangingHelper helper = HangingHelper::Write(folder_.File(""), "hang", Child::kSleeping);
    const auto stopThemAndBeKilled = [&helper] {
        RunInTheBackgroundUntilStarted(helper);
        const HangingHelper::Report report = helper.Read();
        ::kill(-report.helper, SIGSTOP);
        ::kill(report.keeper, SIGSTOP);
        WaitUntil(
            [&] {
                return ProcessState(report.keeper) == 'T' && ProcessState(report.helper) == 'T' &&
                       ProcessState(report.child) == 'T';
            },
            [] { return false; });
        ::raise(SIGKILL);
    };
    EXPECT_EXIT(stopThemAndBeKilled(), ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(helper.Started());
    const HangingHelper::Report report = helper.Read();
    const auto givenUpAt = std::chrono::steady_clock::now() + 60s;
    const bool allEnded = WaitUntil(
        [&] { return ProcessEnded(report.keeper) && GroupGone(report.helper) && ProcessGone(report.child); },
        [&] { return std::chrono::steady_clock::now() > givenUpAt; });
    EXPECT_TRUE(allEnded);
    if (!allEnded) {
        ::kill(report.keeper, SIGKILL);
        ::kill(-report.helper, SIGKILL);
    }
}

// A keeper killed outright (SIGKILL, which leaves it no time to end the helper's group) still takes its
// helper with it, running or stopped: the run ends with the keeper's signal rather than waiting for the
// helper to its time bound.
TEST_F(HelperProcessTest, AKeeperKilledOutrightTakesItsHelperWithIt) {
    const std::pair<const char*, bool> cases[] = {{"running", false}, {"stopped", true}};
    for (const auto& [name, stopped] : cases) {
        SCOPED_TRACE(name);
        const HangingHelper helper =
            HangingHelper::Write(folder_.File(""), std::string("hang-") + name, Child::kNone);
        std::atomic<bool> ended{false};
        std::optional<std::string> output;
        std::string failure;
        std::jthread run([&] {
            output = RunHelper(helper.program, "", {kNoTimeBound, 1024}, failure);
            ended = true;
        });
        ASSERT_TRUE(WaitUntil([&] { return helper.Started(); }, [&] { return ended.load(); })) << failure;
        const HangingHelper::Report report = helper.Read();
        if (stopped) {
            ::kill(report.helper, SIGSTOP);
            ASSERT_TRUE(WaitUntil([&] { return ProcessState(report.helper) == 'T'; }, [] { return false; }));
        }
        ::kill(report.keeper, SIGKILL);
        const auto givenUpAt = std::chrono::steady_clock::now() + 60s;
        const bool helperEnded = WaitUntil([&] { return ProcessEnded(report.helper); },
                                           [&] { return std::chrono::steady_clock::now() > givenUpAt; });
        EXPECT_TRUE(helperEnded);
        if (!helperEnded) {
            ::kill(report.helper, SIGKILL);
        }
        run.join();
        EXPECT_FALSE(output.has_value());
        EXPECT_EQ(failure, "helper stopped by signal " + std::to_string(SIGKILL));
    }
}

}  // namespace
}  // namespace filebridge::testing
