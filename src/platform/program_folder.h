#pragma once

#include <string>

namespace quarvex {

// The folder of the running executable, with its trailing separator.
std::string programFolder();

} // namespace quarvex
