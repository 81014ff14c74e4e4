#pragma once

#include <string>
#include <string_view>

namespace quarvex {

// Creates or truncates the file and writes the bytes. Throws FileError naming the file and the system's
// reason when it cannot be created or written.
void writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace quarvex
