/*
 * Turns doubles and integers into text and text back into numbers, with the decimal separator
 * passed in by the caller. Formatting runs through toDecimal, which yields decimal digits and an
 * exponent, then roundTo, which cuts them to the wanted place; FormatFloat and FormatGeneral then
 * lay out what is left. Reading tries fastStrToFloat first and falls back to scanFloat for the
 * grammar and convert for the value, so both paths must accept the same texts and give the same
 * results. The readPlainDecimal pair is a narrower reader that stops where the number ends and
 * leaves the rest to its caller.
 */
#include "platform/number_text.h"

#include "platform/ansi_text.h"
#include "platform/errors.h"

#include <fast_float/fast_float.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <stdexcept>

namespace quarvex {

namespace {

// This also sizes the digits array: toDecimal asks for one digit before the point and 17 after it,
// which fills the array exactly.
constexpr int kSignificantDigits = 18;

// |value| = 0.d1 d2 ... dn x 10^exponent, with d1 != 0 unless the value is zero (then count is 0).
struct DecimalDigits {
    bool negative = false;
    std::array<char, kSignificantDigits> digits{};
    int count = 0;
    int exponent = 0;
};

// The value widened to extended precision and written with its first 18 significant digits: the
// widening is exact, so this is the double's own value, correctly rounded to 18 digits.
DecimalDigits toDecimal(double value) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    // Zero leaves with count 0 but keeps its sign, so negative is true for -0.0 and callers have
    // to look at count before writing a minus.
    if (value == 0.0)
        return d;
    // The longest text takes 24 characters: 18 digits, the point, the 'e', a sign and three
    // exponent digits. That is why the conversion's error code is not looked at.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       kSignificantDigits - 1);
    // "d.ddddddddddddddddde+XX"
    const char* p = buffer;
    d.digits[d.count++] = *p++;
    ++p;
    while (*p != 'e')
        d.digits[d.count++] = *p++;
    ++p;
    int exponent = 0;
    // from_chars takes a leading minus but not a plus, so the plus is stepped over.
    std::from_chars(*p == '+' ? p + 1 : p, written.ptr, exponent);
    // The point moves in front of the first digit: 1500 is written 1.5e+03 and becomes 0.15 x
    // 10^4, so exponent is 4.
    d.exponent = exponent + 1;
    // Without trailing zeros, count marks the last digit that matters, which FormatFloat and
    // FormatGeneral use to decide how many decimals to write.
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

// Keeps the first `keep` significant digits, rounding halves away from zero on the digits at hand.
void roundTo(DecimalDigits& d, int keep) {
    if (keep >= d.count)
        return;
    // The value is below a tenth of the last place kept and cannot round up to it: 0.0004 at two
    // decimals has exponent -3, so keep is -1. A keep of 0 goes on, since 0.007 at two decimals
    // must still become 0.01.
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            --i;
        // Every kept digit was a nine, or none was kept, so the carry makes a new leading digit:
        // 9.99 cut to two digits becomes 0.1 x 10^2, which is 10.
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
            return;
        }
        ++d.digits[i];
        // The nines passed over would become zeros, so they are dropped by shortening count: 1296
        // cut to three digits becomes 13, with the exponent unchanged.
        d.count = i + 1;
    }
    // Rounding down can expose zeros: 1004 cut to three digits leaves 100, then 1.
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

// Positions outside the stored digits read as zero on both sides: a negative index is a zero
// between the point and the first digit, and one past count is a trailing zero. Characters left in
// the array beyond count are thus not seen.
char digitAt(const DecimalDigits& d, int index) {
    return index >= 0 && index < d.count ? d.digits[index] : '0';
}

std::string nonFinite(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

struct PatternShape {
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Accepts "0", optionally followed by a point, a run of '0' for decimals that are required and a
// run of '#' for optional ones: "0.0##" gives 1 and 3. The point in the pattern is '.' whatever
// separator is written out. Anything else, an empty pattern included, throws
// std::invalid_argument.
PatternShape parsePattern(std::string_view pattern) {
    PatternShape shape;
    if (pattern.substr(0, 1) != "0")
        throw std::invalid_argument("unsupported number pattern");
    if (pattern.size() == 1)
        return shape;
    if (pattern[1] != '.')
        throw std::invalid_argument("unsupported number pattern");
    std::size_t i = 2;
    for (; i < pattern.size() && pattern[i] == '0'; ++i)
        ++shape.minDecimals;
    shape.maxDecimals = shape.minDecimals;
    for (; i < pattern.size() && pattern[i] == '#'; ++i)
        ++shape.maxDecimals;
    if (i != pattern.size())
        throw std::invalid_argument("unsupported number pattern");
    return shape;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the grammar of a floating-point text and returns its number part (sign excluded) with the
// decimal separator replaced by '.', ready for the correctly rounding converter.
struct NumberText {
    bool negative = false;
    // A view into the caller's text, which has to outlive this.
    std::string_view body;
    // Tells convert that the body still holds a separator other than '.'; the swap is made there,
    // on a copy.
    bool separatorReplaced = false;
    std::size_t separatorAt = 0;
};

// A digit is required before the separator, after it and after an 'e', so ".5", "5." and "1e" are
// refused. So are words such as "inf" and "nan", which the converter would otherwise take. Blanks
// are allowed only around the whole, not after the sign.
std::optional<NumberText> scanFloat(std::string_view text, std::string_view separator) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    NumberText number;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        number.negative = text[begin] == '-';
        ++begin;
    }
    std::size_t i = begin;
    while (i < end && isDigit(text[i]))
        ++i;
    if (i == begin)
        return std::nullopt;
    // An empty separator would match at any position and make "12" fail for want of a fraction, so
    // it means that no fraction is accepted.
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        const std::size_t fractionStart = i + separator.size();
        std::size_t j = fractionStart;
        while (j < end && isDigit(text[j]))
            ++j;
        if (j == fractionStart)
            return std::nullopt;
        number.separatorReplaced = separator != ".";
        number.separatorAt = i - begin;
        i = j;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < end && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    number.body = text.substr(begin, end - begin);
    return number;
}

std::optional<double> convert(const NumberText& number, std::string_view separator) {
    double value = 0.0;
    fast_float::from_chars_result parsed;
    if (number.separatorReplaced) {
        std::string plain(number.body.substr(0, number.separatorAt));
        plain += '.';
        plain += number.body.substr(number.separatorAt + separator.size());
        parsed = fast_float::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (parsed.ptr != plain.data() + plain.size())
            return std::nullopt;
    } else {
        parsed = fast_float::from_chars(number.body.data(), number.body.data() + number.body.size(), value);
        if (parsed.ptr != number.body.data() + number.body.size())
            return std::nullopt;
    }
    if (parsed.ec != std::errc() || std::isinf(value))
        return std::nullopt; // too large for a double
    return number.negative ? -value : value;
}

// 10^22 is the largest power of ten that a double holds exactly, so the table ends there.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common case in one pass: a one-character separator, at most 19 significant digits and a value that
// a single multiplication or division by an exact power of ten rounds correctly (mantissa below 2^53,
// decimal exponent within 22). Anything else, valid or not, is left to the general path.
std::optional<double> fastStrToFloat(std::string_view text, std::string_view separator) {
    if (separator.size() != 1)
        return std::nullopt;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    while (end != p && end[-1] == ' ')
        --end;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0; // significant digits taken into the mantissa
    int exponent = 0;
    // Takes a run of digits into the mantissa; false when there is none. Fraction digits lower the
    // exponent by one each.
    const auto takeDigits = [&](bool fraction) {
        const char* start = p;
        for (; p != end && isDigit(*p); ++p) {
            // Zeros after the point lower the exponent even though they add no significant digit:
            // "0.05" gives mantissa 5 and exponent -2.
            exponent -= fraction ? 1 : 0;
            if (mantissa == 0 && *p == '0')
                continue;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++digits;
        }
        return p != start;
    };
    if (!takeDigits(false))
        return std::nullopt;
    if (p != end && *p == separator[0]) {
        ++p;
        if (!takeDigits(true))
            return std::nullopt;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        const char* exponentStart = p;
        int written = 0;
        // The bound keeps a long exponent from overflowing the int. Digits left over make the
        // check below hand the text to the general path.
        for (; p != end && isDigit(*p) && written < 1000; ++p)
            written = written * 10 + (*p - '0');
        if (p == exponentStart || p != end)
            return std::nullopt;
        exponent += negativeExponent ? -written : written;
    }
    // The digit count has to be tested as well as the mantissa, because a number of 20 or more
    // digits may have wrapped round to a small one.
    if (p != end || digits > 19 || mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22)
        return std::nullopt;
    const double magnitude = static_cast<double>(mantissa);
    // Negative powers divide, since 0.1 and its like are not exact in a double: "12.5" is 125 /
    // 10, rounded once.
    const double value = exponent < 0 ? magnitude / kPowersOfTen[-exponent] : magnitude * kPowersOfTen[exponent];
    return negative ? -value : value;
}

} // namespace

// Reads the C locale in force at the time of the call, so it must not run while another thread
// changes that locale. With no decimal point given, NumberFormat's default separator stands.
NumberFormat numberFormatFromLocale() {
    NumberFormat format;
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr && conventions->decimal_point[0] != '\0')
        format.decimalSeparator = ansiToUtf8(conventions->decimal_point);
    return format;
}

