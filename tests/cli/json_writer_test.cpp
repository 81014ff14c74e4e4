#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace quarvex {
namespace {

// Strings reach JSON as UTF-8 whatever bytes they held: a path may hold any byte but the slash and NUL.
TEST(JsonWriter, WritesEveryStringAsValidUtf8) {
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"Prüfkörper µm €😀", "\"Prüfkörper µm €😀\""},
        {"quote \" backslash \\ tab \t", "\"quote \\\" backslash \\\\ tab \\t\""},
        {"\x1b[2J\x7f", "\"\\u001b[2J\x7f\""},
        {"run\xff.csv", "\"run\uFFFD.csv\""},                           // a byte no UTF-8 text holds
        {"caf\xe9.csv", "\"caf\uFFFD.csv\""},                           // Latin-1
        {"cut \xe2\x82", "\"cut \uFFFD\uFFFD\""},                       // a sequence cut short
        {"\xc0\xaf\xed\xa0\x80", "\"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\""}, // overlong, surrogate
    };
    for (const auto& c : cases) {
        JsonWriter json;
        json.value(c.text);
        EXPECT_EQ(json.text(), c.written) << testing::PrintToString(c.text);
    }
}

} // namespace
} // namespace quarvex
