#include "analysis/series_point_list.h"

#include <gtest/gtest.h>

#include <random>

namespace quarvex {
namespace {

std::vector<Point> addedOneByOne(const std::vector<Point>& points) {
    SeriesPointList list;
    for (const Point& p : points)
        list.AddXY(p.x, p.y);
    return {list.points().begin(), list.points().end()};
}

std::vector<Point> assignedInBulk(const std::vector<Point>& points) {
    SeriesPointList list;
    list.assign(points);
    return {list.points().begin(), list.points().end()};
}

TEST(SeriesPointList, EqualXKeepsTheOrderOfAdding) {
    // Y numbers the points in the order added.
    const std::vector<Point> added = {{0, 1}, {2, 2}, {2, 3}, {0, 4}, {2.5, 5}, {2.5, 6}};
    const std::vector<Point> expected = {{0, 1}, {0, 4}, {2, 2}, {2, 3}, {2.5, 5}, {2.5, 6}};
    EXPECT_EQ(addedOneByOne(added), expected);
    EXPECT_EQ(assignedInBulk(added), expected);
}

TEST(SeriesPointList, ClearEmptiesTheList) {
    SeriesPointList list;
    list.AddXY(1, 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

// Bulk loading must give exactly the order of adding point by point, whatever the input's shape.
TEST(SeriesPointList, BulkLoadMatchesPointByPointInsertion) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coarse(0, 40); // few distinct X, so many ties
    const auto make = [&](int n, auto&& xOf) {
        std::vector<Point> points;
        for (int i = 0; i < n; ++i)
            points.push_back({xOf(i), static_cast<double>(i)});
        return points;
    };
    const std::vector<std::vector<Point>> inputs = {
        {},
        make(1, [](int) { return 3.0; }),
        make(500, [](int i) { return static_cast<double>(i); }),
        make(500, [](int i) { return static_cast<double>(-i); }),
        make(500, [](int i) { return static_cast<double>(-(i / 3)); }),       // falling with ties
        make(500, [](int i) { return std::sin(i * 0.05) * 10; }),             // cyclic, back and forth
        make(2000, [&](int) { return static_cast<double>(coarse(random)); }), // random with ties
        make(500, [](int i) { return i % 2 ? -0.0 : 0.0; }),                  // signed zeros compare equal
    };
    for (const auto& input : inputs)
        EXPECT_EQ(assignedInBulk(input), addedOneByOne(input)) << "input of " << input.size() << " points";
}

} // namespace
} // namespace quarvex
