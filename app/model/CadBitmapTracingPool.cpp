// The threads of a trace and the hand-over of their jobs.
#include "CadBitmapTracingPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

unsigned TracingPool::DefaultThreadCount() {
    return std::max(std::thread::hardware_concurrency(), 2u) - 1;
}

TracingPool::TracingPool(unsigned threadCount) {
    threads_.reserve(std::max(threadCount, 1u));
    for (unsigned index = 0; index < std::max(threadCount, 1u); ++index) {
        try {
            threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break;  // fewer threads, or none: whoever waits for a job runs it
        }
    }
}

TracingPool::~TracingPool() {
    Stop();
}

void TracingPool::Stop() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    jobWaiting_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
    queue_.clear();
}

TracingPool::Ticket TracingPool::Submit(std::function<void()> job) {
    Ticket ticket = 0;
    {
        std::lock_guard guard(lock_);
        ticket = done_.size();
        done_.push_back(false);
        queue_.push_back(std::move(job));
    }
    jobWaiting_.notify_one();
    return ticket;
}

void TracingPool::Wait(Ticket ticket) {
    std::unique_lock guard(lock_);
    // A job not started yet is run here rather than waited for, with the jobs queued before it.
    while (failure_ == nullptr && ticket >= started_ && !queue_.empty()) {
        RunFront(guard);
    }
    jobDone_.wait(guard, [&] { return failure_ != nullptr || (ticket < done_.size() && done_[ticket]); });
    if (failure_ != nullptr) {
        std::rethrow_exception(failure_);
    }
}

void TracingPool::RunFront(std::unique_lock<std::mutex>& guard) {
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    const Ticket ticket = started_++;
    guard.unlock();
    std::exception_ptr thrown;
    try {
        job();
    } catch (...) {
        thrown = std::current_exception();
    }
    job = nullptr;
    guard.lock();
    done_[ticket] = true;
    if (thrown != nullptr && failure_ == nullptr) {
        failure_ = thrown;
    }
    jobDone_.notify_all();
}

void TracingPool::Serve() {
    std::unique_lock guard(lock_);
    for (;;) {
        jobWaiting_.wait(guard, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        RunFront(guard);
    }
}
