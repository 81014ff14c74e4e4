/*
 * Shares out a fixed number of bytes by numbered tickets. take() sleeps until its ticket is served
 * and enough is free, and the destructor of the Share it returns gives the bytes back and wakes
 * the waiters. guard_ covers the counters and the skipped tickets.
 */
#include "data/reader_memory.h"

#include "platform/errors.h"

#include <algorithm>

namespace quarvex {

MemoryBudget::Share::~Share() {
    if (bytes_ > 0)
        budget_.give(bytes_);
}

MemoryBudget::Share MemoryBudget::take(std::uint64_t bytes, std::stop_token stop) {
    // Uncapped, a request above the total could never be met and would hold up every ticket behind
    // it.
    const std::uint64_t share = std::min(bytes, total_);
    std::unique_lock lock(guard_);
    const std::uint64_t ticket = nextTicket_++;
    const bool granted = changed_.wait(lock, stop, [&] { return served_ == ticket && free_ >= share; });
    if (!granted) {
        // Its turn given up: the readers behind it are not left waiting for it.
        if (served_ == ticket)
            ++served_;
        else
            skipped_.push_back(ticket);
        advanceTurn();
        lock.unlock();
        changed_.notify_all();
        throw Cancelled();
    }
    free_ -= share;
    ++served_;
    advanceTurn();
    lock.unlock();
    changed_.notify_all();
    return Share(*this, share);
}

std::size_t MemoryBudget::waiting() const {
    const std::lock_guard lock(guard_);
    // With five tickets drawn, ticket 2 being served and ticket 3 given up, 5 - 2 - 1 = 2 readers
    // wait.
    return static_cast<std::size_t>(nextTicket_ - served_) - skipped_.size();
}

void MemoryBudget::give(std::uint64_t bytes) {
    {
        const std::lock_guard lock(guard_);
        free_ += bytes;
    }
    changed_.notify_all();
}

void MemoryBudget::advanceTurn() {
    for (auto skipped = std::find(skipped_.begin(), skipped_.end(), served_); skipped != skipped_.end();
         skipped = std::find(skipped_.begin(), skipped_.end(), served_)) {
        skipped_.erase(skipped);
        ++served_;
    }
}

MemoryBudget& workbookReaderMemory() {
    static MemoryBudget budget(std::uint64_t{2} << 30);
    return budget;
}

} // namespace quarvex
