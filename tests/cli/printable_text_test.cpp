/*
 * Checks how arbitrary bytes are turned into text fit to show, and the UTF-8 check that tells
 * characters from stray bytes. The first table gives printableText a text and a limit and compares
 * the whole result, covering escapes, characters kept as they are and the cut. The second asks
 * utf8SequenceLength for the sequence at offset 0, where 0 means that none is well formed.
 */
#include "platform/printable_text.h"
#include "platform/utf8_sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace quarvex {
namespace {

struct PrintableCase {
    // Tests here are numbered, not named, so this label, printed through PrintTo, tells which case
    // failed. It may hold spaces.
    const char* what;
    std::string text;
    // Counts shown characters, with a whole escape as one. The ellipsis comes on top: "äöü" is six
    // bytes, yet with a limit of 2 it becomes "äö" and the ellipsis.
    std::size_t limit;
    std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* out) {
    *out << c.what;
}

class PrintableTextTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, ShowsControlsEscapedAndCutsAtTheLimit) {
    EXPECT_EQ(printableText(GetParam().text, GetParam().limit), GetParam().shown);
}

const std::string k200(200, 'x');

// The text with a NUL is given its length, 4, since a plain literal would end at the first byte.
// The CSI literal is split because the 2 after \x9b would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextTest,
    testing::Values(
        PrintableCase{"plain", "Run 7.csv", kWholeText, "Run 7.csv"},
        PrintableCase{"a retitle and a clear", "\x1b]0;owned\x07\x1b[2J", kWholeText, "\\e]0;owned\\a\\e[2J"},
        PrintableCase{"the lettered controls", "\b\t\n\v\f\r", kWholeText, "\\b\\t\\n\\v\\f\\r"},
        PrintableCase{"other controls and DEL", std::string("\0\x01\x1f\x7f", 4), kWholeText, "\\x00\\x01\\x1f\\x7f"},
        PrintableCase{"UTF-8 text kept", "Prüfkörper µm €", kWholeText, "Prüfkörper µm €"},
        PrintableCase{"a C1 control (CSI)",
                      "a\xc2\x9b"
                      "2Jb",
                      kWholeText, "a\\xc2\\x9b2Jb"},
        PrintableCase{"a right-to-left override", "evil\u202Etxt.csv", kWholeText, "evil\\xe2\\x80\\xaetxt.csv"},
        PrintableCase{"the other controls of direction", "\u061C\u200E\u200F\u202A\u202D\u2066\u2069", kWholeText,
                      "\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x80\\xaa\\xe2\\x80\\xad\\xe2\\x81\\xa6"
                      "\\xe2\\x81\\xa9"},
        PrintableCase{"neighbours of the controls of direction kept", "\u200D\u2010\u202F\u2065\u206A\u061B",
                      kWholeText, "\u200D\u2010\u202F\u2065\u206A\u061B"},
        PrintableCase{"bytes that are not UTF-8", "a\xff\xc3(\xe2\x82", kWholeText, "a\\xff\\xc3(\\xe2\\x82"},
        PrintableCase{"an overlong slash and a surrogate", "\xc0\xaf\xed\xa0\x80", kWholeText,
                      "\\xc0\\xaf\\xed\\xa0\\x80"},
        PrintableCase{"exactly at the limit", k200, 200, k200},
        PrintableCase{"past the limit", k200 + "yz", 200, k200 + "\u2026"},
        PrintableCase{"characters counted, not bytes", "äöü", 2, "äö\u2026"},
        PrintableCase{"an escape counts one", "\x1b\x1b\x1b", 2, "\\e\\e\u2026"}));

// Several rejected sequences sit right beside a limit: \xe0\x9f\xbf would decode to U+07FF, which
// fits in two bytes, and \xf4\x90\x80\x80 to U+110000, one past the last code point.
TEST(Utf8SequenceLength, AcceptsWellFormedSequencesOnly) {
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"A", 1},
        {"\xc3\xa4", 2},
        {"\xe2\x82\xac", 3},
        {"\xf0\x9f\x98\x80", 4},
        {"\xf4\x8f\xbf\xbf", 4}, // U+10FFFF
        {"\x80", 0},             // a continuation byte alone
        {"\xc1\xbf", 0},         // overlong
        {"\xe0\x9f\xbf", 0},     // overlong
        {"\xf0\x8f\xbf\xbf", 0}, // overlong
        {"\xed\xa0\x80", 0},     // a surrogate
        {"\xf4\x90\x80\x80", 0}, // beyond U+10FFFF
        {"\xf5\x80\x80\x80", 0}, // no such lead
        {"\xe2\x82", 0},         // cut short
        {"\xe2\x28\xac", 0},     // a second byte that continues nothing
        {"\xf0\x9f\x98(", 0},    // a last byte that continues nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8SequenceLength(c.text, 0), c.length) << testing::PrintToString(c.text);
}

} // namespace
} // namespace quarvex
