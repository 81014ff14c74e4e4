#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quarvex::bench {

// The folder of this run's generated files: $QUARVEX_BENCH_DIR when the caller set one (run-benchmarks.sh
// does, to time whole processes on the same files afterwards), else a fresh temporary folder removed at exit.
inline const std::string& benchFolder() {
    struct OwnFolder {
        std::string path;
        bool owned = false;
        OwnFolder() {
            if (const char* given = std::getenv("QUARVEX_BENCH_DIR"); given != nullptr && *given != '\0') {
                path = given;
            } else {
                std::string pattern = (std::filesystem::temp_directory_path() / "quarvex-bench-XXXXXX").string();
                if (::mkdtemp(pattern.data()) == nullptr)
                    std::abort();
                path = pattern;
                owned = true;
            }
            path += '/';
        }
        ~OwnFolder() {
            std::error_code ignored;
            if (owned)
                std::filesystem::remove_all(path, ignored);
        }
    };
    static const OwnFolder folder;
    return folder.path;
}

// A backbone curve of `lines` data lines with six-decimal numbers (about 21 MB for a million lines):
// a stiff rise to a peak near two thirds of the range, then softening. Falling order lists the same
// points from the largest displacement down. Written once per run.
inline std::string writeGeneratedCurve(std::size_t lines, bool falling) {
    const std::string path =
        benchFolder() + "curve-" + std::to_string(lines) + (falling ? "-falling" : "-rising") + ".csv";
    if (std::filesystem::exists(path))
        return path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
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

// A cyclic test record of `lines` data lines in the same number format: 20 displacement amplitudes up to
// 100, three full cycles at each, loads lagging behind the displacement as in a hysteresis loop.
inline std::string writeGeneratedCyclicRecord(std::size_t lines) {
    const std::string path = benchFolder() + "record-" + std::to_string(lines) + "-cyclic.csv";
    if (std::filesystem::exists(path))
        return path;
    constexpr int kAmplitudes = 20;
    constexpr int kCyclesPerAmplitude = 3;
    constexpr double kPi = 3.14159265358979323846;
    const double linesPerCycle = static_cast<double>(lines) / (kAmplitudes * kCyclesPerAmplitude);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fputs("Displacement (mm),Load (kN)\n", file);
    for (std::size_t i = 0; i < lines; ++i) {
        const double cycles = static_cast<double>(i) / linesPerCycle;
        const double amplitude = 5.0 * (1.0 + std::floor(cycles / kCyclesPerAmplitude));
        const double phase = 2.0 * kPi * cycles;
        const double x = amplitude * std::sin(phase);
        const double load = 120.0 * std::tanh(x / 12.0) + 0.1 * amplitude * std::cos(phase);
        std::fprintf(file, "%.6f,%.6f\n", x, load);
    }
    std::fclose(file);
    return path;
}

// A record of `cycles` small cycles of one amplitude, four lines each, crossing zero load twice in each:
// every cycle is complete, so the cycle table has a row for each.
inline std::string writeGeneratedSmallCycles(std::size_t cycles) {
    const std::string path = benchFolder() + "record-" + std::to_string(cycles) + "-small-cycles.csv";
    if (std::filesystem::exists(path))
        return path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    std::fputs("Displacement (mm),Load (kN)\n0,0\n", file);
    for (std::size_t i = 0; i < cycles; ++i)
        std::fputs("1,10\n0.2,-2\n-1,-10\n-0.2,2\n", file);
    std::fputs("1,10\n", file);
    std::fclose(file);
    return path;
}

} // namespace quarvex::bench
