#pragma once

#include "workbench/workbench_view.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace quarvex::bench {

// A backbone curve of `lines` data lines with six-decimal numbers (about 21 MB for a million lines):
// a stiff rise to a peak near two thirds of the range, then softening. Falling order lists the same
// points from the largest displacement down.
inline std::string writeGeneratedCurve(std::size_t lines, bool falling) {
    const std::string path =
        "/tmp/quarvex-bench-" + std::to_string(lines) + (falling ? "-falling" : "-rising") + ".csv";
    if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
        std::fclose(existing);
        return path;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs("Displacement (mm),Load (kN)\n", file);
    for (std::size_t k = 0; k < lines; ++k) {
        const std::size_t i = falling ? lines - 1 - k : k;
        const double x = 100.0 * static_cast<double>(i) / static_cast<double>(lines);
        const double load = 120.0 * (1.0 - std::exp(-x / 12.0)) - (x > 66.0 ? 1.5 * (x - 66.0) : 0.0);
        std::fprintf(file, "%.6f,%.6f\n", x, load);
    }
    std::fclose(file);
    return path;
}

// Benchmarks measure the work, not the messages: every report is dropped.
class SilentView : public WorkbenchView {
public:
    void showMessage(MessageType, const std::string&) override {}
    void focusEdit(Field) override {}
    void showException(const Exception&) override {}
};

} // namespace quarvex::bench
