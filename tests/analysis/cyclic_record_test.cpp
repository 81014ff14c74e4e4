/*
 * Checks isCyclic against a table of short records, each paired with the verdict it must give.
 */
#include "analysis/cyclic_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarvex {
namespace {

struct CyclicCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    std::vector<Point> points;
    bool cyclic;
};

class IsCyclicTest : public testing::TestWithParam<CyclicCase> {};

TEST_P(IsCyclicTest, NeedsBothDirectionsBeyondFivePercent) {
    EXPECT_EQ(isCyclic(GetParam().points), GetParam().cyclic);
}

// The limit is 5 % of the larger excursion, whichever sign that has, and must be exceeded: against
// 100, a return to −5 is not cyclic but −5.001 is. AllZero carries a load of 1, yet without
// displacement it stays false.
INSTANTIATE_TEST_SUITE_P(Records, IsCyclicTest,
                         testing::Values(CyclicCase{"Empty", {}, false}, CyclicCase{"AllZero", {{0, 0}, {0, 1}}, false},
                                         CyclicCase{"Monotonic", {{0, 0}, {5, 10}, {10, 12}}, false},
                                         CyclicCase{"BothWays", {{0, 0}, {10, 1}, {-10, -1}}, true},
                                         CyclicCase{"SmallNegativeAtFivePercent", {{0, 0}, {100, 1}, {-5, -1}}, false},
                                         CyclicCase{
                                             "SmallNegativeBeyondFivePercent", {{0, 0}, {100, 1}, {-5.001, -1}}, true},
                                         CyclicCase{"MostlyNegative", {{0, 0}, {-100, 1}, {6, -1}}, true},
                                         CyclicCase{"SmallPositiveAtFivePercent", {{-100, 1}, {5, -1}}, false}),
                         [](const testing::TestParamInfo<CyclicCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarvex
