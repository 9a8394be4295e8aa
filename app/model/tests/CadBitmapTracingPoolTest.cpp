// The pool that runs a trace's independent steps: results read back in order, a job waited for runs
// even when every thread is busy, and a job's exception reaches the one who waits.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "CadBitmapTracingPool.h"

namespace {

TEST(TracingPool, EachJobsResultIsThereOnceItIsWaitedFor) {
    constexpr int kJobs = 200;
    std::vector<int> squares(kJobs, -1);
    std::vector<TracingPool::Ticket> tickets;
    TracingPool pool(3);
    for (int job = 0; job < kJobs; ++job) {
        tickets.push_back(pool.Submit([&squares, job] { squares[job] = job * job; }));
    }
    for (int job = 0; job < kJobs; ++job) {
        pool.Wait(tickets[job]);
        EXPECT_EQ(squares[job], job * job) << job;
    }
}

// The only thread is held by a job that waits for the caller; the job queued behind it must then run on
// the caller's thread, or the caller and the thread wait for each other for good.
TEST(TracingPool, AJobQueuedBehindABusyThreadRunsOnTheWaitingThread) {
    std::atomic<bool> released = false;
    std::atomic<bool> holding = false;
    int result = 0;
    TracingPool pool(1);
    const TracingPool::Ticket holder = pool.Submit([&] {
        holding = true;
        while (!released) {
        }
    });
    while (!holding) {
    }
    const TracingPool::Ticket queued = pool.Submit([&result] { result = 7; });
    pool.Wait(queued);
    EXPECT_EQ(result, 7);
    released = true;
    pool.Wait(holder);
}

TEST(TracingPool, AJobsExceptionReachesTheWaiter) {
    TracingPool pool(2);
    const TracingPool::Ticket failing =
        pool.Submit([] { throw std::runtime_error("no memory for the path"); });
    EXPECT_THROW(pool.Wait(failing), std::runtime_error);
}

}  // namespace
