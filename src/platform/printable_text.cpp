#include "platform/printable_text.h"

#include "platform/utf8_sequence.h"

namespace quarvex {

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kLetters[] = "abtnvfr"; // the escapes of 0x07 to 0x0D
    out += '\\';
    if (byte >= 0x07 && byte <= 0x0D) {
        out += kLetters[byte - 0x07];
    } else if (byte == 0x1B) {
        out += 'e';
    } else {
        static constexpr char kHex[] = "0123456789abcdef";
        out += 'x';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
}

// The marks and embeddings that turn the order text is shown in (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069): one of them in a file name can show the name, and what follows it, reversed.
bool isDirectionControl(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 2)
        return byte(0) == 0xD8 && byte(1) == 0x9C;
    if (length != 3 || byte(0) != 0xE2)
        return false;
    return (byte(1) == 0x80 && (byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE))) ||
           (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9);
}

} // namespace

std::string printableText(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        if (characters == limit) {
            out += "\u2026";
            break;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8SequenceLength(text, at);
        // U+0080 to U+009F, which some terminals take as escape sequences of their own.
        const bool c1Control = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || lead < 0x20 || lead == 0x7F) {
            appendEscaped(out, lead);
            ++at;
        } else if (c1Control || isDirectionControl(text, at, length)) {
            for (std::size_t i = 0; i < length; ++i)
                appendEscaped(out, static_cast<unsigned char>(text[at + i]));
            at += length;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

} // namespace quarvex
