/*
 * Copies the decimal digits one by one, adding a comma wherever the number of digits left is a
 * multiple of three.
 */
#include "platform/grouped_number.h"

namespace quarvex {

std::string withThousandsSeparators(std::int64_t value) {
    const std::string digits = std::to_string(value);
    const std::size_t sign = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        // In 32766 three digits are left at i = 2, giving "32,766"; i > sign keeps -123 from
        // becoming "-,123".
        if (i > sign && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace quarvex
