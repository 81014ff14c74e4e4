#include "data/reader_memory.h"
#include "data/workbook_file.h"
#include "platform/errors.h"
#include "support/workbook_maker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quarvex {
namespace {

// Waits until `count` readers wait for their share: told by the budget itself, not by a clock.
void untilWaiting(const MemoryBudget& budget, std::size_t count) {
    while (budget.waiting() != count)
        std::this_thread::yield();
}

// Eight workbook readers under -j 4 held 3.15 GB together: now they share one budget.
TEST(MemoryBudget, AReaderWaitsForRoomAndReadersAreServedInTurn) {
    MemoryBudget budget(4);
    std::vector<int> order;
    std::mutex orderGuard;
    const auto reader = [&](int name, std::uint64_t bytes, std::atomic<bool>& release) {
        return std::jthread([&, name, bytes] {
            const MemoryBudget::Share share = budget.take(bytes);
            {
                const std::lock_guard lock(orderGuard);
                order.push_back(name);
            }
            while (!release)
                std::this_thread::yield();
        });
    };
    std::atomic<bool> releaseFirst{false};
    std::atomic<bool> releaseRest{false};
    std::optional<MemoryBudget::Share> held(std::in_place, budget.take(3));
    EXPECT_EQ(budget.waiting(), 0u);
    // The whole budget asked for first waits for room; 1, which would fit now, waits behind it, and has it
    // only once the first has given its share back, so that the order they record is theirs.
    std::jthread big = reader(1, 4, releaseFirst);
    untilWaiting(budget, 1);
    std::jthread small = reader(2, 1, releaseRest);
    untilWaiting(budget, 2);
    EXPECT_TRUE(order.empty());
    held.reset();
    releaseFirst = true;
    big.join();
    releaseRest = true;
    small.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(budget.waiting(), 0u);
    // Everything given back: the whole budget, and more asked for than it holds, is had at once.
    const MemoryBudget::Share all = budget.take(9);
}

TEST(MemoryBudget, AStopEndsTheWaitAndPassesTheTurnOn) {
    MemoryBudget budget(2);
    std::optional<MemoryBudget::Share> held(std::in_place, budget.take(2));
    std::stop_source stop;
    std::atomic<bool> cancelled{false};
    std::jthread waiter([&] {
        try {
            const MemoryBudget::Share share = budget.take(1, stop.get_token());
        } catch (const Cancelled&) {
            cancelled = true;
        }
    });
    untilWaiting(budget, 1);
    std::atomic<bool> served{false};
    std::jthread next([&] {
        const MemoryBudget::Share share = budget.take(1);
        served = true;
    });
    untilWaiting(budget, 2);
    stop.request_stop();
    waiter.join();
    EXPECT_TRUE(cancelled);
    held.reset();
    next.join();
    EXPECT_TRUE(served);
}

// Every workbook reader of the program takes its share of the one budget before it starts.
TEST(MemoryBudget, AWorkbookReaderWaitsWhileTheReadersMemoryIsTaken) {
    const std::string bytes = testing_support::zipOf(
        testing_support::xlsxMembers("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row>", {}));
    MemoryBudget& budget = workbookReaderMemory();
    std::optional<MemoryBudget::Share> all;
    all.emplace(budget.take(std::uint64_t{2} << 30));
    std::atomic<std::size_t> sheets{0};
    std::jthread reader([&] { sheets = Workbook(bytes, "waits.xlsx").sheets().size(); });
    untilWaiting(budget, 1);
    EXPECT_EQ(sheets, 0u);
    all.reset();
    reader.join();
    EXPECT_EQ(sheets, 1u);
}

} // namespace
} // namespace quarvex
