#pragma once

#include <algorithm>
#include <string_view>

namespace quarvex::excel {

// Member and sheet names compare without regard to the case of ASCII letters.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace quarvex::excel
