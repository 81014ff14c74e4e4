/*
 * Builds JSON by appending to one string, without a tree in memory. A single flag, needComma_,
 * tells whether the next item needs a comma, and each call leaves it right for the one after.
 * Nesting is not checked: callers must balance begin and end calls and write a key before each
 * value in an object.
 */
#include "cli/json_writer.h"

#include "platform/utf8_sequence.h"

#include <charconv>
#include <cmath>

namespace quarvex {

// For [1,2] the bracket clears the flag, 1 sets it, and 2 then writes the comma.
void JsonWriter::separate() {
    if (needComma_)
        out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // The closed object is itself an item of its parent, so a comma is due even if it was empty.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // value() supplies the comma and the escaping. Clearing the flag afterwards keeps a comma from
    // following the colon.
    value(name);
    out_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    out_ += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and pass
            // for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[(c >> 4) & 0xF];
                out_ += hex[c & 0xF];
            } else if (const std::size_t length = utf8SequenceLength(text, at); length > 0) {
                out_.append(text, at, length);
                at += length;
                continue;
            } else {
                // JSON text is UTF-8: a byte that is no part of it (a path may hold any byte) stands as U+FFFD.
                out_ += "\uFFFD";
            }
        }
        ++at;
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    // JSON has no NaN or infinity. null() writes its own comma, so this must come before
    // separate().
    if (!std::isfinite(number))
        return null();
    separate();
    char buffer[32];
    // Gives the shortest text that reads back exactly, whatever the locale; a double needs at most
    // 24 characters.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    out_.append(buffer, written.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

} // namespace quarvex
