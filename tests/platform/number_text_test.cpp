/*
 * Pins down how numbers are turned into text and read back, down to the last digit and the exact
 * error message. Tables of cases run through parameterized tests, with the decimal separator
 * handed in explicitly so that no result hangs on the machine's region. The writers are compared
 * with fixed texts, and the shortest form is also read back. The fast reader of plain decimals is
 * held against the strict one, which in turn is held against strtod; it may decline a text, but
 * what it reads whole must match to the bit.
 */
#include "platform/errors.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace quarvex {
namespace {

const NumberFormat kDot{"."};
const NumberFormat kComma{","};

struct FormatCase {
    const char* pattern;
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase; without it a failing case would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.pattern << " of " << c.value;
}

class FormatFloatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, WritesThePattern) {
    EXPECT_EQ(FormatFloat(GetParam().pattern, GetParam().value, kDot), GetParam().text);
}

// A # drops trailing zeros where a 0 keeps them: 2 gives "2" under the first pattern's rule but
// "2.0000" under "0.0000". The sign is settled after rounding, so -0.000004 becomes "0" and not
// "-0". Rounding may also carry into a new digit, as 9.999996 does in giving "10".
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatTest,
    testing::Values(FormatCase{"0.#####", 17.5, "17.5"}, FormatCase{"0.#####", 2.44444444, "2.44444"},
                    FormatCase{"0.#####", 0.000004, "0"}, FormatCase{"0.#####", 3, "3"},
                    FormatCase{"0.#####", -0.5, "-0.5"}, FormatCase{"0.#####", 123456.7, "123456.7"},
                    FormatCase{"0.#####", 0, "0"}, FormatCase{"0.#####", -0.0, "0"},
                    FormatCase{"0.#####", -0.000004, "0"}, FormatCase{"0.#####", 0.000006, "0.00001"},
                    FormatCase{"0.#####", 0.000015, "0.00002"}, // half away from zero
                    FormatCase{"0.#####", -2.000035, "-2.00004"}, FormatCase{"0.#####", 2.000025, "2.00002"},
                    FormatCase{"0.#####", 9.999996, "10"}, FormatCase{"0.#####", 16.0 / 3, "5.33333"},
                    // 18 significant digits are taken before rounding to 5 decimals:
                    // the double is 12345678901234.56640625.
                    FormatCase{"0.#####", 12345678901234.567, "12345678901234.5664"},
                    FormatCase{"0.0000", 2.1333333, "2.1333"}, FormatCase{"0.0000", 2, "2.0000"},
                    FormatCase{"0.0000", 0, "0.0000"}, FormatCase{"0.0000", 2.18181818, "2.1818"},
                    FormatCase{"0.0000", 0.99995, "1.0000"}, FormatCase{"0.0000", -1.5, "-1.5000"},
                    FormatCase{"0.0000", 0.00004, "0.0000"},
                    // Exact ties as doubles round half away from zero.
                    FormatCase{"0.#####", 0.015625, "0.01563"}, FormatCase{"0.#####", -0.015625, "-0.01563"},
                    FormatCase{"0.0000", 0.03125, "0.0313"}, FormatCase{"0.0000", -0.03125, "-0.0313"},
                    FormatCase{"0", 2.5, "3"}, FormatCase{"0", 0.5, "1"}, FormatCase{"0", -2.5, "-3"}));

TEST(FormatFloat, UsesTheRegionalSeparator) {
    EXPECT_EQ(FormatFloat("0.#####", 17.5, kComma), "17,5");
    EXPECT_EQ(FormatFloat("0.0000", 2, kComma), "2,0000");
}

// The pattern has no say here: even "0.0000" adds no decimals to NAN.
TEST(FormatFloat, NonFiniteValues) {
    EXPECT_EQ(FormatFloat("0.#####", std::numeric_limits<double>::infinity(), kDot), "INF");
    EXPECT_EQ(FormatFloat("0.#####", -std::numeric_limits<double>::infinity(), kDot), "-INF");
    EXPECT_EQ(FormatFloat("0.0000", std::nan(""), kDot), "NAN");
}

class ShortestTextTest : public testing::TestWithParam<std::pair<double, const char*>> {};

TEST_P(ShortestTextTest, WritesTheFewestDigitsThatReadBackExactly) {
    const auto [value, text] = GetParam();
    EXPECT_EQ(shortestText(value), text);
    // Reading back must accept whatever shortestText writes, including exponents such as "1e+22"
    // and "1.5e-07" with their sign and leading zero.
    EXPECT_EQ(StrToFloat(text, kDot), value);
}

