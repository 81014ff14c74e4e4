#include "bench_support.h"
#include "workbench/recording_view.h"

#include "data/test_record.h"
#include "workbench/workbench.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

// The resident memory that importing and calculating a generated million-line file takes above the
// program with no curve: the peak resident size from the import to the end of Calculate, less the
// resident size before the import. One file per process, so that no earlier import's memory counts:
//   quarvex_memory_bench [rising|falling|record]
namespace {

long statusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::stol(line.substr(field.size()));
    }
    return -1;
}

// Resets the peak resident size to the present one.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace

int main(int argc, char** argv) {
    using namespace quarvex;
    const std::string kind = argc > 1 ? argv[1] : "rising";
    constexpr std::size_t kLines = 1'000'000;
    const std::string path = kind == "record" ? bench::writeGeneratedCyclicRecord(kLines)
                                              : bench::writeGeneratedCurve(kLines, kind == "falling");
    RecordingView view;
    Workbench bench(view, NumberFormat{"."}, "/tmp/");
    const long before = statusKilobytes("VmRSS:");
    resetPeak();
    if (kind == "record") {
        RecordImport import;
        import.envelope = EnvelopeKind::Peaks;
        bench.importRecord(path, import);
    } else {
        bench.importFile(path);
    }
    bench.calculate();
    const long peak = statusKilobytes("VmHWM:");
    std::printf("import and Calculate, 1,000,000 lines, %s: %.1f MB resident above the program with no curve "
                "(%.1f MB before, %.1f MB at the peak)\n",
                kind.c_str(), (peak - before) / 1024.0, before / 1024.0, peak / 1024.0);
    return 0;
}
