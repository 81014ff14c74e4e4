#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Dates as workbooks store them. A date in a record's data rows is no displacement or load: the readers
// keep it as a date, so that the record stops there as it does at text.
namespace quarvex {

struct SheetDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0;
};

// Whether an .xlsx number format shows a date or a time: the built-in formats of those kinds by their
// number, else a format code whose letters, outside quoted text and escapes, name a year, month, day,
// hour, minute or second.
bool isDateFormat(std::size_t formatId, std::string_view code);

// An .xlsx date number: days and fractions of a day from the workbook's origin. From 1900 the count
// includes 29 February 1900, a day that never was but that the format keeps; from 1904 it does not.
// Nothing for a number that is no day from year 1 to 9999.
std::optional<SheetDate> dateFromSerial(double serial, bool from1904);

// An OpenDocument date value: "2024-01-05" or "2024-01-05T10:20:30.5". Nothing for any other text.
std::optional<SheetDate> dateFromIso(std::string_view text);

} // namespace quarvex
