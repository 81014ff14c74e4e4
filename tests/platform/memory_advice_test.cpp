/*
 * Checks that a count of elements is rounded up so that a big block ends just short of a huge page
 * boundary, while small counts and counts too large to multiply come back unchanged.
 */
#include "platform/memory_advice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace quarvex {
namespace {

TEST(HugePageCapacity, HoldsTheCountAndFillsWholeHugePages) {
    struct Case {
        std::size_t count;
        std::size_t elementSize;
    };
    // At 16 bytes each, 1048572 elements end 64 bytes short of 16 MiB and 1048573 end 48 short; an
    // element size of zero must not be divided by.
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{1000, 16}, Case{262144, 16}, Case{1000000, 16},
                         Case{1048572, 16}, Case{1048573, 16}, Case{7000001, 3}, Case{5, 0}}) {
        const std::size_t capacity = hugePageCapacity(c.count, c.elementSize);
        EXPECT_GE(capacity, c.count) << c.count;
        const std::size_t bytes = capacity * c.elementSize;
        if (c.count * c.elementSize < 2 * kHugePageSize) {
            EXPECT_EQ(capacity, c.count) << c.count;
            continue;
        }
        // Room for the heap's header within the last huge page, and less than one huge page more.
        const std::size_t block = (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
        EXPECT_LE(block - bytes, 64 + c.elementSize) << c.count;
        EXPECT_GE(block - bytes, 16u) << c.count;
        EXPECT_LT(bytes - c.count * c.elementSize, kHugePageSize) << c.count;
    }
}

TEST(HugePageCapacity, ACountTooLargeForMemoryStaysAsItIs) {
    // Times 16 this count overflows size_t, so a byte size computed from it would wrap.
    const std::size_t huge = SIZE_MAX / 8;
    EXPECT_EQ(hugePageCapacity(huge, 16), huge);
}

} // namespace
} // namespace quarvex
