#pragma once

#include <string>
#include <vector>

namespace quarvex {

// Creates or truncates the file and writes each line in the narrow encoding followed by CR LF, without a
// byte-order mark. Throws FileError when the file cannot be created or written.
void writeReportFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace quarvex
