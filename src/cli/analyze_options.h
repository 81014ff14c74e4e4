#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarvex {

struct AnalyzeOptions {
    std::string reduction = "0.15";
    std::string secant = "0.1";
    std::string park = "0.75";
    std::optional<std::string> reportPath;  // may hold {stem}
    std::optional<std::string> picturePath; // may hold {stem}
    bool json = false;
    bool help = false;
    std::vector<std::string> files;
};

struct UsageError {
    std::string message;
};

// Parses the arguments after "analyze". Option values are taken exactly as written, in the forms
// "--park 0.6" and "--park=0.6"; "--" ends the options.
std::optional<AnalyzeOptions> parseAnalyzeOptions(const std::vector<std::string>& args, UsageError& error);

extern const char* const kAnalyzeUsage;

// Replaces every "{stem}" in a path pattern.
std::string expandStem(const std::string& pattern, const std::string& stem);

} // namespace quarvex
