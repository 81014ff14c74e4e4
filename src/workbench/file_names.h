#pragma once

#include <string>

namespace quarvex {

// The name without its folder and without its extension (from the last dot of the name on).
std::string fileStem(const std::string& path);

// The folder part of a path with its trailing separator; empty for a bare name.
std::string folderOf(const std::string& path);

} // namespace quarvex
