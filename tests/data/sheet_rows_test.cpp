/*
 * Packs a list of sheets into one string, unpacks it and compares the names, rows and cells with
 * what went in. The numbers are chosen from the edges of double, and damaged strings must be
 * refused with an exception.
 */
#include "data/sheet_rows.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace quarvex {
namespace {

TEST(PackedSheets, ComeBackAsTheyWent) {
    std::vector<SheetRows> sheets(3);
    sheets[0].name = "Notes";
    sheets[0].rows = {{{std::nullopt, "Specimen 7"}}, {}};
    sheets[1].name = "Test 7";
    // An empty text without a number and a wholly empty cell both have to keep their place in the
    // row, or the columns after them would shift.
    sheets[1].rows = {{{std::nullopt, "disp"}, {std::nullopt, ""}, {std::nullopt, "load"}},
                      {{0.1, ""}, {}, {-2.5e-7, ""}},
                      {{std::numeric_limits<double>::denorm_min(), ""}, {-0.0, ""}, {1.7976931348623157e308, ""}}};
    sheets[2].name = "";
    const std::vector<SheetRows> back = unpackSheets(packSheets(sheets));
    ASSERT_EQ(back.size(), sheets.size());
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(back[s].name, sheets[s].name);
        ASSERT_EQ(back[s].rows.size(), sheets[s].rows.size());
        for (std::size_t r = 0; r < sheets[s].rows.size(); ++r) {
            ASSERT_EQ(back[s].rows[r].size(), sheets[s].rows[r].size());
            for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
                const SheetCell& was = sheets[s].rows[r][c];
                const SheetCell& is = back[s].rows[r][c];
                EXPECT_EQ(is.text, was.text);
                ASSERT_EQ(is.number.has_value(), was.number.has_value());
                if (was.number) { // the very bits, the sign of a zero included
                    // 0.0 and -0.0 compare equal, so the comparison further down would miss a lost
                    // sign.
                    EXPECT_EQ(std::signbit(*is.number), std::signbit(*was.number));
                }
                EXPECT_EQ(is.number, was.number);
            }
        }
    }
    const std::string packed = packSheets(sheets);
    // One byte too few, one too many, and a lone byte: the unpacking has to use up its input
    // exactly.
    for (const std::string& broken : {packed.substr(0, packed.size() - 1), packed + "x", std::string("\x01", 1)})
        EXPECT_THROW(unpackSheets(broken), Exception);
}

} // namespace
} // namespace quarvex