std::string FormatFloat(std::string_view pattern, double value, const NumberFormat& format) {
    const PatternShape shape = parsePattern(pattern);
    if (!std::isfinite(value))
        return nonFinite(value);
    DecimalDigits d = toDecimal(value);
    // Digits before the point plus the decimals allowed: 1234.567 with "0.00" has exponent 4, so
    // six digits are kept, giving 1234.57.
    roundTo(d, d.exponent + shape.maxDecimals);

    std::string text;
    // Tested after rounding, so that -0.001 with "0.00" gives "0.00" without a minus.
    if (d.negative && d.count > 0)
        text += '-';
    if (d.count == 0 || d.exponent <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            text += digitAt(d, i);
    }
    const int lastFractionDigit = d.count == 0 ? 0 : d.count - d.exponent; // decimals that carry a digit
    // Optional decimals are written only as far as digits reach: 2.5 with "0.0##" gets one. For
    // 1200 the last digit lies at -2, and minDecimals keeps the count from going negative.
    const int decimals = std::max(shape.minDecimals, std::min(shape.maxDecimals, lastFractionDigit));
    if (decimals > 0) {
        text += format.decimalSeparator;
        for (int i = 0; i < decimals; ++i)
            text += d.count == 0 ? '0' : digitAt(d, d.exponent + i);
    }
    return text;
}

