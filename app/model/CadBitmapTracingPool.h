// A few threads that run the independent steps of a trace beside the join, whose results are read back
// in the order the steps were handed in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Jobs run on a small pool of threads, started in the order they were handed in. A job leaves its
// results where its caller reads them after waiting for it: the wait orders the job's writes before the
// caller's reads. Jobs must not wait for each other. A job that throws hands its exception to whoever
// waits next. Jobs not started when the pool goes are dropped; its threads end with it, so a pool is
// declared after everything its jobs refer to.
class TracingPool {
  public:
    using Ticket = std::size_t;

    // One fewer than the processor's hardware threads, at least one: the thread that hands the jobs in
    // has work of its own, and the others' work waits for it when it shares a core.
    static unsigned DefaultThreadCount();

    explicit TracingPool(unsigned threadCount = DefaultThreadCount());
    ~TracingPool();
    TracingPool(const TracingPool&) = delete;
    TracingPool& operator=(const TracingPool&) = delete;

    Ticket Submit(std::function<void()> job);
    // Drops the jobs not started, waits for those running and ends the threads; the destructor does the
    // same. Nothing may be submitted or waited for after.
    void Stop();
    // Returns once the job has run, running it here when no thread has started it; rethrows what any job
    // threw.
    void Wait(Ticket ticket);

  private:
    void Serve();
    // Runs the job at the queue's front with the lock released; the lock is held on entry and on return.
    void RunFront(std::unique_lock<std::mutex>& guard);

    std::mutex lock_;
    std::condition_variable jobWaiting_;
    std::condition_variable jobDone_;
    std::deque<std::function<void()>> queue_;
    Ticket started_ = 0;          // the ticket of the job at the queue's front
    std::vector<bool> done_;      // by ticket
    std::exception_ptr failure_;  // the first exception a job threw
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
