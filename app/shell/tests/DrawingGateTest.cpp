// The drawing's requests wait while a worker holds the drawing or an operation runs over the window, run
// in the order they came once it is free, and never run twice or out of order when one of them lends the
// drawing again or asks for another.
#include "DrawingGate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CadMgr.h"

namespace {

class DrawingGateTest : public ::testing::Test {
  protected:
    std::unique_ptr<CCadMgr> manager = std::make_unique<CCadMgr>();
    bool operationOpen = false;
    int wakes = 0;
    std::vector<std::string> ran;
    DrawingGate gate{*manager, [this] { return operationOpen; }, [this] { ++wakes; }};

    DrawingGate::Request Note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
};

TEST_F(DrawingGateTest, FreeDrawingRunsRequestAtOnce) {
    gate.Run(Note("open"));
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(gate.Waiting(), 0u);
}

// Whatever holds the drawing, the requests wait in order and run only once it is free.
TEST_F(DrawingGateTest, RequestsWaitWhileDrawingIsHeldAndRunInOrderOnceFree) {
    struct Case {
        const char* name;
        bool lent;
        bool open;
    };
    for (const Case c : {Case{"lent to a worker", true, false}, Case{"operation over the window", false, true},
                         Case{"both", true, true}}) {
        ran.clear();
        wakes = 0;
        if (c.lent) manager->LendToWorker();
        operationOpen = c.open;
        gate.Run(Note("open"));
        gate.Run(Note("hand-over"));
        gate.Run(Note("close"));
        EXPECT_TRUE(ran.empty()) << c.name;
        EXPECT_EQ(wakes, 3) << c.name;
        gate.RunWaiting();  // woken too early: still held
        EXPECT_TRUE(ran.empty()) << c.name;
        manager->TakeBackFromWorker();
        if (c.open) {
            gate.RunWaiting();
            EXPECT_TRUE(ran.empty()) << c.name << ": the operation that lent it has not finished";
            operationOpen = false;
        }
        gate.RunWaiting();
        EXPECT_EQ(ran, (std::vector<std::string>{"open", "hand-over", "close"})) << c.name;
        EXPECT_EQ(gate.Waiting(), 0u) << c.name;
    }
}

// A request that comes while others wait joins the end, even when the drawing has come back meanwhile.
TEST_F(DrawingGateTest, LateRequestDoesNotOvertakeThoseWaiting) {
    manager->LendToWorker();
    gate.Run(Note("first"));
    manager->TakeBackFromWorker();
    gate.Run(Note("second"));
    EXPECT_TRUE(ran.empty());
    gate.RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

// A waited request that lends the drawing again (a command that runs a long edit): what arrives during its
// loan waits behind the requests already waiting; a request the running one asks for itself (closing asks
// for the close) runs within it; a wake-up from inside runs nothing twice.
TEST_F(DrawingGateTest, WaitedRequestThatLendsOrAsksAgainKeepsOrder) {
    manager->LendToWorker();
    gate.Run([this] {
        ran.push_back("combine");
        manager->LendToWorker();
        gate.Run(Note("arrived during the loan"));
        gate.RunWaiting();
        manager->TakeBackFromWorker();
        gate.Run(Note("asked by combine"));
    });
    gate.Run(Note("hand-over"));
    manager->TakeBackFromWorker();
    gate.RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"combine", "asked by combine", "hand-over", "arrived during the loan"}));
    EXPECT_EQ(gate.Waiting(), 0u);
}

}  // namespace
