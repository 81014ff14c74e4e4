#pragma once

#include <csignal>
#include <string>

namespace quarvex::testing_support {

// How a signal ends the program, as a test's name.
inline std::string endingName(int signal) {
    switch (signal) {
    case SIGINT:
        return "Interrupted";
    case SIGTERM:
        return "Terminated";
    case SIGHUP:
        return "HungUp";
    default:
        return "Quit";
    }
}

} // namespace quarvex::testing_support
