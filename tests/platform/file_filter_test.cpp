/*
 * Checks that a filter of description and pattern pairs joined by bars becomes a list of names,
 * each showing its patterns in brackets once.
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

using Filters = std::vector<std::string>;

TEST(NameFilters, KeepDescriptionsThatNameTheirPatterns) {
    EXPECT_EQ(nameFiltersFromPipeFilter("CSV files (*.csv)|*.CSV| Text files (*.txt)|*.TXT"),
              (Filters{"CSV files (*.csv)", "Text files (*.txt)"}));
    EXPECT_EQ(nameFiltersFromPipeFilter("CSV files(*.csv)|*.CSV"), Filters{"CSV files(*.csv)"});
    EXPECT_EQ(nameFiltersFromPipeFilter("Bitmaps (*.bmp)|*.bmp"), Filters{"Bitmaps (*.bmp)"});
}

TEST(NameFilters, AddThePatternsToAPlainDescription) {
    // The semicolon between patterns becomes a space inside the brackets.
    EXPECT_EQ(nameFiltersFromPipeFilter("Data|*.csv;*.txt"), Filters{"Data (*.csv *.txt)"});
    EXPECT_EQ(nameFiltersFromPipeFilter(""), Filters{});
}

} // namespace
} // namespace quarvex
