/*
 * Copies the stretches between matches and puts the replacement between them, so the text is
 * scanned once and inserted text is never searched.
 */
#include "platform/replace_all.h"

namespace quarvex {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position without moving `start`, so the loop would never
    // end.
    if (from.empty())
        return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        result.append(text, start, at - start);
        result += to;
        start = at + from.size();
    }
    result.append(text, start);
    return result;
}

} // namespace quarvex
