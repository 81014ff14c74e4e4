/*
 * Turns a workbook's two ways of writing a date, a serial number and ISO text, into the same
 * SheetDate, and judges from a number format whether a cell shows a date or time. Serial numbers
 * go through calendar arithmetic on sys_days and then dateOf; ISO text is consumed from the front
 * by take and skip. Input that is no date gives an empty result, and no state is kept between
 * calls.
 */
#include "data/sheet_dates.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

namespace quarvex {

namespace {

namespace chrono = std::chrono;

// A little more than the days from either origin to the year 9999, so that the year is checked on a day.
constexpr double kMostDays = 3.0e6;

// Hours and minutes are cut off, not rounded, and the second keeps what remains with its fraction:
// 37230.5 gives 10 h, 20 min and 30.5 s.
SheetDate dateOf(chrono::sys_days day, double secondsOfDay) {
    const chrono::year_month_day date(day);
    SheetDate out;
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
    out.hour = static_cast<int>(secondsOfDay / 3600);
    out.minute = static_cast<int>((secondsOfDay - out.hour * 3600.0) / 60);
    out.second = secondsOfDay - out.hour * 3600.0 - out.minute * 60.0;
    return out;
}

// Reads a number that fills exactly `width` characters: with width 2, "05" is taken and "5-" is
// refused. The view moves on only after success.
template <typename Number> bool take(std::string_view& text, std::size_t width, Number& value) {
    if (text.size() < width)
        return false;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + width, value);
    if (fault != std::errc() || end != text.data() + width)
        return false;
    text.remove_prefix(width);
    return true;
}

bool skip(std::string_view& text, char expected) {
    if (text.empty() || text.front() != expected)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

bool isDateFormat(std::size_t formatId, std::string_view code) {
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58))
        return true;
    for (std::size_t at = 0; at < code.size(); ++at) {
        const char c = code[at];
        if (c == '"') {
            // Without a closing quote the rest of the code counts as quoted and the scan ends.
            const std::size_t close = code.find('"', at + 1);
            at = close == std::string_view::npos ? code.size() : close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++at; // the next character stands for itself, or for its width
        } else if (c == '[') {
            // A colour or condition; an elapsed time ("[h]:mm") counts as a time.
            const std::size_t close = code.find(']', at + 1);
            const std::string_view inside = code.substr(at + 1, close == std::string_view::npos ? 0 : close - at - 1);
            // "[Red]" fails this test and is jumped over whole; otherwise its d would pass for a
            // day.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            at = close == std::string_view::npos ? code.size() : close;
        } else if (std::string_view("yYmMdDhHsS").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::optional<SheetDate> dateFromSerial(double serial, bool from1904) {
    // These checks come before the cast to long below, which is undefined for a NaN or a value too
    // large.
    if (!std::isfinite(serial) || serial < 0 || serial > kMostDays)
        return std::nullopt;
    const double whole = std::floor(serial);
    const double secondsOfDay = (serial - whole) * 86400.0;
    const auto days = chrono::days(static_cast<long>(whole));
    SheetDate date;
    if (from1904) {
        date = dateOf(chrono::sys_days(chrono::year{1904} / 1 / 1) + days, secondsOfDay);
    } else if (whole == 60) {
        // The chrono calendar has no 29 February 1900, so day 60 is built from the 28th and its
        // day overwritten. Its neighbours fit around it: 31 December 1899 plus 59 is 28 February,
        // 30 December 1899 plus 61 is 1 March.
        date = dateOf(chrono::sys_days(chrono::year{1900} / 2 / 28), secondsOfDay);
        date.day = 29;
    } else {
        // Day 1 is 1 January 1900; from day 61 on, the day that never was is counted.
        date = dateOf(chrono::sys_days(chrono::year{1899} / 12 / (whole < 60 ? 31 : 30)) + days, secondsOfDay);
    }
    if (date.year > 9999)
        return std::nullopt;
    return date;
}

std::optional<SheetDate> dateFromIso(std::string_view text) {
    SheetDate date;
    if (!take(text, 4, date.year) || !skip(text, '-') || !take(text, 2, date.month) || !skip(text, '-') ||
        !take(text, 2, date.day))
        return std::nullopt;
    // Two digits alone would let 2024-02-30 through; ok() checks the day against its month and
    // year.
    if (!chrono::year_month_day(chrono::year{date.year}, chrono::month(static_cast<unsigned>(date.month)),
                                chrono::day(static_cast<unsigned>(date.day)))
             .ok())
        return std::nullopt;
    if (text.empty())
        return date;
    if (!skip(text, 'T') || !take(text, 2, date.hour) || !skip(text, ':') || !take(text, 2, date.minute) ||
        !skip(text, ':') || text.empty())
        return std::nullopt;
    // The seconds must use up the text, so a trailing "Z" refuses the whole value.
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), date.second);
    if (fault != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return date;
}

} // namespace quarvex
