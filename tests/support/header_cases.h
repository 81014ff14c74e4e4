#pragma once

#include "data/data_lines.h"

#include <array>
#include <optional>
#include <ostream>
#include <string>

// Headers as testing machines and loggers write them, over one curve: the displacements 0 to 6 and the
// loads of the worked example, peak 20 at 4, beside a time column of 100 s and more, so that a column
// read in place of another shows in every result.
namespace quarvex::testing_support {

struct HeaderCase {
    const char* name;
    const char* header; // its lines, each ending in a line break
    // Per field: t the time, d the displacement, e a second length (the displacement at 90 %), f the load.
    const char* fields;
    // The columns the header names when they lie elsewhere than fields 1 and 2.
    std::optional<RecordColumns> elsewhere;
    const char* displacementName = "";
    const char* loadName = "";
};

inline void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

inline constexpr std::array<double, 7> kHeaderCaseLoads = {0, 10, 16, 19, 20, 18, 15};

inline const std::array<HeaderCase, 6> kHeaderCases = {{
    {"time first", "Time (s),Displacement (mm),Force (kN)\n", "tdf", RecordColumns{2, 3}, "Displacement (mm)",
     "Force (kN)"},
    {"load before displacement", "Force (kN),Displacement (mm)\n", "fd", RecordColumns{2, 1}, "Displacement (mm)",
     "Force (kN)"},
    {"a units row", "Time,Load,Deflection\ns,kN,mm\n", "tfd", RecordColumns{3, 2}, "Deflection", "Load"},
    {"two length columns", "Time [s],LVDT 1 [mm],LVDT 2 [mm],Force [kN]\n", "tdef", RecordColumns{2, 4}, "LVDT 1 [mm]",
     "Force [kN]"},
    {"a header naming nothing", "a,b,c\n", "dft", std::nullopt},
    {"a header naming columns 1 and 2", "Displacement (mm),Force (kN),Time (s)\n", "dft", std::nullopt},
}};

// The case's file: its header, then the seven points in its fields.
inline std::string headerCaseText(const HeaderCase& c) {
    std::string text = c.header;
    for (std::size_t i = 0; i < kHeaderCaseLoads.size(); ++i) {
        const std::string fields = c.fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f > 0)
                text += ',';
            const double d = static_cast<double>(i);
            const double value = fields[f] == 't'   ? 100.0 + d
                                 : fields[f] == 'd' ? d
                                 : fields[f] == 'e' ? 0.9 * d
                                                    : kHeaderCaseLoads[i];
            text += std::to_string(value);
        }
        text += '\n';
    }
    return text;
}

// The columns a header that names none elsewhere leaves: fields 1 and 2.
inline RecordColumns headerCaseColumns(const HeaderCase& c) {
    return c.elsewhere.value_or(RecordColumns{1, 2});
}

// The note the command line gives when it reads the columns such a header names.
inline std::string headerCaseNote(const HeaderCase& c) {
    const RecordColumns columns = headerCaseColumns(c);
    return std::string("Note: the header names \"") + c.displacementName + "\" in column " +
           std::to_string(columns.displacement) + " and \"" + c.loadName + "\" in column " +
           std::to_string(columns.load) + "; those are read (--columns 1,2 reads the first two)";
}

} // namespace quarvex::testing_support