// The digit count varies with the value: 0.1 needs one digit, while 0.1 + 0.2 needs 17 to be told
// from its neighbour 0.3.
INSTANTIATE_TEST_SUITE_P(Values, ShortestTextTest,
                         testing::Values(std::pair{0.0, "0"}, std::pair{-2.5, "-2.5"}, std::pair{0.1, "0.1"},
                                         std::pair{0.1 + 0.2, "0.30000000000000004"},
                                         std::pair{1.0 / 3.0, "0.3333333333333333"},
                                         std::pair{123456789.0, "123456789"}, std::pair{1e22, "1e+22"},
                                         std::pair{1.5e-7, "1.5e-07"}, std::pair{5e-324, "5e-324"},
                                         std::pair{1.7976931348623157e308, "1.7976931348623157e+308"}));

class FormatGeneralTest : public testing::TestWithParam<std::pair<double, const char*>> {};

TEST_P(FormatGeneralTest, WritesFifteenSignificantDigits) {
    EXPECT_EQ(FormatGeneral(GetParam().first, kDot), GetParam().second);
}

// Exponents start at 1E15 and below 0.0001, written without a plus sign or padding. The form has
// to be chosen after rounding to 15 digits: 999999999999999.9 has 15 digits before the point, yet
// rounds up to 1E15. The widened 0.3f shows the float's own error, which 15 digits are enough to
// reveal.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatGeneralTest,
    testing::Values(std::pair{16.0 / 3, "5.33333333333333"}, std::pair{0.0001, "0.0001"}, std::pair{0.00001, "1E-5"},
                    std::pair{1.5e20, "1.5E20"}, std::pair{1e15, "1E15"},
                    std::pair{123456789012345.0, "123456789012345"}, std::pair{0.1, "0.1"},
                    std::pair{static_cast<double>(0.3f), "0.300000011920929"}, std::pair{0.0, "0"},
                    std::pair{-0.0, "0"}, std::pair{-2.5, "-2.5"}, std::pair{20.0, "20"}, std::pair{0.15, "0.15"},
                    std::pair{-1.25e-7, "-1.25E-7"}, std::pair{999999999999999.9, "1E15"},
                    std::pair{1.23456789e-4, "0.000123456789"}, std::pair{5e-324, "4.94065645841247E-324"},
                    std::pair{1.7976931348623157e308, "1.79769313486232E308"}));

TEST(FormatGeneral, UsesTheRegionalSeparator) {
    EXPECT_EQ(FormatGeneral(2.5e-7, kComma), "2,5E-7");
}

class StrToFloatAccepts : public testing::TestWithParam<std::pair<const char*, double>> {};

TEST_P(StrToFloatAccepts, ReadsTheNumber) {
    EXPECT_EQ(StrToFloat(GetParam().first, kDot), GetParam().second);
}

// Spaces around the number are skipped, and a value too small for a double, such as 1e-400, reads
// as zero rather than failing.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatAccepts,
                         testing::Values(std::pair{" 0.75 ", 0.75}, std::pair{"1e-3", 0.001}, std::pair{"+2", 2.0},
                                         std::pair{"-0.5", -0.5}, std::pair{"15", 15.0}, std::pair{"1E5", 1e5},
                                         std::pair{"2.5e+2", 250.0}, std::pair{"007", 7.0},
                                         std::pair{"7.124894999999999357e+01", 71.24894999999999357},
                                         std::pair{"1e-400", 0.0}, std::pair{"0.1", 0.1}));

class StrToFloatRejects : public testing::TestWithParam<const char*> {};

TEST_P(StrToFloatRejects, FailsWithTheConversionMessage) {
    const std::string text = GetParam();
    try {
        StrToFloat(text, kDot);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.message(), "'" + text + "' is not a valid floating point value");
    }
}

// Stricter than strtod, which would take "0x10", "inf", "nan", ".5" and "5.": digits are required
// on both sides of the separator. Tabs do not count as surrounding space, and overflow is an error
// although underflow is not.
INSTANTIATE_TEST_SUITE_P(Texts, StrToFloatRejects,
                         testing::Values("", " ", "0,75", "abc", ".5", "5.", "1e", "1e+", "--1", "+-1", "1 2", "\t1",
                                         "1\t", "0x10", "1,000", "inf", "nan", "1e400", "-1e400", "-1e309", "1.5.2",
                                         "1;2", "\"1\"", "1d", "e5"));

TEST(StrToFloat, UsesTheRegionalSeparator) {
    EXPECT_EQ(StrToFloat("0,75", kComma), 0.75);
    EXPECT_THROW(StrToFloat("0.75", kComma), ConvertError);
}

TEST(StrToFloat, ReadsAMultiByteSeparator) {
    const NumberFormat arabic{"\xD9\xAB"};
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // 5 would become part of \xAB.
    EXPECT_EQ(StrToFloat("1\xD9\xAB"
                         "5",
                         arabic),
              1.5);
}

