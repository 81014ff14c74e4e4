#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace quarvex::testing_support {

// The package is a zip archive; the tests read its parts with the unzip program.
inline bool unzipAvailable() {
    return std::system("unzip -v > /dev/null 2>&1") == 0;
}

// One part of an .xlsx package, such as "xl/worksheets/sheet1.xml"; empty when it is missing.
inline std::string readPackagePart(const std::string& package, const std::string& part) {
    const std::string command = "unzip -p '" + package + "' '" + part + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string content;
    if (!pipe)
        return content;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        content.append(buffer, got);
    return content;
}

// How often `needle` occurs in `text`.
inline std::size_t occurrences(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

} // namespace quarvex::testing_support
