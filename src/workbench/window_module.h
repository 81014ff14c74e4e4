#pragma once

#include <functional>
#include <string>

namespace quarvex {

class SeriesWorkbench;
class Workbench;

// The entry points of the window module. The command-line program loads the module only when it has
// something to draw, so that a headless analysis never starts the toolkit.
struct WindowModule {
    // Opens the main window, importing `file` at start when it is not empty (and pressing Calculate
    // when asked), and runs it until it is closed.
    int (*runWindow)(int argc, char** argv, const std::string& file, bool calculate);
    // Runs `body` with the toolkit started offscreen, for drawing without a window.
    int (*runWithToolkit)(const std::function<int()>& body);
    // Within runWithToolkit: renders the workbench's chart at the given size in pixels with every
    // construction shown, with its legend or without, in the format the path's extension names (BMP for
    // none). False with the reason when it cannot be written.
    bool (*savePicture)(const Workbench& bench, const std::string& path, int width, int height, bool legend,
                        std::string& error);
    // Within runWithToolkit: writes the workbench's PDF report, dated now, its chart with its legend or
    // without. False with the reason when it cannot be written.
    bool (*writePdfReport)(const Workbench& bench, const std::string& path, bool legend, std::string& error);
    // Within runWithToolkit: writes the series report as a PDF. False with the reason when it cannot be
    // written.
    bool (*writeSeriesReport)(const SeriesWorkbench& series, const std::string& path, std::string& error);
};

} // namespace quarvex

extern "C" const quarvex::WindowModule* quarvexWindowModule();
