#pragma once

#include "workbench/recording_view.h"
#include "workbench/workbench.h"

#include <optional>
#include <string>
#include <vector>

namespace quarvex {

// The table of a batch, one row per file in the order given: the file (and the record options when the
// files are read as test records), the curve's points, the cyclic flag, the peak, the main window's
// ultimate displacement and stiffness, the three methods and their mean, then Du and Py, Dy, mu, K of
// the five published definitions, for test records the cycles, phases, dissipated energy, unresolved
// cycles and the record's energy, and last the error that ended the file, if any. A value that was not
// computed for the file is left empty; numbers are in the shortest text that reads back exactly. When
// every row's record names the same units, the header names them too ("peak load (kN)").
class BatchSummary {
public:
    explicit BatchSummary(bool records) : records_(records) {}

    // The row of one file, read as the record options say when it is a test record.
    void add(const std::string& file, const Workbench& bench, const std::vector<ViewEvent>& events,
             const std::optional<RecordImport>& record);
    // The CSV text: the header line, then the rows, each line ending in CR LF.
    std::string text() const;

private:
    bool records_;
    std::vector<std::vector<std::string>> rows_;
    // The units the header names: those of every row, when all rows have the same.
    std::optional<RecordUnits> units_;
    bool unitsAgree_ = true;
};

} // namespace quarvex
