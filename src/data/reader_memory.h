#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <utility>
#include <vector>

// Workbook readers run apart, each allowed its own memory: with one reader per core, eight of them could
// together take more than the machine holds. They share one budget instead.
namespace quarvex {

// Memory shared by readers that run at once: each takes its share before it starts and gives it back when
// it ends, and one that finds too little left waits for room. Readers are served in the order they asked:
// a large share asked for first is not passed over by smaller ones asked for later.
class MemoryBudget {
public:
    explicit MemoryBudget(std::uint64_t bytes) : free_(bytes), total_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // A share held until it goes out of scope.
    class Share {
    public:
        Share(Share&& other) noexcept : budget_(other.budget_), bytes_(std::exchange(other.bytes_, 0)) {}
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        Share& operator=(Share&&) = delete;
        ~Share();

    private:
        friend class MemoryBudget;
        Share(MemoryBudget& budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {}
        MemoryBudget& budget_;
        std::uint64_t bytes_;
    };

    // Waits for `bytes` (at most the whole budget) to be free, in turn. Throws Cancelled when `stop` is
    // asked for while it waits.
    [[nodiscard]] Share take(std::uint64_t bytes, std::stop_token stop = {});

    // The readers waiting for their share now.
    std::size_t waiting() const;

private:
    void give(std::uint64_t bytes);
    // Passes the turn over the tickets given up, whose readers stopped waiting.
    void advanceTurn();

    mutable std::mutex guard_;
    std::condition_variable_any changed_;
    std::uint64_t free_;
    std::uint64_t total_;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t served_ = 0;           // the ticket whose turn it is
    std::vector<std::uint64_t> skipped_; // tickets given up before their turn
};

// The budget every workbook reader of the program shares: 2 GiB, two readers at their own limit.
MemoryBudget& workbookReaderMemory();

} // namespace quarvex
