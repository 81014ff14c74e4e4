/*
 * Chooses by byte-order mark, then by locale, whether the bytes are converted into a string of
 * their own or merely viewed.
 */
#include "data/text_decoding.h"

#include "platform/ansi_text.h"

namespace quarvex {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr shortens to what is there, so input shorter than the mark simply does not match.
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

DecodedText::DecodedText(std::string_view bytes) {
    if (startsWith(bytes, "\xFF\xFE"))
        converted_ = utf16ToUtf8(bytes.substr(2), false);
    else if (startsWith(bytes, "\xFE\xFF"))
        converted_ = utf16ToUtf8(bytes.substr(2), true);
    else if (startsWith(bytes, kUtf8Bom))
        inPlace_ = bytes.substr(kUtf8Bom.size());
    else if (narrowEncodingIsUtf8())
        inPlace_ = bytes;
    else
        converted_ = ansiToUtf8(bytes);
}

} // namespace quarvex
