#include "platform/replace_all.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

struct ReplaceCase {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

// Left to right and never into what was put in: "{stem}" in a stem stays as it is.
TEST(ReplaceAll, ReplacesEachOccurrenceOnceFromTheLeft) {
    const ReplaceCase cases[] = {
        {"{stem}.csv", "{stem}", "a", "a.csv"},
        {"{stem}-{stem}", "{stem}", "{stem}x", "{stem}x-{stem}x"},
        {"aaa", "aa", "b", "ba"},
        {"0,7", ",", ".", "0.7"},
        {"none here", "{stem}", "a", "none here"},
        {"", ",", ".", ""},
        // An empty pattern occurs everywhere and nowhere: the text is left as it is rather than grown for ever.
        {"abc", "", "x", "abc"},
    };
    for (const ReplaceCase& c : cases)
        EXPECT_EQ(replaceAll(c.text, c.from, c.to), c.expected) << c.text << " / " << c.from;
}

} // namespace
} // namespace quarvex
