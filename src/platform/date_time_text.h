#pragma once

#include <ctime>
#include <string>

namespace quarvex {

// The platform's default date-time text: the locale's short date, one blank, the locale's time.
std::string dateTimeText(std::time_t when);

} // namespace quarvex
