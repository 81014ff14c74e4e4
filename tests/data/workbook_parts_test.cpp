/*
 * Checks with tables of cases how a relationship's target becomes a part name inside a package,
 * where a part's relationships are kept, and how serial numbers, ISO texts and number formats are
 * read as dates. The tests work on literals alone, open no workbook and share no state, so their
 * order does not matter. The tests that expect a date compare it as text through one helper, and a
 * missing result stays `nullopt` all the way to the comparison.
 */
#include "data/package_part_names.h"
#include "data/sheet_dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quarvex {
namespace {

// A relative target starts from the folder of its source, one with a leading slash from the
// package root. From "xl/worksheets/sheet1.xml", "../drawings/drawing1.xml" drops the file name,
// then "worksheets", and gives "xl/drawings/drawing1.xml". Climbing above the root gives no part,
// even after a leading slash.
TEST(PackagePartNames, ResolveTargetsAsThePackagingConventionsSay) {
    const struct {
        const char* source;
        const char* target;
        std::optional<std::string> part;
    } cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"", "/xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "./worksheets/./sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/worksheets/sheet1.xml", "../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
        {"xl/workbook.xml", "worksheets/../../docProps/app.xml", "docProps/app.xml"},
        {"xl/workbook.xml", "/../xl/workbook.xml", std::nullopt},
        {"xl/workbook.xml", "../../secret.xml", std::nullopt},
        {"", "../workbook.xml", std::nullopt},
        {"xl/workbook.xml", "", std::nullopt},
        {"xl/workbook.xml", "worksheets/", std::nullopt},
        {"xl/workbook.xml", "..", std::nullopt},
        // A target that ends in "." or ".." after a name is a folder ("xl", "xl/worksheets"), never a part.
        {"xl/workbook.xml", "worksheets/..", std::nullopt},
        {"xl/workbook.xml", "worksheets/.", std::nullopt},
        {"xl/workbook.xml", "/", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvePartTarget(c.source, c.target), c.part) << c.source << " -> " << c.target;
}

// The relationships lie in a "_rels" folder beside the part, under its full file name with ".rels"
// added.
TEST(PackagePartNames, FindTheRelationshipsOfAPart) {
    EXPECT_EQ(relationshipsPart(""), "_rels/.rels");
    EXPECT_EQ(relationshipsPart("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(relationshipsPart("xl/worksheets/sheet1.xml"), "xl/worksheets/_rels/sheet1.xml.rels");
}

struct DateCase {
    // Whole days, with the time of day as the fraction: .75 is 18:00.
    double serial;
    // The 1904 count runs 1462 days behind the other: 43538 here and 45000 there are both
    // 2023-3-15.
    bool from1904;
    std::optional<std::string> date; // "y-m-d h:m:s"
};

std::optional<std::string> shown(const std::optional<SheetDate>& date) {
    if (!date)
        return std::nullopt;
    // Fields are not padded, and seconds round to the nearest whole without carrying into the
    // minute, so 30.5 shows as 31.
    return std::to_string(date->year) + "-" + std::to_string(date->month) + "-" + std::to_string(date->day) + " " +
           std::to_string(date->hour) + ":" + std::to_string(date->minute) + ":" +
           std::to_string(static_cast<int>(date->second + 0.5));
}

TEST(SheetDates, CountDaysAsTheWorkbooksDo) {
    const DateCase cases[] = {
        {1, false, "1900-1-1 0:0:0"},
        {59, false, "1900-2-28 0:0:0"},
        {60, false, "1900-2-29 0:0:0"}, // the day that never was, which the format counts
        {61, false, "1900-3-1 0:0:0"},
        {45000.75, false, "2023-3-15 18:0:0"},
        {2958465, false, "9999-12-31 0:0:0"},
        {2958466, false, std::nullopt},
        {0, true, "1904-1-1 0:0:0"},
        {43538.5, true, "2023-3-15 12:0:0"},
        {-1, false, std::nullopt},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(shown(dateFromSerial(c.serial, c.from1904)), c.date) << c.serial << (c.from1904 ? " from 1904" : "");
}

TEST(SheetDates, ReadOpenDocumentDateValues) {
    EXPECT_EQ(shown(dateFromIso("2024-01-05")), "2024-1-5 0:0:0");
    EXPECT_EQ(shown(dateFromIso("2024-01-05T10:20:30.5")), "2024-1-5 10:20:31");
    // Refused are a day the month lacks, unpadded fields, a time without seconds, another field
    // order and trailing characters.
    for (const char* text : {"", "2024-02-30", "2024-1-5", "2024-01-05T10:20", "05.01.2024", "2024-01-05x"})
        EXPECT_EQ(dateFromIso(text), std::nullopt) << text;
}

// Ids 14 and 22 are dates by id, while 164 is judged by its code. Letters that are quoted, name a
// colour in brackets or follow an underscore do not make a date, but the elapsed hours of "[h]"
// do.
TEST(SheetDates, TellDateFormatsFromNumberFormats) {
    const struct {
        std::size_t id;
        const char* code;
        bool date;
    } cases[] = {
        {14, "", true},
        {22, "", true},
        {0, "", false},
        {2, "", false},
        {164, "yyyy-mm-dd", true},
        {164, "[h]:mm", true},
        {164, "0.00 \"mm\"", false},
        {164, "[Red]0.00", false},
        {164, "0.00E+00", false},
        {164, "General", false},
        {164, "#,##0_m", false},
        {164, "hh:mm:ss", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDateFormat(c.id, c.code), c.date) << c.id << " " << c.code;
}

} // namespace
} // namespace quarvex
