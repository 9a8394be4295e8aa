// The program may end through exit() while a worker thread is in a call on the link: the display library
// ends it so when the X server goes away (a logout), from under a running window whose state line is
// looking at the machine. The call then finds the link whole until the process is gone.
#include "Greeting.h"
#include "SharedLink.h"
#include "TestControllers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace motionlink::testing {
namespace {

using namespace std::chrono_literals;
using link::Command;
using link::Frame;

std::atomic<bool> lookAsked{false};
std::atomic<bool> lookEnded{false};

// The end of a process may take as long as the look still waits; this end waits for it, so that the look
// goes on after everything the end destroys.
void WaitForTheLook() {
    for (int tries = 0; tries < 400 && !lookEnded; ++tries) {
        std::this_thread::sleep_for(50ms);
    }
}

// Registered before the link first serves, the wait runs after whatever the link's first use left to be
// done at exit. The controller greets and then never answers the look's request, which the look waits
// for on its open connection when the program ends. Exits 0 once the look was under way then.
void ExitWhileALookWaitsForItsAnswer() {
    std::atexit(WaitForTheLook);
    // Never destroyed: it serves until the process is gone.
    auto* controller = new ScriptedController([](const Frame& request) -> std::optional<Frame> {
        if (request.command == static_cast<std::uint16_t>(Command::kHello)) {
            return ScriptedController::AnswerTo(request, kLinkOk, link::PackGreeting({"B", 0}));
        }
        lookAsked = true;
        return std::nullopt;
    });
    UseControllerPort(controller->Port());
    std::thread([] {
        link::LookAtMachineStatus({1, 0, "127.0.0.1"}, 2s);
        lookEnded = true;
    }).detach();
    for (int tries = 0; tries < 400 && !lookAsked; ++tries) {
        std::this_thread::sleep_for(50ms);
    }
    std::exit(lookAsked && !lookEnded ? 0 : 2);
}

TEST(LinkAtExitTest, ALookUnderWayWhenTheProgramExitsFindsTheLinkWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileALookWaitsForItsAnswer(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace motionlink::testing
