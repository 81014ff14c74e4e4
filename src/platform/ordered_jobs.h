#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quarvex {

// The number of jobs a batch runs at once when not told: one per core.
inline unsigned defaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for each i below count, up to `jobs` at once on threads of their own, and hands each result
// to deliver(i, result) on the calling thread in the order of i, each as soon as it and every one before
// it are done: a batch's output keeps the order of its files while later files are already under way. An
// exception thrown by work(i) is thrown again where deliver(i) would have been called. With one job
// everything runs on the calling thread.
template <typename Result, typename Work, typename Deliver>
void runOrdered(std::size_t count, unsigned jobs, Work work, Deliver deliver) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            deliver(i, work(i));
        return;
    }
    std::vector<std::optional<Result>> results(count);
    std::vector<std::exception_ptr> faults(count);
    std::mutex guard;
    std::condition_variable done;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count && !stop; i = next++) {
            std::optional<Result> result;
            std::exception_ptr fault;
            try {
                result.emplace(work(i));
            } catch (...) {
                fault = std::current_exception();
            }
            {
                const std::lock_guard lock(guard);
                results[i] = std::move(result);
                faults[i] = fault;
            }
            done.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // The workers are joined before the results they write to go, however this ends.
    struct StopAndJoin {
        std::atomic<bool>& stop;
        std::vector<std::jthread>& threads;
        ~StopAndJoin() {
            stop = true;
            threads.clear();
        }
    } joinAtEnd{stop, threads};
    const std::size_t workers = std::min<std::size_t>(jobs, count);
    for (std::size_t t = 0; t < workers; ++t)
        threads.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock lock(guard);
            done.wait(lock, [&] { return results[i].has_value() || faults[i] != nullptr; });
            if (faults[i])
                std::rethrow_exception(faults[i]);
            result = std::move(results[i]);
            results[i].reset();
        }
        deliver(i, std::move(*result));
    }
}

} // namespace quarvex
