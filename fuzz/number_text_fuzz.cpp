#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using quarvex::fuzzing::require;

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number grammar with '.' as the separator, written out plainly: blanks, a sign, digits, optionally
// '.' and digits, optionally an exponent, blanks.
bool followsGrammar(std::string_view text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < end && isDigit(text[i]))
            ++i;
        return i != start;
    };
    if (i < end && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (!digits())
        return false;
    if (i < end && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == end;
}

// The C library's reading of the whole text, blanks around it allowed; nothing when it stops early or the
// value does not fit a double.
std::optional<double> cReading(const std::string& text) {
    const char* start = text.c_str();
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(start, &stop);
    while (*stop == ' ')
        ++stop;
    if (stop == start || *stop != '\0' || std::isinf(value))
        return std::nullopt;
    return value;
}

std::optional<double> throwingReading(std::string_view text, const quarvex::NumberFormat& format) {
    try {
        return quarvex::StrToFloat(text, format);
    } catch (const quarvex::ConvertError&) {
        return std::nullopt;
    }
}

// The first byte picks the decimal separator, the rest is the text.
const quarvex::NumberFormat& formatFor(std::uint8_t choice) {
    static const quarvex::NumberFormat kFormats[] = {{"."}, {","}, {"\xD9\xAB"}, {""}};
    return kFormats[choice % 4];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const quarvex::NumberFormat& format = formatFor(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::optional<double> tried = quarvex::tryStrToFloat(text, format);
    const std::optional<double> thrown = throwingReading(text, format);
    require(tried.has_value() == thrown.has_value(), "tryStrToFloat accepts what StrToFloat accepts");
    if (tried) {
        require(sameBits(*tried, *thrown), "tryStrToFloat gives StrToFloat's value");
        require(std::isfinite(*tried), "a reading is finite");
    }

    // In the C locale with '.' as the separator, the reading is the C library's, to the bit.
    if (format.decimalSeparator == "." && text.find('\0') == std::string::npos) {
        const std::optional<double> c = followsGrammar(text) ? cReading(text) : std::nullopt;
        require(tried.has_value() == c.has_value(), "a grammatical text reads where the C library reads it");
        if (tried)
            require(sameBits(*tried, *c), "the reading is the C library's to the bit");
    }

    try {
        const std::int32_t value = quarvex::StrToInt(text);
        require(quarvex::StrToInt(quarvex::IntToStr(value)) == value, "an integer's text reads back");
    } catch (const quarvex::ConvertError&) {
    }
    return 0;
}
