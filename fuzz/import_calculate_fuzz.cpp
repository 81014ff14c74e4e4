#include "data/load_displacement_file.h"
#include "data/workbook_file.h"
#include "fuzz_support.h"
#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

using quarvex::fuzzing::require;

namespace {

struct Factors {
    const char* reduction;
    const char* secant;
    const char* park;
};

// The defaults, others inside the range, and texts Calculate must refuse.
constexpr std::array<Factors, 4> kFactors{{
    {"0.15", "0.1", "0.75"},
    {"0.5", "0.999", "0.001"},
    {"1", "0", "-0.5"},
    {"", "x", "1e-320"},
}};

const quarvex::NumberFormat kFormats[] = {{"."}, {","}};

std::array<std::string, quarvex::kFieldCount> editTexts(const quarvex::Workbench& bench) {
    std::array<std::string, quarvex::kFieldCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = bench.editText(static_cast<quarvex::Field>(i));
    return texts;
}

} // namespace

// The first byte picks the factors and the decimal separator, the rest is the file: imported as the open
// dialog imports it, then calculated twice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Factors& factors = kFactors[data[0] % kFactors.size()];
    const quarvex::NumberFormat& format = kFormats[(data[0] / kFactors.size()) % 2];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string path = quarvex::fuzzing::processFolder().file("curve.csv");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const quarvex::LoadDisplacementData parsed = quarvex::parseLoadDisplacementBytes(bytes, format);
    require(parsed.points.size() < parsed.lineCount || parsed.points.empty(), "the header is no point");
    require(!parsed.stoppedAtLine || *parsed.stoppedAtLine < parsed.lineCount, "reading stops at a line it has");

    quarvex::RecordingView view;
    quarvex::Workbench bench(view, format, "/");
    // A workbook is not read as text: the import sends the user to the record import and keeps no point.
    const bool workbook = quarvex::workbookKind(bytes) != quarvex::WorkbookKind::None;
    require(bench.importFile(path) == (workbook ? 0 : parsed.lineCount),
            "the import counts the lines the reader counts");
    require(bench.curve().size() == (workbook ? 0 : parsed.points.size()), "the import keeps every point read");

    bench.setEditText(quarvex::Field::LoadReductionFactor, factors.reduction);
    bench.setEditText(quarvex::Field::SecantLoadFactor, factors.secant);
    bench.setEditText(quarvex::Field::ParkLoadFactor, factors.park);
    const bool ran = bench.calculate();
    const auto first = editTexts(bench);
    require(bench.calculate() == ran, "Calculate on the same curve ends the same way");
    require(editTexts(bench) == first, "Calculate on the same curve shows the same results");
    require(!bench.resultsReport(0).empty(), "the report has lines");
    return 0;
}