// The data reader's own reading of plain numbers must give exactly what the strict reading gives, and
// that is the correctly rounded value, as strtod reads it.
bool sameBits(double a, double b) {
    // Comparing bytes tells -0.0 from 0.0, which == treats as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The strict reading must accept the text and match strtod before it serves as the yardstick for
// the two plain readers.
void expectPlainReadingAgrees(const std::string& text) {
    const std::optional<double> strict = tryStrToFloat(text, kDot);
    ASSERT_TRUE(strict) << text;
    EXPECT_TRUE(sameBits(*strict, std::strtod(text.c_str(), nullptr))) << text;
    double plain = 0.0;
    const char* end = readPlainDecimal(text.data(), text.data() + text.size(), '.', plain);
    if (end == nullptr)
        return; // left to the strict reading
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_TRUE(sameBits(plain, *strict)) << text;
    // This reader is given no end pointer, so the text needs a line break after it; the returned
    // pointer must stand on that break.
    const std::string line = text + "\n";
    double beforeBreak = 0.0;
    EXPECT_EQ(readPlainDecimalBeforeBreak(line.data(), '.', beforeBreak), line.data() + text.size()) << text;
    EXPECT_TRUE(sameBits(beforeBreak, *strict)) << text;
}

TEST(ReadPlainDecimal, AgreesWithTheStrictReadingToTheBit) {
    for (const char* text :
         {"0", "-0", "+0.000000", "-0.000000", "12.345678", "99.999900", "120.000001", "0.1", "1.7976931348623157",
          "9007199254740992", "9007199254740993", "4503599627370497.5", "71.24894999999999357",
          "0.0000000000000000000001", "123456789.123456789", "1234567890123456789", "007.50"})
        expectPlainReadingAgrees(text);
    // The fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
    std::mt19937_64 random(20190308);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 19);
        const int decimals = static_cast<int>(random() % std::min(digits + 1, 23));
        std::string text = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            // With 5 digits and 2 decimals the point goes in before the fourth digit, as in
            // 123.45. When all digits are decimals it falls at the start and needs a zero before
            // it, as in 0.123; with no decimals this position is never reached.
            if (d == digits - decimals)
                text += d == 0 ? "0." : ".";
            text += static_cast<char>('0' + random() % 10);
        }
        expectPlainReadingAgrees(text);
    }
}

TEST(ReadPlainDecimal, LeavesOtherNumbersAndTextsToTheStrictReading) {
    // 9007199254740993 is 2^53 + 1, which lies halfway between two doubles, so it must not be
    // taken whole here. For "1e5" the reader may stop at the e, and the caller then sees that text
    // is left over.
    for (const std::string text :
         {"", "-", "+", ".5", "5.", "-.5", "1e5", "1.5e-3", "12345678901234567890", "1.23456789012345678901",
          "1.00000000000000000000001", "9007199254740993", "x", " 1"}) {
        double value = 0.0;
        const char* end = readPlainDecimal(text.data(), text.data() + text.size(), '.', value);
        // Either turned away, or read as far as a plain number goes, the rest for the caller to judge.
        if (end != nullptr) {
            EXPECT_NE(end, text.data() + text.size()) << text;
        }
    }
}

class StrToIntTest : public testing::TestWithParam<std::pair<const char*, std::int32_t>> {};

TEST_P(StrToIntTest, ReadsTheInteger) {
    EXPECT_EQ(StrToInt(GetParam().first), GetParam().second);
}

// The prefixes $, 0x and X all mark hexadecimal, so "X1a" is 16 + 10 = 26. The lowest value must
// be accepted although its magnitude, 2147483648, is out of range without the minus sign.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntTest,
                         testing::Values(std::pair{"$1F", 31}, std::pair{"12", 12}, std::pair{"  -7", -7},
                                         std::pair{"+8", 8}, std::pair{"0x10", 16}, std::pair{"X1a", 26},
                                         std::pair{"2147483647", 2147483647},
                                         std::pair{"-2147483648", std::numeric_limits<std::int32_t>::min()}));

class StrToIntRejects : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, FailsWithTheConversionMessage) {
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConvertError& error) {
        // The integer message doubles the quotes around the text, unlike the floating point one.
        EXPECT_EQ(error.message(), "''" + text + "'' is not a valid integer value");
    }
}

// Leading spaces are accepted but a trailing one is not, and a prefix without a valid hex digit
// after it fails.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejects,
                         testing::Values("", "12 ", "1.5", "$", "2147483648", "-2147483649", "abc", "$G", "1e3"));

} // namespace
} // namespace quarvex
