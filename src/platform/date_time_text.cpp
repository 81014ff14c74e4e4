/*
 * Formats a time in the local time zone with strftime, then converts the locale's bytes to UTF-8.
 */
#include "platform/date_time_text.h"

#include "platform/ansi_text.h"

namespace quarvex {

std::string dateTimeText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x %X", &local);
    return ansiToUtf8(std::string_view(buffer, length));
}

} // namespace quarvex
