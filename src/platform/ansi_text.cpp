/*
 * Converts text between UTF-8, the C locale's multibyte encoding and UTF-16. The two locale
 * conversions copy the bytes when narrowEncodingIsUtf8 agrees, and otherwise step through the text
 * one character at a time, using wchar_t as a Unicode code point. They follow the LC_CTYPE locale
 * in force at the call, so setlocale has to come first. Malformed input yields a replacement
 * character, never an error.
 */
#include "platform/ansi_text.h"

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <langinfo.h>

namespace quarvex {

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; a malformed byte decodes as U+FFFD and advances by one.
char32_t nextUtf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3. Zero marks a stray
    // continuation byte or 0xF8 and above.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, leaving 2; the loop then
    // makes 0x82 and 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is skipped, so the byte that broke the sequence is read again: C3 41
            // gives U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

} // namespace

bool narrowEncodingIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    // The plain C locale is ASCII, which UTF-8 extends: its bytes pass through unchanged rather than
    // losing every character beyond ASCII.
    return codeset == nullptr || std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0 ||
           std::strcmp(codeset, "ANSI_X3.4-1968") == 0;
}

std::string ansiToUtf8(std::string_view ansi) {
    if (narrowEncodingIsUtf8())
        return std::string(ansi);
    std::string out;
    out.reserve(ansi.size());
    std::mbstate_t state{};
    std::size_t i = 0;
    while (i < ansi.size()) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, ansi.data() + i, ansi.size() - i, &state);
        // -1 is an invalid sequence, -2 one cut off by the end of the text. Either leaves the
        // state unusable, so it is cleared before retrying one byte on.
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            appendUtf8(out, 0xFFFD);
            state = {};
            ++i;
            continue;
        }
        appendUtf8(out, static_cast<char32_t>(wide));
        // mbrtowc returns 0 for a NUL character; without the step of 1 the loop would never end.
        i += used == 0 ? 1 : used;
    }
    return out;
}

std::string utf8ToAnsi(std::string_view utf8) {
    if (narrowEncodingIsUtf8())
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::mbstate_t state{};
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = nextUtf8(utf8, i);
        char buffer[MB_LEN_MAX];
        const std::size_t length = std::wcrtomb(buffer, static_cast<wchar_t>(c), &state);
        if (length == static_cast<std::size_t>(-1)) {
            out += '?';
            // After a failed wcrtomb the state is unspecified, so the next character starts from a
            // fresh one.
            state = {};
        } else {
            out.append(buffer, length);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t k) -> char16_t {
        const auto lo = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(bytes[2 * k + (bigEndian ? 0 : 1)]);
        return static_cast<char16_t>(hi << 8 | lo);
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char16_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char16_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A lone surrogate uses up one unit, so the unit after it is still decoded on its own.
        appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // A file cut off inside its last character: dropping the odd byte would let a shortened number read
    // as a valid one.
    if (bytes.size() % 2 != 0)
        appendUtf8(out, 0xFFFD);
    return out;
}

} // namespace quarvex
