#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarvex {

// The regional conventions that number texts follow. Only the decimal separator varies; no form writes
// or reads a thousands separator.
struct NumberFormat {
    std::string decimalSeparator = ".";
};

// The decimal separator of the C library's current LC_NUMERIC locale, in UTF-8.
NumberFormat numberFormatFromLocale();

// A pattern of the form "0.", then zero or more '0' (decimals always written), then zero or more '#'
// (decimals written when not zero), such as "0.#####" or "0.0000".
std::string FormatFloat(std::string_view pattern, double value, const NumberFormat& format);

// Fifteen significant digits, fixed notation from 0.0001 up to below 1E15, scientific beyond.
std::string FormatGeneral(double value, const NumberFormat& format);

// The shortest text, with '.' as the decimal separator, that reads back as exactly the same double:
// "0.1", "-2.5", "1e+22". Infinities and NaN give "inf", "-inf" and "nan".
std::string shortestText(double value);

std::string IntToStr(std::int64_t value);

// Strict readings: blanks around the number, nothing else. They throw ConvertError with the platform's
// message; the try forms return nothing instead, for hot loops that must not pay for an exception.
double StrToFloat(std::string_view text, const NumberFormat& format);
std::optional<double> tryStrToFloat(std::string_view text, const NumberFormat& format);
std::int32_t StrToInt(std::string_view text);

// The common number of a data file read where it stands, for readers that split fields themselves: an
// optional sign, digits, and optionally the separator and more digits, with at most 19 digits in all, a
// mantissa up to 2^53 and up to 22 decimals. Returns the end of the number with its value, exactly as
// tryStrToFloat reads that text; nullptr when the text at p is not of this form, and is then left to
// tryStrToFloat.
const char* readPlainDecimal(const char* p, const char* end, char separator, double& value);

// The same where a CR or LF follows somewhere after p, which ends the number at the latest, so that the
// end of the text need not be watched. The separator must be neither.
const char* readPlainDecimalBeforeBreak(const char* p, char separator, double& value);

} // namespace quarvex
