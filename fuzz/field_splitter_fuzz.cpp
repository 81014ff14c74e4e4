/*
 * Fuzzes FieldSplitter by treating the input as one line and pulling fields until none is left.
 * Each field and the position after it are checked on the way, and the stopping place at the end.
 */
#include "data/field_splitter.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

using quarvex::fuzzing::require;

namespace {

bool endsFields(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

} // namespace

// Splits the bytes as one line and checks what every field may hold and where splitting stops.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const begin = reinterpret_cast<const char*>(data);
    const char* const end = begin + size;
    quarvex::FieldSplitter fields(begin, end);
    std::string_view field;
    std::size_t count = 0;
    while (fields.next(field)) {
        // Two bytes ",," can separate three fields at most. The bound also stops a splitter that
        // keeps returning fields without advancing.
        require(++count <= size + 1, "a line of n bytes has at most n + 1 fields");
        require(fields.position() >= begin && fields.position() <= end, "splitting stays within the line");
        // The address tells the kinds apart: characters inside the input are held to the rule for
        // plain fields, those stored elsewhere to the rule for quoted ones.
        const bool inLine = field.data() >= begin && field.data() + field.size() <= end;
        for (const char c : field) {
            if (inLine)
                require(static_cast<unsigned char>(c) > 32 && c != ',', "a plain field holds no separator");
            else
                require(!endsFields(c), "a quoted field holds no line end");
        }
    }
    require(!fields.next(field), "a finished line gives no more fields");
    // The end is compared first, as there is no byte to read there.
    require(fields.position() == end || endsFields(*fields.position()), "splitting stops at the line's end");
    return 0;
}