std::string FormatGeneral(double value, const NumberFormat& format) {
    if (!std::isfinite(value))
        return nonFinite(value);
    DecimalDigits d = toDecimal(value);
    roundTo(d, 15);
    if (d.count == 0)
        return "0";
    std::string text;
    if (d.negative)
        text += '-';
    // Read after rounding, which can raise it: 999999999999999.9 rounds to 1 with exponent 16 and
    // is written "1E15".
    const int e = d.exponent;
    // Plain notation runs from 0.0001, whose exponent is -3, up to 15 digits before the point;
    // 0.00001 becomes "1E-5".
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += '0';
        } else {
            for (int i = 0; i < e; ++i)
                text += digitAt(d, i);
        }
        if (d.count > e) {
            text += format.decimalSeparator;
            for (int i = e; i < 0; ++i)
                text += '0';
            for (int i = std::max(e, 0); i < d.count; ++i)
                text += d.digits[i];
        }
        return text;
    }
    text += d.digits[0];
    if (d.count > 1) {
        text += format.decimalSeparator;
        text.append(d.digits.data() + 1, d.count - 1);
    }
    text += 'E';
    text += std::to_string(e - 1);
    return text;
}

// Writes the fewest digits that read back as the same double, with '.' in any locale; 24
// characters are the most it needs.
std::string shortestText(double value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

std::optional<double> tryStrToFloat(std::string_view text, const NumberFormat& format) {
    // An empty result here is no refusal: "1e30" is valid but beyond the fast path's powers, and
    // the general path decides.
    if (const auto value = fastStrToFloat(text, format.decimalSeparator))
        return *value;
    const auto number = scanFloat(text, format.decimalSeparator);
    if (!number)
        return std::nullopt;
    return convert(*number, format.decimalSeparator);
}

namespace {

// Without a bound, every scan ends at the first character that cannot continue the number.
template <bool Bounded> const char* readPlainDecimal(const char* p, const char* end, char separator, double& value) {
    const auto more = [&] { return !Bounded || p != end; };
    bool negative = false;
    if (more() && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Nineteen digits cannot overflow the mantissa, leading zeros counted or not; a longer number wraps
    // it here and is turned away below.
    std::uint64_t mantissa = 0;
    const char* const integerStart = p;
    for (; more() && isDigit(*p); ++p)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    const auto integerDigits = p - integerStart;
    if (integerDigits == 0)
        return nullptr;
    std::ptrdiff_t decimals = 0;
    if (more() && *p == separator) {
        const char* const fractionStart = ++p;
        for (; more() && isDigit(*p); ++p)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        decimals = p - fractionStart;
        if (decimals == 0)
            return nullptr;
    }
    // Leading zeros count here, unlike in fastStrToFloat, so a null result may still be a valid
    // number for tryStrToFloat. On null, value is left untouched.
    if (integerDigits + decimals > 19 || decimals > 22 || mantissa > (std::uint64_t{1} << 53))
        return nullptr;
    // The same single rounding as fastStrToFloat, so both readings agree to the bit.
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return p;
}

} // namespace

// Returns the first character not read, which the caller has to check: "1e5" gives 1 and points at
// the 'e'. Blanks and exponents are not taken.
const char* readPlainDecimal(const char* p, const char* end, char separator, double& value) {
    return readPlainDecimal<true>(p, end, separator, value);
}

// The text must hold a character after the number that cannot continue it, such as a line break,
// because nothing else stops the scan.
const char* readPlainDecimalBeforeBreak(const char* p, char separator, double& value) {
    return readPlainDecimal<false>(p, nullptr, separator, value);
}

double StrToFloat(std::string_view text, const NumberFormat& format) {
    if (const auto value = tryStrToFloat(text, format))
        return *value;
    throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Blanks are skipped in front but refused at the end. The sign comes before the base prefix, so
// "-$10" is -16.
std::int32_t StrToInt(std::string_view text) {
    const auto fail = [&]() -> ConvertError {
        return ConvertError("''" + std::string(text) + "'' is not a valid integer value");
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty())
        throw fail();
    std::uint64_t magnitude = 0;
    // An unsigned target makes from_chars refuse a second minus, as in "--5".
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size())
        throw fail();
    // The range is that of a signed 32-bit integer in hexadecimal too: "$FFFFFFFF" is refused, not
    // read as -1.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (magnitude > limit)
        throw fail();
    // Negated in 64 bits because 2147483648, allowed for a negative number, does not fit a
    // positive std::int32_t.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

} // namespace quarvex
