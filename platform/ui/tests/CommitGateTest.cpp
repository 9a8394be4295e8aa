#include "CommitGate.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace {

// Where the operator's stop falls against the gate, and what the gate then says.
struct StopCase {
    const char* name;
    bool stopBeforeCommit;
    bool stopAfterCommit;
    bool requestGoes;
    bool stoppedBeforeCommit;
    bool tooLate;
    int toldTooLate;
};

TEST(CommitGate, AStopHoldsTheRequestBackOnlyUntilTheGateOpensAndIsToldTooLateAfter) {
    const StopCase cases[] = {
        {"no stop", false, false, true, false, false, 0},
        {"stop before", true, false, false, true, false, 0},
        {"stop after", false, true, true, false, true, 1},
    };
    for (const StopCase& c : cases) {
        std::stop_source stop;
        int told = 0;
        platform::CommitGate gate(stop.get_token(), [&told] { ++told; });
        if (c.stopBeforeCommit) {
            stop.request_stop();
        }
        EXPECT_EQ(gate.Commit(), c.requestGoes) << c.name;
        if (c.stopAfterCommit) {
            stop.request_stop();
        }
        EXPECT_EQ(gate.StoppedBeforeCommit(), c.stoppedBeforeCommit) << c.name;
        EXPECT_EQ(gate.StopCameTooLate(), c.tooLate) << c.name;
        EXPECT_EQ(told, c.toldTooLate) << c.name;
    }
}

TEST(CommitGate, AWorkerThatNeverOpensItsGateCountsEveryStopAsInTime) {
    std::stop_source stop;
    platform::CommitGate gate(stop.get_token());
    stop.request_stop();
    EXPECT_TRUE(gate.StoppedBeforeCommit());
    EXPECT_FALSE(gate.StopCameTooLate());
}

}  // namespace
