#pragma once

#include <string>

namespace quarvex {

class Workbench;

// The entry points of the window module. The command-line program loads the module only when it has
// something to draw, so that a headless analysis never starts the toolkit.
struct WindowModule {
    // Opens the main window (importing the file in argv[1] when given) and runs it until it is closed.
    int (*runWindow)(int argc, char** argv);
    // Renders the workbench's chart offscreen with every construction shown, as BMP (PNG for ".png").
    bool (*savePicture)(const Workbench& bench, const std::string& path, std::string& error);
};

} // namespace quarvex

extern "C" const quarvex::WindowModule* quarvexWindowModule();
