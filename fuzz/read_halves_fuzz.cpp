#include "data/load_displacement_file.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string>
#include <string_view>

using quarvex::fuzzing::require;

// Texts of a megabyte or more are read in two halves on two threads. The first byte picks the separator,
// the rest is a file's text: its body repeated past that size must read as the body read once, repeated,
// wherever the halves meet.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const quarvex::NumberFormat format{data[0] % 2 == 0 ? "." : ","};
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::size_t headerEnd = text.find_first_of("\r\n");
    if (headerEnd == std::string_view::npos)
        return 0;
    headerEnd += text.substr(headerEnd, 2) == "\r\n" ? 2 : 1;
    const std::string_view header = text.substr(0, headerEnd);
    const std::string_view body = text.substr(headerEnd);
    if (body.empty() || body.back() != '\n')
        return 0; // a repeated body must not join its last line to the next copy's first

    const quarvex::LoadDisplacementData once = quarvex::parseLoadDisplacementText(text, format);
    const std::size_t copies = (std::size_t{1} << 20) / body.size() + 2;
    std::string repeated(header);
    for (std::size_t i = 0; i < copies; ++i)
        repeated += body;
    const quarvex::LoadDisplacementData many = quarvex::parseLoadDisplacementText(repeated, format);

    require(many.lineCount == 1 + copies * (once.lineCount - 1), "every line of both halves is counted");
    require(many.stoppedAtLine == once.stoppedAtLine, "the halves stop where the text stops");
    require(many.points.size() == (once.stoppedAtLine ? 1 : copies) * once.points.size(),
            "the halves keep every point before the stop");
    for (std::size_t i = 0; i < many.points.size(); ++i)
        require(many.points[i] == once.points[i % once.points.size()], "the halves keep the points in order");
    return 0;
}
