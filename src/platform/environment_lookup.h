#pragma once

#include <functional>

namespace quarvex {

// A variable of the environment by name; nullptr when it is not set. Code that reads the environment takes
// one, so that tests can give it theirs.
using EnvironmentLookup = std::function<const char*(const char*)>;

} // namespace quarvex
