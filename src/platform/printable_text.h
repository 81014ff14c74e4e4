#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvex {

inline constexpr std::size_t kWholeText = std::string_view::npos;

// A line of a file shown to the user is cut to this many characters.
inline constexpr std::size_t kEchoedLineLimit = 200;

// The text as a terminal may show it without acting on it: the C0 controls and DEL as \a \b \t \n \v \f
// \r \e or \xNN, the bytes of C1 controls, of the controls of text direction (U+202E and its kin) and of
// bytes that are not UTF-8 as \xNN each, all other text unchanged. A text of more than `limit` characters
// (a UTF-8 character or a stray byte counting one) is cut to its first `limit` and ends in "…".
std::string printableText(std::string_view text, std::size_t limit = kWholeText);

} // namespace quarvex
