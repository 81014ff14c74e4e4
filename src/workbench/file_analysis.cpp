/*
 * Runs one file through a workbench in a fixed order: factor texts, import, named columns,
 * calculation. What was gathered before an exception stays in the result, so a failed calculation
 * still reports its line count.
 */
#include "workbench/file_analysis.h"

#include "platform/errors.h"

#include <utility>

namespace quarvex {

FileRun analyseFile(Workbench& bench, WorkbenchView& view, const std::string& path,
                    const std::optional<RecordImport>& record, const AnalysisFactors& factors) {
    // An absent factor leaves its edit alone, so on a shared bench the text of an earlier call
    // stays in force.
    for (const auto& [field, text] :
         {std::pair{Field::LoadReductionFactor, &factors.reduction},
          std::pair{Field::SecantLoadFactor, &factors.secant}, std::pair{Field::ParkLoadFactor, &factors.park}}) {
        if (*text)
            bench.setEditText(field, **text);
    }
    FileRun run;
    run.path = path;
    try {
        run.lines = record ? bench.importRecord(path, *record) : bench.importWithNamedColumns(path);
        if (bench.record())
            run.namedColumns = bench.namedColumns();
        run.calculated = bench.calculate();
    } catch (const std::exception& error) {
        run.failure = failureText(error);
        view.showException(Exception(*run.failure));
    }
    return run;
}

} // namespace quarvex
