#include "platform/csv_text.h"

#include <gtest/gtest.h>

namespace quarvex {
namespace {

// A cell a spreadsheet would compute is written so that it shows as typed; numbers stay numbers.
TEST(CsvField, GuardsEveryTextThatWouldStartAFormula) {
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"+1+1", "'+1+1"},
        {"-2+3", "'-2+3"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1+1", "'\t=1+1"},
        {"\r=1+1", "\"'\r=1+1\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1,2", "\"'=1,2\""},
        // Numbers as the program writes them, with either decimal mark.
        {"-2.5", "-2.5"},
        {"-1e-3", "-1e-3"},
        {"mm", "mm"},
        {"kN=", "kN="},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvField(c.text), c.field);
    }
    EXPECT_EQ(csvField("-2,5", ';'), "-2,5");
    EXPECT_EQ(csvField("=2;5", ';'), "\"'=2;5\"");
}

} // namespace
} // namespace quarvex
