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
// the five published definitions, and last the error that ended the file, if any. A value that was not
// computed for the file is left empty; numbers are in the shortest text that reads back exactly.
class BatchSummary {
public:
    explicit BatchSummary(std::optional<RecordImport> record) : record_(std::move(record)) {}

    void add(const std::string& file, const Workbench& bench, const std::vector<ViewEvent>& events);
    // The CSV text: the header line, then the rows, each line ending in CR LF.
    std::string text() const;

private:
    std::optional<RecordImport> record_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace quarvex
