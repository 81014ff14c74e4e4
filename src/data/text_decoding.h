#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarvex {

// A data file's bytes as UTF-8 text: a UTF-8 or UTF-16 byte-order mark selects that encoding, no mark the
// narrow locale encoding. Bytes that are UTF-8 already are viewed in place, without their mark, so the
// bytes must outlive the text.
class DecodedText {
public:
    explicit DecodedText(std::string_view bytes);
    std::string_view text() const { return converted_ ? std::string_view(*converted_) : inPlace_; }

private:
    std::optional<std::string> converted_;
    std::string_view inPlace_;
};

} // namespace quarvex
