#pragma once

// Jobs numbered 0..count-1 worked on a few threads and handed out in their
// order on the thread that asks for them. The asking thread works too: with
// one thread in all, every job runs there, one after the other, as it is
// asked for.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pellisca {

// The thread count for a request: the number asked for, every core for 0
// or less.
inline int ThreadCountFor(int requested) {
    if (requested > 0) {
        return requested;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

template <typename Result> class OrderedWork {
public:
    // threads counts the asking thread; threads beyond the number of jobs
    // are not started.
    OrderedWork(std::size_t count, int threads, std::function<Result(std::size_t)> work)
        : work_(std::move(work)), results_(count), errors_(count), ready_(count, 0) {
        const std::size_t helpers =
            std::min(count, static_cast<std::size_t>(std::max(1, threads))) - (count > 0 ? 1 : 0);
        helpers_.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i) {
            helpers_.emplace_back([this] {
                while (!stop_ && RunNext() != None) {
                }
            });
        }
    }

    // Jobs not started are dropped; running ones are waited for.
    ~OrderedWork() {
        stop_ = true;
        for (std::thread& helper : helpers_) {
            helper.join();
        }
    }

    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // The result of job i (its exception rethrown), each taken once. While
    // another thread works on it, the asking thread runs jobs not yet
    // claimed; with none left it waits, calling waiting() every few
    // milliseconds.
    Result Take(std::size_t i, const std::function<void()>& waiting) {
        auto called = std::chrono::steady_clock::now(); // waiting() last
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                if (ready_[i] == 0 && next_ > i && next_ >= results_.size()) {
                    done_.wait_for(lock, std::chrono::milliseconds(20),
                                   [&] { return ready_[i] != 0; });
                }
                if (ready_[i] != 0) {
                    if (errors_[i]) {
                        std::rethrow_exception(errors_[i]);
                    }
                    Result result = std::move(*results_[i]);
                    results_[i].reset();
                    return result;
                }
            }
            const std::size_t ran = RunNext();
            const auto now = std::chrono::steady_clock::now();
            if (ran == None || (ran != i && now - called >= std::chrono::milliseconds(20))) {
                waiting();
                called = now;
            }
        }
    }

private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // Claims the next job and runs it; its number, None when none is left.
    std::size_t RunNext() {
        const std::size_t job = next_.fetch_add(1);
        if (job >= results_.size()) {
            return None;
        }
        std::optional<Result> result;
        std::exception_ptr error;
        try {
            result.emplace(work_(job));
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            results_[job] = std::move(result);
            errors_[job] = error;
            ready_[job] = 1;
        }
        done_.notify_all();
        return job;
    }

    std::function<Result(std::size_t)> work_;
    std::vector<std::optional<Result>> results_; // guarded by mutex_
    std::vector<std::exception_ptr> errors_;     // guarded by mutex_
    std::vector<char> ready_;                    // guarded by mutex_
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::thread> helpers_; // last: started once the rest is set up
};

} // namespace pellisca
