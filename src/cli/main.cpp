/*
 * Decides from the command line what the process does: an analysis, a series, a help or version
 * text, or the window. main sets up the interrupt cleanup and the locale before run looks at the
 * first argument, and turns an exception that reaches it into one line on standard error and
 * status 1. Drawing and the window live in a shared library that loadWindowModule opens on demand,
 * so a run that writes no picture or PDF needs none of it. The drawing functions reach runAnalyze
 * and runSeries as callbacks, and those two then run inside the module's runWithToolkit.
 */
#include "cli/analyze_command.h"
#include "cli/analyze_options.h"
#include "cli/option_table.h"
#include "cli/series_command.h"
#include "platform/errors.h"
#include "platform/interrupt_cleanup.h"
#include "platform/printable_text.h"
#include "platform/program_folder.h"
#include "platform/version.h"
#include "platform/window_display.h"
#include "workbench/window_module.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Carries its own newline, so callers stream it as it is.
const std::string kVersionLine = std::string("quarvex ") + quarvex::version::kVersion + "\n";

// Returns nullptr with the reason in error when the path, the library or its entry function cannot
// be had; each caller puts its own prefix before that text.
const quarvex::WindowModule* loadWindowModule(std::string& error) {
    std::string path;
    try {
        path = quarvex::modulePath("libquarvex-window.so");
    } catch (const quarvex::Exception& refusal) {
        error = refusal.message();
        return nullptr;
    }
    // RTLD_NOW resolves the functions the library needs at once, so an unresolved one fails here
    // with a message instead of in the middle of a run. RTLD_LOCAL keeps its symbols from serving
    // libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror describes the latest failure and then forgets it, so it is read before another
        // dl call.
        error = dlerror();
        return nullptr;
    }
    // The module stays loaded for the rest of the process.
    const auto entry = reinterpret_cast<const quarvex::WindowModule* (*)()>(dlsym(handle, "quarvexWindowModule"));
    if (entry == nullptr) {
        error = dlerror();
        return nullptr;
    }
    return entry();
}

int analyze(const std::vector<std::string>& args) {
    // Parser and runAnalyze get the same format, so that both go by one decimal separator.
    const quarvex::NumberFormat format = quarvex::numberFormatFromLocale();
    quarvex::UsageError usage;
    auto options = quarvex::parseAnalyzeOptions(args, usage, format);
    if (!options) {
        // The message may quote an argument, whose control characters must not reach the terminal
        // raw.
        std::cerr << "quarvex analyze: " << quarvex::printableText(usage.message)
                  << "\nTry 'quarvex analyze --help'.\n";
        return 2;
    }
    if (options->help) {
        std::cout << quarvex::analyzeUsage();
        return 0;
    }
    if (options->version) {
        std::cout << kVersionLine;
        return 0;
    }
    // Progress is wanted only where standard error is a terminal; in a log file or a pipe it would
    // be clutter.
    options->progress = isatty(STDERR_FILENO) != 0;
    if (!options->picturePath && !options->pdfPath)
        return quarvex::runAnalyze(*options, format, {}, std::cout, std::cerr);
    std::string error;
    const quarvex::WindowModule* module = loadWindowModule(error);
    if (module == nullptr) {
        std::cerr << "quarvex analyze: cannot draw pictures: " << error << '\n';
        return 1;
    }
    // The module reports failure by a bool and a text; this turns it into a FileError for
    // runAnalyze. options is held by reference, so the callback must not outlive this function.
    const quarvex::PictureSaver savePicture = [module, &options](const quarvex::Workbench& bench,
                                                                 const std::string& path) {
        std::string failure;
        if (!module->savePicture(bench, path, options->pictureWidth, options->pictureHeight, options->legend, failure))
            throw quarvex::FileError(failure);
    };
    const quarvex::PdfReportWriter writePdfReport = [module, &options](const quarvex::Workbench& bench,
                                                                       const std::string& path) {
        std::string failure;
        if (!module->writePdfReport(bench, path, options->legend, failure))
            throw quarvex::FileError(failure);
    };
    return module->runWithToolkit(
        [&] { return quarvex::runAnalyze(*options, format, savePicture, std::cout, std::cerr, writePdfReport); });
}

int series(const std::vector<std::string>& args) {
    const quarvex::NumberFormat format = quarvex::numberFormatFromLocale();
    quarvex::UsageError usage;
    const auto options = quarvex::parseSeriesOptions(args, usage, format);
    if (!options) {
        std::cerr << "quarvex series: " << quarvex::printableText(usage.message) << "\nTry 'quarvex series --help'.\n";
        return 2;
    }
    if (options->help) {
        std::cout << quarvex::seriesUsage();
        return 0;
    }
    if (options->version) {
        std::cout << kVersionLine;
        return 0;
    }
    // Only --pdf draws anything here, so the module is loaded for nothing else.
    if (!options->pdfPath)
        return quarvex::runSeries(*options, format, std::cout, std::cerr);
    std::string error;
    const quarvex::WindowModule* module = loadWindowModule(error);
    if (module == nullptr) {
        std::cerr << "quarvex series: cannot draw the report: " << error << '\n';
        return 1;
    }
    const quarvex::SeriesPdfWriter writePdf = [module](const quarvex::SeriesWorkbench& bench, const std::string& path) {
        std::string failure;
        if (!module->writeSeriesReport(bench, path, failure))
            throw quarvex::FileError(failure);
    };
    return module->runWithToolkit([&] { return quarvex::runSeries(*options, format, std::cout, std::cerr, writePdf); });
}

int run(int argc, char** argv) {
    // Has to come before the first use of the streams. Afterwards, output through C stdio and
    // through std::cout is no longer kept in order.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Commands count only as the first argument: "quarvex --calculate analyze" imports a file
    // named analyze, and "./analyze" names such a file without an option before it.
    if (!args.empty() && args[0] == "analyze")
        return analyze({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "series")
        return series({args.begin() + 1, args.end()});
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << quarvex::programUsage();
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::cout << kVersionLine;
        return 0;
    }
    bool calculate = false;
    std::string file;
    // Takes one --calculate and one FILE in either order; a second of either is refused. A lone
    // "-" passes as a file name, while "--help" after a file is an unexpected argument.
    for (const std::string& arg : args) {
        if (arg == "--calculate" && !calculate) {
            calculate = true;
        } else if (file.empty() && !(arg.size() > 1 && arg[0] == '-')) {
            file = arg;
        } else {
            std::cerr << "quarvex: unexpected argument '" << quarvex::printableText(arg)
                      << "'\nTry 'quarvex --help'.\n";
            return 2;
        }
    }
    // Without a display the toolkit would abort, with a message on reinstalling the program.
    if (!quarvex::windowHasDisplay([](const char* name) { return std::getenv(name); })) {
        // The arguments are checked first, so a usage error is reported with status 2 even without
        // a display.
        std::cerr << quarvex::kNoDisplayMessage << '\n';
        return 1;
    }
    std::string error;
    const quarvex::WindowModule* module = loadWindowModule(error);
    if (module == nullptr) {
        std::cerr << "quarvex: cannot load the window: " << error << '\n';
        return 1;
    }
    return module->runWindow(argc, argv, file, calculate);
}

} // namespace

int main(int argc, char** argv) {
    quarvex::installInterruptCleanup();
    // A C program starts in the "C" locale; the user's own must be in place before run asks
    // numberFormatFromLocale.
    std::setlocale(LC_ALL, "");
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::cerr << "quarvex: " << quarvex::printableText(quarvex::failureText(failure)) << '\n';
        return 1;
    }
}
